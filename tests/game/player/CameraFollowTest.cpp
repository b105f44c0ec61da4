// SPDX-License-Identifier: GPL-3.0-or-later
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
  // Needs width and height of at least 3: a smaller height puts the 'P' below into a border row,
  // and a width under 2 turns negative before the cast to size_t.
  for (int r = 1; r < height - 1; ++r)
    rows.push_back("#" + std::string(static_cast<std::size_t>(width - 2), '.') + "#");
  rows.push_back(std::string(static_cast<std::size_t>(width), '#'));
  rows[1][1] = 'P';
  return rows;
}

class CameraFollowTest : public PlayerLevelTest {
 protected:
  /// The level camera; without `withCamera` only the follower, which then assumes the
  /// view of the original layout (8.5 units either side, 7.25 up and down).
  CameraFollow& addCamera(bool withCamera = true) {
    auto& o = scene().createObject("Main Camera");
    o.tag = "MainCamera";
    if (withCamera) o.addComponent<engine::Camera>();
    auto& follow = o.addComponent<CameraFollow>();
    // Runs the follower once, so its bounds and its hero are set when the caller reads them; the
    // level must be loaded before.
    frame();
    return follow;
  }
};

TEST_F(CameraFollowTest, WithTheOriginalViewTheBoundsAreThoseOfTheOriginalLayout) {
  load(maze(31, 15));
  CameraFollow& camera = addCamera(false);
  EXPECT_EQ(camera.width, 31);
  EXPECT_EQ(camera.height, 15);
  // The maze's bottom edge is 6 - 15 = -9, and half a view above it is -9 + 7.25 = -1.75.
  EXPECT_FLOAT_EQ(camera.bottomLock, -1.75f);
  struct Case {
    Vec2 hero, target;
  };
  // The maze spans x from -10 to 21, so x is held between -10 + 8.5 = -1.5 and 21 - 8.5 = 12.5.
  // The upper lock of 0.25 lets the view reach 7.5, which is 1.5 above the maze's top edge.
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

TEST_F(CameraFollowTest, AMazeNarrowerThanTheViewSitsInTheMiddleAndTheCameraStaysStill) {
  load(maze(21, 13));
  CameraFollow& camera = addCamera();
  // Guards the premise: with a narrower view the camera would follow the hero and the checks below
  // would mean nothing.
  ASSERT_GT(camera.halfView().x * 2.0f, 21.0f) << "a 16:9 view is wider than the classic maze";
  const Vec2 middle{-10.0f + 21.0f / 2.0f, 0.25f};
  EXPECT_EQ(camera.transform().position(), middle) << "it starts there, no slide";
  for (const Vec2 at : {Vec2{-8, 4}, Vec2{9, -5}, Vec2{0, 0}}) {
    hero->transform().setPosition(at);
    seconds(0.5f);
    EXPECT_NEAR(camera.transform().position().x, middle.x, 1e-4f);
    EXPECT_NEAR(camera.transform().position().y, middle.y, 1e-4f);
  }
}

TEST_F(CameraFollowTest, AMazeWiderThanTheViewIsFollowedUpToItsEdges) {
  load(maze(41, 13));
  CameraFollow& camera = addCamera();
  const float half = camera.halfView().x;
  ASSERT_LT(half * 2.0f, 41.0f);
  struct Case {
    float heroX, cameraX;
  };
  // The maze spans x from -10 to 31; only the middle case lies between the locks, so there the
  // camera reaches the hero's own x.
  const Case cases[] = {{-9.0f, -10.0f + half}, {10.0f, 10.0f}, {30.0f, 31.0f - half}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heroX);
    hero->transform().setPosition({c.heroX, -3.0f});
    // Each frame closes a tenth of the remaining way, so after 180 frames practically nothing of
    // it is left.
    seconds(3.0f);
    EXPECT_NEAR(camera.transform().position().x, c.cameraX, 0.01f) << "the view's edge stops at the maze's";
    EXPECT_NEAR(camera.transform().position().y, 0.25f, 0.01f) << "the maze fits up and down";
  }
}

TEST_F(CameraFollowTest, OnceTheLocalHeroIsGoneTheCameraTurnsToAnotherHero) {
  load(maze(21, 13));
  CameraFollow& camera = addCamera();
  ASSERT_EQ(camera.player_g.get(), &hero->gameObject());
  // Gets the tag but no Player component, so the tag alone must be enough for the camera to pick
  // it.
  auto& other = scene().createObject("player2");
  other.tag = "Player";
  other.transform().setPosition({2, -3});
  scene().destroy(hero->gameObject());
  frames(2);
  EXPECT_EQ(camera.player_g.get(), &other);
}

}  // namespace
}  // namespace game::playertest
