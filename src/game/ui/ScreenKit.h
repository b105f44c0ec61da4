// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one kit every screen of the game is built with, the menus' panels and a level's
// panels and statistics bar alike: nodes placed by anchor and pivot, full-screen layers,
// flat or pictured images, labels, framed boxes, buttons and the statistics bar's
// entries. Layout is in canvas units of the logical screen (1280 x 720, origin
// bottom-left). Every picture comes from the game's art when it is registered; a missing
// one falls back to a flat colour, so screens build the same in headless tests.
// Every builder takes the scene first, then the new object's name, then its parent.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Label.h"

namespace engine {
class Button;
class Scene;
class UiImage;
class UiPlacement;
}  // namespace engine

namespace game::screen {

/// Colours the panels share.
inline constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.62f};
inline constexpr engine::Color kPanel{0.13f, 0.10f, 0.15f, 0.97f};
inline constexpr engine::Color kPanelEdge{0.93f, 0.63f, 0.27f, 1.0f};
inline constexpr engine::Color kButton{0.80f, 0.36f, 0.16f, 1.0f};
inline constexpr engine::Color kButtonDark{0.30f, 0.25f, 0.34f, 1.0f};
inline constexpr engine::Color kText{1.0f, 0.95f, 0.86f, 1.0f};
/// Headings and captions: gold.
inline constexpr engine::Color kTitle{1.0f, 0.82f, 0.30f, 1.0f};
inline constexpr engine::Color kGrey{0.3f, 0.3f, 0.3f, 1.0f};

/// A registered sprite, or null (also for an empty path).
std::shared_ptr<const engine::Sprite> sprite(const std::string& path);
/// The object's UiPlacement, added when it has none.
engine::UiPlacement& rectOf(engine::GameObject& o);

/// An object with a UiPlacement anchored at `anchor` (pivot too), of `size`,
/// at `position`.
engine::GameObject& uiObject(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                             engine::Vec2 position, engine::Vec2 size, engine::Vec2 anchor = {0.5f, 0.5f});
/// The same with a pivot of its own: anchored (min = max) at `anchor`, turning about `pivot`.
engine::GameObject& node(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                         engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 size, engine::Vec2 position);
/// Stretches over the whole parent.
engine::GameObject& fullScreen(engine::Scene& scene, const std::string& name, engine::GameObject& parent);
/// A flat rectangle (or `picture` when it is registered), stretched over the object.
engine::UiImage& image(engine::GameObject& o, engine::Color colour, const std::string& picture = {});
/// A picture in its own proportions (icons), untinted.
engine::UiImage& picture(engine::GameObject& o, std::shared_ptr<const engine::Sprite> sprite);
/// A child "name" of `parent` that shows `text`, centred.
engine::Label& label(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                     const std::string& text, engine::Vec2 position, engine::Vec2 size, float fontSize,
                     engine::Color colour = kText, bool bold = false);
/// The same text on `o` itself, aligned as asked.
engine::Label& label(engine::GameObject& o, const std::string& text, float size, engine::TextAlignment align,
                     engine::Color colour = kText, bool bold = false);
/// A framed box: an edge rectangle with the panel colour inside, and a title on
/// top when given.
engine::GameObject& box(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                        engine::Vec2 position, engine::Vec2 size, const std::string& title = {},
                        float titleScale = 1.0f);
/// A pressable rectangle with a centred label "Text".
engine::Button& button(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                       const std::string& text, engine::Vec2 position, engine::Vec2 size,
                       std::function<void()> onClick, engine::Color colour = kButton, float fontSize = 26.0f);
/// Makes a button's picture carry its colour, so that painting the button (its UiImage
/// colour, and its label's) darkens or lightens it instead of replacing it.
void paintable(engine::Button& button);

/// The button's label.
engine::Label* buttonLabel(engine::GameObject& button);

/// A round picture `px` pixels across: a filled disc, or a ring when `ring`.
std::shared_ptr<const engine::Sprite> disc(int px, std::uint32_t rgba, bool ring = false);
/// The registered sprite at `path`, or `fallback`.
std::shared_ptr<const engine::Sprite> spriteOr(const std::string& path,
                                               std::shared_ptr<const engine::Sprite> fallback);

/// The number a label shows (its leading digits); 0 when it shows none.
int labelNumber(const engine::Label* label);

/// The canvas "Statistic" (tagged so, drawn over the level) and its bar "Bar" along the
/// top of the screen in `barColour`, for a mode's statistics component and entries.
struct StatisticBar {
  engine::GameObject& root;
  engine::GameObject& bar;
};
StatisticBar statisticBar(engine::Scene& scene, engine::Color barColour);
/// One entry of a statistics bar, 60 units high: an optional icon, an optional gold
/// caption above, and the value label "Text" showing `value`.
engine::GameObject& statEntry(engine::Scene& scene, const std::string& name, engine::GameObject& bar,
                              engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 position, float width,
                              const std::string& iconPath, const std::string& caption,
                              const std::string& value);

}  // namespace game::screen
