// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sound held in memory: mono signed 16-bit samples. Clips are synthesised
// by the game, so there are no sound files to ship.
//
// Making the game's sounds takes longer than the whole start-up should, so a clip can
// be registered before its sound exists: AudioClip::later() makes a stand-in holding the
// recipe. The sound is made once, on whichever thread first needs it (ready()), or
// ahead of need by a background thread once a sound device is open
// (makeAheadInBackground), so a run without sound only makes what it asks about. A long
// loop only some scenes play can instead wait until it is played (makeSoon). A
// stand-in's own `samples` stay empty: read the sound through ready(). length() and
// empty() answer without making anything when the recipe told the length up front.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClipRecipe;

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<std::int16_t> samples;

  /// Seconds of sound.
  float length() const;
  /// No samples at all (nothing to play).
  bool empty() const;

  /// This clip, or for a stand-in the clip it stands for: made now if nobody made it yet,
  /// waited for while another thread makes it. Rethrows what the recipe threw.
  const AudioClip& ready() const;
  /// True for a stand-in whose sound is not made yet.
  bool pending() const;

  /// When a device is open, the background thread makes a stand-in's sound ahead of need
  /// (an effect must sound the moment it is played), or only once it is played
  /// (makeSoon): a music loop a scene starts can begin a moment late, and made ahead it
  /// would sit in memory in every scene that never plays it.
  enum class Making { Ahead, WhenPlayed };
  /// A stand-in named `clipName` for the clip `make` returns. `knownSamples` at
  /// `knownRate` is the length the made clip will have, when the recipe knows it ahead
  /// (0: length() and empty() make the clip). `make` runs on any thread, at most once,
  /// possibly while the program exits: it must use nothing but what it holds.
  static std::shared_ptr<const AudioClip> later(std::string clipName, std::function<AudioClip()> make,
                                                std::size_t knownSamples = 0, int knownRate = 0,
                                                Making making = Making::Ahead);
  /// From now on one background thread makes every stand-in (Making::Ahead) nobody has
  /// made yet, in the order they were registered (those registered later too). A sound
  /// device asks for this when it opens; a silent run never does.
  static void makeAheadInBackground();
  /// Puts this stand-in first in line for the background thread (starting it if need be),
  /// for a sound that is wanted now but should not hold up the caller.
  void makeSoon() const;

  /// Set by later() only.
  std::shared_ptr<AudioClipRecipe> recipe;
  std::size_t knownSamples = 0;
};

}  // namespace engine
