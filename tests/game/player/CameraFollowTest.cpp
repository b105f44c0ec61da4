// The level camera: bounds from the walled maze, smoothing, and the hero it follows.
#include <gtest/gtest.h>

#include "PlayerTestLevel.h"
#include "engine/render/Camera.h"
#include "game/player/CameraFollow.h"

namespace game::playertest {
namespace {

using engine::Vec2;

// A walled maze `width` cells wide and `height` high, its top-left corner at (-10, 6).
std::vector<std::string> maze(int width, int height) {
  std::vector<std::string> rows;
  rows.push_back(std::string(static_cast<std::size_t>(width), '#'));
  for (int r = 1; r < height - 1; ++r)
    rows.push_back("#" + std::string(static_cast<std::size_t>(width - 2), '.') + "#");
  rows.push_back(std::string(static_cast<std::size_t>(width), '#'));
  rows[1][1] = 'P';
  return rows;
}

class CameraFollowTest : public PlayerLevelTest {
 protected:
  CameraFollow& addCamera() {
    auto& o = scene().createObject("Main Camera");
    o.tag = "MainCamera";
    o.addComponent<engine::Camera>();
    auto& follow = o.addComponent<CameraFollow>();
    frame();
    return follow;
  }
};

TEST_F(CameraFollowTest, TheTargetIsClampedToTheMazeAndTheCameraCoversATenthOfTheWayEachFrame) {
  load(maze(31, 15));
  CameraFollow& camera = addCamera();
  EXPECT_EQ(camera.szerokosc, 31);
  EXPECT_EQ(camera.wysokosc, 15);
  EXPECT_FLOAT_EQ(camera.blokada_dolu, -1.75f);
  struct Case {
    Vec2 hero, target;
  };
  const Case cases[] = {
      {{0, 0}, {0, 0}},        {{-9, 4}, {-1.5f, 0.25f}}, {{19, -8}, {12.5f, -1.75f}},
      {{5, 0.3f}, {5, 0.25f}}, {{13, -1}, {12.5f, -1}},
  };
  for (const auto& c : cases) EXPECT_EQ(camera.target(c.hero), c.target);

  camera.transform().setPosition({0, 0});
  hero->transform().setPosition({10, 0.25f});
  frame();
  EXPECT_NEAR(camera.transform().position().x, 1.0f, 1e-4f) << "a tenth of the way";
}

TEST_F(CameraFollowTest, InTheClassicMazeTheCameraStopsAtTwoAndAHalfAndKeepsItsHeight) {
  load(maze(21, 13));
  CameraFollow& camera = addCamera();
  hero->transform().setPosition({10, -3});
  seconds(3.0f);
  EXPECT_NEAR(camera.transform().position().x, 2.5f, 0.01f);
  EXPECT_NEAR(camera.transform().position().y, 0.25f, 0.01f);
}

TEST_F(CameraFollowTest, OnceTheLocalHeroIsGoneTheCameraTurnsToAnotherHero) {
  load(maze(21, 13));
  CameraFollow& camera = addCamera();
  ASSERT_EQ(camera.player_g.get(), &hero->gameObject());
  auto& other = scene().createObject("player2");
  other.tag = "Player";
  other.transform().setPosition({2, -3});
  scene().destroy(hero->gameObject());
  frames(2);
  EXPECT_EQ(camera.player_g.get(), &other);
}

}  // namespace
}  // namespace game::playertest
