#include "game/player/SceneLinks.h"

#include "engine/core/GameObject.h"

namespace game::links {

namespace {
bool portalFound = false;
std::vector<engine::Vec2> dangerous;
}  // namespace

void showSidePopUp(const std::string&, int) {}
void setCampaignScore(engine::GameObject*, std::int32_t) {}
void setRunningScore(std::int32_t, std::int32_t) {}
void showLives(engine::GameObject*, std::int32_t, std::int32_t, bool) {}
void setNoLife(const std::optional<PlayerData>&) {}
bool isPortalFound() { return portalFound; }
void setPortalFound(bool found) { portalFound = found; }
bool releaseBlockContent(engine::GameObject&, const std::string&) { return false; }
std::optional<ScorePopUp> scorePopUp(engine::GameObject&) { return std::nullopt; }
void spawnSurvivalReplacements(engine::Vec2) {}
std::vector<engine::Vec2>& battleDangerousPos() { return dangerous; }
void destroyMenuButtons(engine::GameObject*) {}

}  // namespace game::links
