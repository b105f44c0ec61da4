// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small builders for the menu's screen-space panels: framed boxes, labels and
// buttons, laid out in canvas units of the logical screen (1280 x 720, origin
// bottom-left). Every picture comes from the game's art when it is registered;
// a missing one falls back to a flat colour, so panels build the same in
// headless tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Vec2.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Label;
class Scene;
class UiImage;
}  // namespace engine

namespace game::menuui {

/// Colours the panels share.
inline constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.62f};
inline constexpr engine::Color kPanel{0.13f, 0.10f, 0.15f, 0.97f};
inline constexpr engine::Color kPanelEdge{0.93f, 0.63f, 0.27f, 1.0f};
inline constexpr engine::Color kButton{0.80f, 0.36f, 0.16f, 1.0f};
inline constexpr engine::Color kButtonDark{0.30f, 0.25f, 0.34f, 1.0f};
inline constexpr engine::Color kText{1.0f, 0.95f, 0.86f, 1.0f};
inline constexpr engine::Color kTitle{1.0f, 0.82f, 0.30f, 1.0f};
inline constexpr engine::Color kGrey{0.3f, 0.3f, 0.3f, 1.0f};

/// A registered sprite, or null.
std::shared_ptr<const engine::Sprite> sprite(const std::string& path);

/// An object with a UiPlacement anchored at `anchor` (pivot too), of `size`,
/// at `position`.
engine::GameObject& uiObject(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                             engine::Vec2 position, engine::Vec2 size, engine::Vec2 anchor = {0.5f, 0.5f});
/// Stretches over the whole parent.
engine::GameObject& fullScreen(engine::Scene& scene, const std::string& name, engine::GameObject& parent);
/// A flat rectangle (or `picture` when it is registered).
engine::UiImage& image(engine::GameObject& o, engine::Color colour, const std::string& picture = {});
engine::Label& label(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                     const std::string& text, engine::Vec2 position, engine::Vec2 size, float fontSize,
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

}  // namespace game::menuui
