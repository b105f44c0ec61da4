// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scene links for tests without the statistics panels: the game's own, except that the
// scores the hero, the world and the creatures hand the panels are recorded, and a
// campaign score is kept in the session as the campaign panel keeps it (the best score
// rising with it).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "game/persistence/Session.h"
#include "game/scenes/PlayLinks.h"

namespace test_support {

class RecordedLinks : public game::PlayLinks {
 public:
  enum class Panel { Campaign, Survival };
  using Score = std::pair<Panel, std::int32_t>;

  void setCampaignScore(engine::GameObject*, std::int32_t points) override {
    scores->emplace_back(Panel::Campaign, points);
    game::Session& session = game::Session::get();
    session.points = points;
    session.bestPoints = std::max(session.bestPoints, points);
  }
  void setSurvivalScore(engine::GameObject*, std::int32_t points) override {
    scores->emplace_back(Panel::Survival, points);
  }

  /// Installs links that record into `scores`.
  static void install(std::vector<Score>& scores) {
    auto links = std::make_unique<RecordedLinks>();
    links->scores = &scores;
    game::SceneLinks::install(std::move(links));
  }

 private:
  std::vector<Score>* scores = nullptr;
};

}  // namespace test_support
