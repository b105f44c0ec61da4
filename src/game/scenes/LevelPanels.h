// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen pieces every campaign level has, built in code: the statistics bar along the
// top (lives, clock, score, best score), the side pop-up column with its toast template,
// the scene controller's intro card and curtain, and its panels (pause, extra life,
// connection closed). Layout is in logical screen units (1280 x 720, origin bottom-left).
// Pictures come from the game's art where registered; otherwise flat colours stand in.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class CampaignStatistic;
class SceneController;
}  // namespace game

namespace game::content {

/// Resource path of the side toast template.
inline constexpr const char* kToastTemplate = "UI/Side PopUp";

/// Registers the toast template (kToastTemplate) and gives advertisement cards the look
/// of the level's pop-ups. Call once at start-up and after engine::Resources::clear().
void registerPanelTemplates();
/// Advertisement cards drawn like the level's pop-ups (stone panel, brick button, gold
/// title).
void useLevelLookForAdCards();

/// The object tagged "Statistic" with its CampaignStatistic and the top bar.
engine::GameObject& createCampaignStatistic(engine::Scene& scene);

/// Where one entry of a score bar stands: `side` of the bar (its anchor and pivot), `x` from
/// there, its width and the text it starts with.
struct ScoreBarSlot {
  engine::Vec2 side;
  float x;
  float width;
  std::string value;
};
/// The value labels ("Text") of a score bar's entries.
struct ScoreEntries {
  engine::GameObject* live;
  engine::GameObject* clock;
  engine::GameObject* score;
  engine::GameObject* bestScore;
  /// Gives the labels to the panel that shows the campaign's or survival's numbers.
  void wireInto(CampaignStatistic& panel) const;
};
/// The entries "Live" (a heart), "Clock" (a clock), "Score" (captioned SCORE) and
/// "Best Score" (a star, captioned BEST) on `bar`, in this order, at `slots`.
ScoreEntries addScoreEntries(engine::Scene& scene, engine::GameObject& bar,
                             const std::array<ScoreBarSlot, 4>& slots);

/// The colours of a level's pop-ups: what darkens the level behind them, the frame's edge,
/// the box inside it and the buttons on it.
struct PanelColours {
  engine::Color overlay;
  engine::Color edge;
  engine::Color box;
  engine::Color button;
};
/// A button `name` (300 x 58, brick picture in `colour`) labelled `text` at `position` from
/// the middle of `parent`; `onClick` runs on click or submit.
engine::Button& addPanelButton(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                               const std::string& text, engine::Vec2 position, std::function<void()> onClick,
                               engine::Color colour);
/// A pop-up `name` over the whole of `parent`, hidden: `colours.overlay` over the level, a
/// framed box ("Frame/Box") of `size` in the middle and `title` along its top.
engine::GameObject& addPanelModal(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                  engine::Vec2 size, const std::string& title, const PanelColours& colours);

/// Player 1's keys ("Keys", see HeroKeysLabel) across `width` with its middle `y` above the
/// bottom of `parent`, centred; in two lines a side when `narrow` (a panel).
engine::GameObject& addHeroKeys(engine::Scene& scene, engine::GameObject& parent, float y, float width,
                                float fontSize, bool narrow);

/// A button of a pause panel: its object's name, its text and what it does.
struct PauseChoice {
  std::string name;
  std::string text;
  std::function<void()> onClick;
};
/// The pause pop-up "Pause" over `parent`, hidden: "PAUSED", `choices` top to bottom, player
/// 1's keys under them; keys and pad move between the buttons, and the back key (Escape, the
/// pad's B or Back) calls `back`.
engine::GameObject& addPausePanel(engine::Scene& scene, engine::GameObject& parent,
                                  const PanelColours& colours, const std::vector<PauseChoice>& choices,
                                  std::function<void()> back);

/// The canvas `name` of a scene's controller, drawn over everything else in the scene.
engine::Canvas& createControllerCanvas(engine::Scene& scene, const std::string& name);
/// The controller's card over the whole screen: its backdrop "Background" in `backdrop`,
/// then the holder "Text" of what it shows (returned).
engine::GameObject& addControllerCard(engine::Scene& scene, engine::GameObject& root, engine::Color backdrop);
/// The black "Curtain" over the whole of `root`; pointers pass through it. Made after what
/// it covers.
engine::GameObject& addCurtain(engine::Scene& scene, engine::GameObject& root);
/// Where a mode's toasts go: the top-left corner of their column, from the screen's top-left
/// (y down is negative). Each mode keeps them off its statistics bar's counters and clock.
inline constexpr engine::Vec2 kCampaignToasts{285.0f, -3.0f};
/// The side pop-up column ("Side PopUp Panel") with its DynamicPopUpPanel, at `at`.
engine::GameObject& createSidePopUpPanel(engine::Scene& scene, engine::Vec2 at = kCampaignToasts);
/// "Scene Controller": canvas, intro card, curtain and the three panels, wired to the
/// given side pop-up panel and on-screen controls (either may be null).
engine::GameObject& createSceneController(engine::Scene& scene, engine::GameObject* sidePopUpPanel,
                                          engine::GameObject* screenControls);

}  // namespace game::content
