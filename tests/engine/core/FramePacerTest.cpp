// SPDX-License-Identifier: GPL-3.0-or-later
// Wall-clock time into whole frames of 1/60 s: what a window runs per pass, how a stall
// is capped, and how a replay watched faster scales it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/FrameLoopPacing.h"
#include "engine/core/Time.h"

namespace {
using engine::FramePacer;
using engine::Time;

constexpr double kFrame = static_cast<double>(Time::kFrameTime);

TEST(FramePacer, PassesOfAnyLengthAddUpToTheFramesTheClockOwes) {
  struct Case {
    const char* display;
    std::vector<double> passes;  // wall seconds of each pass
    std::vector<int> due;
  };
  const std::vector<Case> cases = {
      {"60 Hz", {kFrame, kFrame, kFrame}, {1, 1, 1}},
      {"30 Hz", {2 * kFrame, 2 * kFrame}, {2, 2}},
      {"144 Hz holds the picture on some passes",
       {1 / 144.0, 1 / 144.0, 1 / 144.0, 1 / 144.0, 1 / 144.0},
       {0, 0, 1, 0, 1}},
      {"uneven", {0.005, 0.030, 0.001, 0.016, 0.030}, {0, 2, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    FramePacer pacer;
    std::vector<int> due;
    for (double seconds : c.passes) due.push_back(pacer.advance(seconds));
    EXPECT_EQ(due, c.due) << c.display;
    EXPECT_EQ(pacer.droppedFrames(), 0) << c.display;
  }
}

TEST(FramePacer, AnHourOfSixtiethsKeepsEveryFrame) {
  FramePacer pacer;
  long frames = 0;
  for (int i = 0; i < 60 * 3600; ++i) frames += pacer.advance(1.0 / 60.0);
  // The frame is a float's 1/60; the clock's 1/60 s is a hair shorter, so at most one frame
  // of the hour is still owed.
  EXPECT_GE(frames, 60L * 3600 - 1);
  EXPECT_LE(frames, 60L * 3600);
}

TEST(FramePacer, AStallCatchesUpAFewFramesAndDropsTheRest) {
  FramePacer pacer;
  EXPECT_EQ(pacer.advance(2.01), FramePacer::kMaxCatchUp);
  EXPECT_EQ(pacer.droppedFrames(), 120 - FramePacer::kMaxCatchUp);
  // Nothing of the stall is still owed: the next pass is an ordinary one.
  EXPECT_EQ(pacer.advance(kFrame), 1);
  EXPECT_EQ(pacer.advance(0.5 * kFrame), 0);
}

TEST(FramePacer, SpeedScalesTheFramesAndTheCap) {
  FramePacer pacer;
  pacer.setSpeed(4.0);
  EXPECT_EQ(pacer.advance(kFrame), 4);
  EXPECT_NEAR(pacer.untilNextFrame(), kFrame / 4.0, 1e-9);
  EXPECT_EQ(pacer.advance(1.0), 4 * FramePacer::kMaxCatchUp);
  pacer.setSpeed(0.0);  // nonsense: real time
  EXPECT_EQ(pacer.speed(), 1.0);
  pacer.setSpeed(100.0);
  EXPECT_EQ(pacer.speed(), 16.0);
}

TEST(FramePacer, ClocksThatGoBackOrReadNothingOweNothing) {
  FramePacer pacer;
  EXPECT_EQ(pacer.advance(-1.0), 0);
  EXPECT_EQ(pacer.advance(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_NEAR(pacer.untilNextFrame(), kFrame, 1e-9);
  EXPECT_EQ(pacer.advance(0.6 * kFrame), 0);
  EXPECT_NEAR(pacer.untilNextFrame(), 0.4 * kFrame, 1e-9);
  pacer.reset();
  EXPECT_NEAR(pacer.untilNextFrame(), kFrame, 1e-9);
}

TEST(FrameClock, RealTimeFollowsTheFramesNotTheWallClock) {
  Time::reset();
  Time::setTimeScale(0.0f);  // a paused game
  for (int i = 0; i < 90; ++i) Time::beginFrame(Time::kFrameTime);
  EXPECT_NEAR(Time::realTimeSinceStart(), 1.5, 1e-5);
  EXPECT_EQ(Time::time(), 0.0);
  Time::reset();
  EXPECT_EQ(Time::realTimeSinceStart(), 0.0);
}

}  // namespace
