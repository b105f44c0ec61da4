// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scene links (player/SceneLinks.h) as the campaign, survival and battle modes and their
// panels answer them: the one place where the hero, its bombs, the end-of-animation hook,
// the level world and the creatures meet the parts of the game above them.
#include <cstdint>
#include <optional>
#include <string>

#include "game/player/SceneLinks.h"

namespace game {

class PlayLinks : public SceneLinks {
 public:
  void setCampaignScore(engine::GameObject* statistic, std::int32_t points) override;
  void setSurvivalScore(engine::GameObject* statistic, std::int32_t points) override;
  void showLives(engine::GameObject* statistic, std::int32_t life, std::int32_t playerNumber,
                 bool battle) override;
  void setNoLife(const std::optional<PlayerData>& tempData) override;
  bool isPortalFound() override;
  void setPortalFound(bool found) override;
  bool releaseBlockContent(engine::GameObject& block, const std::string& sceneName) override;
  std::optional<ScorePopUp> scorePopUp(engine::GameObject& creature) override;
  void spawnSurvivalReplacements(engine::Vec2 position) override;
  SeatControls seatControls(std::int32_t seat) override;
};

/// Installs the links; part of content::installHooks().
void installSceneLinks();

}  // namespace game
