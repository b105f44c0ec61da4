// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How many frames of Time::kFrameTime a window runs now. The wall clock's
// seconds are owed as whole frames; the window runs the frames owed and draws
// once after them. A display faster than 60 Hz finds nothing owed on some
// passes and holds its picture; a slower one runs two or three frames a pass.
// After a stall (a window drag, a slow disk) at most a few frames catch up and
// the rest of the owed time is dropped, so a slow machine never spirals into
// ever longer batches.
namespace engine {

class FramePacer {
 public:
  /// Most frames one pass runs at speed 1; a faster speed scales it.
  static constexpr int kMaxCatchUp = 5;

  /// Adds `elapsedSeconds` of wall time and returns the frames due now (0 or more).
  int advance(double elapsedSeconds);
  /// Wall seconds until the next frame is due (0 when one is due already).
  double untilNextFrame() const;
  /// Frames per frame time of the wall clock: 1 plays in real time; a replay may be
  /// watched 2 or 4 times as fast. Values are kept between 0.25 and 16.
  void setSpeed(double speed);
  double speed() const { return speed_; }
  /// Forgets the owed time (after a pause or a hidden window, nothing catches up).
  void reset() { owed_ = 0.0; }
  /// Frames the pacer dropped after stalls since it was made.
  long droppedFrames() const { return dropped_; }

 private:
  double owed_ = 0.0;  // in frames
  double speed_ = 1.0;
  long dropped_ = 0;
};

}  // namespace engine
