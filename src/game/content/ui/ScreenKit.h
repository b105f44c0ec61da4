// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few pieces the game's in-level screens are built from in code: nodes placed by anchor
// and pivot, full-screen layers, flat or pictured images, labels, and the statistics bar's
// entries. Layout is in logical screen units (1280 x 720, origin bottom-left).
#include <memory>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/ui/Label.h"

namespace engine {
class GameObject;
class UiPlacement;
class Scene;
class Sprite;
class UiImage;
}  // namespace engine

namespace game::content::screen {

/// The panels' text and their gold headings.
inline constexpr engine::Color kText{1.0f, 0.95f, 0.86f, 1.0f};
inline constexpr engine::Color kGold{1.0f, 0.82f, 0.30f, 1.0f};

/// The registered sprite at `path`, or nullptr (flat colours stand in).
std::shared_ptr<const engine::Sprite> sprite(const std::string& path);
/// The object's UiPlacement, added when it has none.
engine::UiPlacement& rectOf(engine::GameObject& o);
/// A child of `parent` anchored (min = max) at `anchor` with `pivot`, `size` and `position`.
engine::GameObject& node(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                         engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 size, engine::Vec2 position);
/// A child of `parent` stretched over all of it.
engine::GameObject& fullScreen(engine::Scene& scene, engine::GameObject& parent, const std::string& name);
/// An image in `colour`; a picture keeps its aspect.
engine::UiImage& image(engine::GameObject& o, engine::Color colour,
                       std::shared_ptr<const engine::Sprite> picture = nullptr);
engine::Label& label(engine::GameObject& o, const std::string& text, float size, engine::TextAlignment align,
                     engine::Color colour = kText, bool bold = false);
/// The canvas "Statistic" (tagged so, drawn over the level) and its bar "Bar" along the
/// top of the screen in `barColour`, for a mode's statistics component and entries.
struct StatisticBar {
  engine::GameObject& root;
  engine::GameObject& bar;
};
StatisticBar statisticBar(engine::Scene& scene, engine::Color barColour);
/// One entry of a statistics bar, 60 units high: an optional icon, an optional gold
/// caption above, and the value label "Text" showing `value`.
engine::GameObject& statEntry(engine::Scene& scene, engine::GameObject& bar, const std::string& name,
                              engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 position, float width,
                              const std::string& iconPath, const std::string& caption,
                              const std::string& value);

}  // namespace game::content::screen
