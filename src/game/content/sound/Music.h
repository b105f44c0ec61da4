// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three music loops, written as short scores (chords, a melody line, bass and
// arpeggio patterns, drum grids) and played by the synthesiser.
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game::content::sound {

struct Score {
  std::string_view name;
  float bpm;
  /// One chord per bar: root, optional # or b, optional "m" (minor) or "7" (dominant).
  std::vector<std::string_view> chords;
  /// Eighth notes, whitespace separated: a note ("E5"), "-" to hold, "." for a rest;
  /// "|" marks bars for the reader and is skipped.
  std::string_view melody;
  /// Per bar, eight eighths: R root, r root an octave up, 3 third, 5 fifth, - hold, . rest.
  std::string_view bass;
  /// Per bar, sixteen sixteenths of chord tones: 1 root, 3 third, 5 fifth, 7 seventh,
  /// 8 octave, . rest.
  std::string_view arpeggio;
  /// Drum grids of sixteen sixteenths per bar, repeated over the piece: k kick,
  /// s snare, h closed hat, o open hat, . nothing. Two grids: the groove and the fill
  /// played in every fourth bar.
  std::string_view groove, fill;
  /// Character of the piece.
  bool gentle = false;
};

/// The scores: campaign ("Campaign Music"), boss ("Boss Music"), menu ("Menu Music").
const std::vector<Score>& scores();

/// Length of one pass of the score, seconds.
float scoreSeconds(const Score& score);

/// Plays a score into a seamless loop. Throws std::invalid_argument for a malformed score.
engine::AudioClip renderScore(const Score& score);

}  // namespace game::content::sound
