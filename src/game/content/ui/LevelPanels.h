#pragma once
// The screen pieces every campaign level has, built in code: the statistics bar along the
// top (lives, clock, score, best score), the side pop-up column with its toast template,
// the scene controller's intro card and curtain, and its panels (pause, extra life,
// connection closed). Layout is in logical screen units (1280 x 720, origin bottom-left).
// Pictures come from the game's art where registered; otherwise flat colours stand in.
#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class SceneController;
}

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
/// The side pop-up column ("Side PopUp Panel") with its DynamicPopUpPanel.
engine::GameObject& createSidePopUpPanel(engine::Scene& scene);
/// "Scene Controller": canvas, intro card, curtain and the three panels, wired to the
/// given side pop-up panel and on-screen controls (either may be null).
engine::GameObject& createSceneController(engine::Scene& scene, engine::GameObject* sidePopUpPanel,
                                          engine::GameObject* screenControls);

}  // namespace game::content
