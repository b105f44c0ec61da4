// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One side toast: slides in, stays, fades out, then destroys itself (which frees its slot
// in the DynamicPopUpPanel). The three phases are the animator states "transitionAnim",
// "displayAnim" and "disappearAnim", each one second long at speed 1; the float
// parameters "transitionMultiplier", "displayMultiplier" and "disappearMultiplier" set
// their speeds from the three times, so a 500 ms phase plays twice as fast.
// Toasts run on real time: they keep playing while the game is paused.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animator;
class AnimatorController;
class Label;
class UiImage;
}  // namespace engine

namespace game {

class GameSavePopUp : public engine::ComponentOf<GameSavePopUp> {
 public:
  static constexpr const char* kTransitionState = "transitionAnim";
  static constexpr const char* kDisplayState = "displayAnim";
  static constexpr const char* kDisappearState = "disappearAnim";
  /// How far above its place a toast starts its slide down, canvas units: it comes down its
  /// own column and never slides across the counters beside it.
  static constexpr float kSlideDistance = 60.0f;

  engine::ComponentRef<engine::UiImage> image;
  engine::ComponentRef<engine::Label> textUI;
  engine::ComponentRef<engine::Animator> animator;
  std::string text;
  std::int32_t transitionTimeInMillisecond = 1000;
  std::int32_t displayTimeInMillisecond = 1000;
  std::int32_t disappearTimeInMillisecond = 1000;

  /// Sets the three speed parameters, shows the text and starts "transitionAnim".
  void PlayAnimation();

  /// The animator controller every toast shares (three phases and their hook).
  static std::shared_ptr<const engine::AnimatorController> controller();

  /// Called by the phase hook: places and fades the toast for `state` at `progress` (0..1).
  void showPhase(const std::string& state, float progress);

  void start() override;

 private:
  struct Tint {
    engine::ComponentRef<engine::Component> graphic;
    float alpha = 1.0f;
  };
  std::vector<Tint> tints_;
  float restX_ = 0.0f;
  float restY_ = 0.0f;
  bool placed_ = false;
};

}  // namespace game
