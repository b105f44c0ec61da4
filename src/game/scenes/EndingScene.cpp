// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/scenes/EndingScene.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiPlacement.h"
#include "game/modes/SceneController.h"
#include "game/modes/ending/CampaignEnding.h"
#include "game/player/MainCamera.h"
#include "game/ui/ScreenKit.h"

namespace game {

namespace {

using namespace screen;
using engine::Color;
using engine::GameObject;

constexpr Color kBackdrop{0.07f, 0.04f, 0.06f, 1.0f};
constexpr Color kSoftText{0.85f, 0.78f, 0.70f, 1.0f};
// One stage of the roll: its name and, beneath, its bosses.
constexpr float kRowHeight = 110.0f;

}  // namespace

// The CampaignEnding component goes on the canvas root before its labels and column exist, so each
// pointer it holds is filled in further down, as that object is made.
void buildEnding(engine::Scene& scene) {
  createMainCamera(scene, {0.0f, 0.0f}, kBackdrop);
  engine::Canvas& canvas = engine::Canvas::create(scene, "Ending");
  GameObject& root = canvas.gameObject();
  auto& ending = root.addComponent<CampaignEnding>();
  image(fullScreen(scene, "Background", root), kBackdrop);

  // One column: the victory screen on top, the roll of the stages beneath it, below the
  // screen's bottom edge until the column starts to move up.
  const auto& credits = CampaignEnding::credits();
  constexpr float kRollTop = 760.0f;
  // The one extra row is for the closing line. With eight credits the column is 760 + 110 * 9 =
  // 1750 high; the closing line starts at 1640 and is 60 high, which leaves 50 beneath it.
  const float height = kRollTop + kRowHeight * static_cast<float>(credits.size() + 1);
  GameObject& column = node(scene, "Roll", root, {0.5f, 1.0f}, {0.5f, 1.0f}, {1100.0f, height}, {0.0f, 0.0f});
  // Rows hang from the column's top centre, so a more negative y lies lower. The lambda holds the
  // scene and column by reference and is used only during this build.
  auto row = [&](const std::string& name, float y, float h) -> GameObject& {
    return node(scene, name, column, {0.5f, 1.0f}, {0.5f, 1.0f}, {1100.0f, h}, {0.0f, y});
  };
  label(row("Heading", -150.0f, 110.0f), "VICTORY", 84.0f, engine::TextAlignment::MiddleCenter, kTitle, true);
  label(row("Line", -260.0f, 50.0f), "The throne room has fallen and the eight stages are free.", 32.0f,
        engine::TextAlignment::MiddleCenter, kSoftText);
  // Score and time are built with empty text; the builder only hands the labels over.
  ending.score =
      &label(row("Score", -350.0f, 56.0f), "", 44.0f, engine::TextAlignment::MiddleCenter, kText, true);
  ending.time =
      &label(row("Time", -420.0f, 56.0f), "", 44.0f, engine::TextAlignment::MiddleCenter, kText, true);
  for (std::size_t i = 0; i < credits.size(); ++i) {
    // The third stage (i = 2) sits at -760 - 220 = -980, and its bosses 48 lower at -1028, inside
    // the same 110 row.
    const float y = -kRollTop - kRowHeight * static_cast<float>(i);
    label(row("Stage" + std::to_string(i + 1), y, 50.0f), std::string(credits[i].stage), 38.0f,
          engine::TextAlignment::MiddleCenter, kTitle, true);
    label(row("Bosses" + std::to_string(i + 1), y - 48.0f, 44.0f), std::string(credits[i].bosses), 28.0f,
          engine::TextAlignment::MiddleCenter, kSoftText);
  }
  label(row("Thanks", -kRollTop - kRowHeight * static_cast<float>(credits.size()), 60.0f),
        "Thank you for playing", 40.0f, engine::TextAlignment::MiddleCenter, kText, true);
  // Moving the column itself carries all rows with it, as they are its children.
  ending.roll = &column;
  // Until the last line has left the top of the screen.
  ending.rollLength = height;
}

void registerEndingScene() {
  engine::SceneManager::registerBuilder(SceneController::kEndingScene,
                                        [](engine::Scene& s) { buildEnding(s); });
}

}  // namespace game
