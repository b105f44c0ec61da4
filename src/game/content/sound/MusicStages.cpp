// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/sound/MusicStages.h"

#include <array>
#include <string>

#include "engine/audio/Synth.h"

namespace game::content::sound {

// Position is the link to the stage: stageMusic() reads index 0 for stage 2 and index 6 for stage
// 8, so the order matters and an entry put in the middle would shift the later stages. The seven
// scores have 16 chords each, so each melody needs 128 tokens, and tempo alone sets the length: 16
// * 240 / bpm gives about 25.3 s at 152 bpm and 35.6 s at 108.
const std::vector<Score>& stageScores() {
  // Building the list checks nothing. A wrong token count or chord name throws from renderScore(),
  // which runs only when the loop is made.
  static const std::vector<Score> s{
      // Meadow: a light pastoral air.
      {"Campaign Music 2",
       132.0f,
       {"G", "D", "Em", "C", "G", "D", "C", "D", "C", "D", "G", "Em", "C", "D", "G", "G"},
       R"(
D5 - G5 - B5 - A5 G5 | F#5 - A5 - D6 - C6 A5 | G5 - E5 - B4 - E5 G5 | E5 - G5 - C6 B5 A5 G5 |
B5 - D6 - B5 A5 G5 - | A5 - F#5 - D5 - F#5 A5 | G5 - E5 G5 C6 - B5 A5 | A5 - D5 - F#5 - . . |
E5 - G5 - C6 - - E5 | F#5 - A5 - D6 - - A5 | G5 - B5 - D6 - B5 G5 | E5 - G5 - B5 - G5 E5 |
C6 - B5 - A5 - G5 E5 | D5 - F#5 - A5 - C6 - | B5 - A5 G5 D5 - G5 - | G5 - - - . . . . |
)",
       "R - 5 - r - 5 -",
       "1 5 8 5 3 5 8 5 1 5 8 5 3 5 8 5",
       "k . h . s . h . k . h . s . h h",
       "k . h . s . h . k k s . s . s s",
       true},
      // River docks: a sea shanty.
      {"Campaign Music 3",
       120.0f,
       {"Dm", "C", "Dm", "Am", "Dm", "C", "Bb", "A7", "F", "C", "Dm", "Am", "Bb", "C", "Dm", "Dm"},
       R"(
D5 - F5 - A5 - F5 D5 | E5 - G5 - C6 - G5 E5 | F5 - A5 - D6 - C6 A5 | C6 - A5 - E5 - A5 . |
D6 - C6 A5 F5 - A5 - | G5 - E5 G5 C6 - G5 - | F5 - D5 F5 Bb5 - A5 G5 | A5 - E5 - C#5 - . . |
A5 - C6 - A5 - F5 - | G5 - E5 - C5 - E5 G5 | F5 - D5 - A4 - D5 F5 | E5 - C5 - A4 - C5 E5 |
D5 - F5 - Bb5 - F5 D5 | E5 - G5 - C6 - Bb5 G5 | A5 - F5 - D5 - E5 F5 | D5 - - - . . . . |
)",
       "R - 5 - R - 5 -",
       "1 . 5 . 8 . 5 . 1 . 5 . 8 . 5 .",
       "k . . h s . . h k . k h s . . h",
       "k . . h s . . h k . s s s . s s",
       false},
      // Deep forest: quiet and uneasy.
      {"Campaign Music 4",
       108.0f,
       {"Em", "C", "Am", "B7", "Em", "G", "C", "B7", "Am", "Em", "C", "B7", "Am", "Em", "B7", "Em"},
       R"(
E5 - G5 - B5 - - . | C6 - B5 - G5 - E5 - | A5 - C6 - E6 - D6 C6 | B5 - - - D#5 - F#5 - |
G5 - B5 - E6 - D6 B5 | D6 - B5 - G5 - D5 - | E5 - G5 - C6 - B5 A5 | B5 - A5 - F#5 - D#5 . |
A5 - - - C6 - E6 - | B5 - - - G5 - E5 - | G5 - E5 - C5 - E5 G5 | F#5 - - - A5 - D#5 - |
C6 - A5 - E5 - A5 C6 | B5 - G5 - E5 - G5 B5 | A5 - F#5 - D#5 - B4 - | E5 - - - . . . . |
)",
       "R - - 5 R - - 5",
       "1 5 8 5 3 5 8 5 1 5 8 5 3 5 8 5",
       "k . . . h . . . s . . . h . . .",
       "k . . . h . . . s . h . s . h h",
       true},
      // Volcano: driving, with the ground shaking.
      {"Campaign Music 5",
       152.0f,
       {"Em", "F", "Em", "D", "Em", "F", "G", "F", "C", "D", "Em", "Em", "C", "D", "B7", "B7"},
       R"(
E5 E5 G5 E5 B5 - A5 G5 | F5 - A5 - C6 - A5 F5 | E5 E5 G5 E5 B5 - E6 D6 | D6 - A5 - F#5 - D5 - |
G5 - B5 - E6 - B5 G5 | A5 - C6 - F6 - C6 A5 | B5 - D6 - G5 - B5 D6 | C6 - A5 - F5 - E5 . |
C6 C6 B5 C6 E6 - C6 G5 | D6 D6 C6 D6 F#6 - D6 A5 | E6 - B5 - G5 - E5 - | G5 A5 B5 - E6 - B5 - |
E6 - C6 - G5 - C6 E6 | F#6 - D6 - A5 - D6 F#6 | D#6 - B5 - F#5 - A5 B5 | B5 - - - F#5 - D#5 - |
)",
       "R R r R 5 R r R",
       "1 5 8 5 1 5 8 5 1 5 8 5 3 5 8 5",
       "k . h k s . h . k k h . s . h h",
       "k k s k s s k s k . s s s s s s",
       false},
      // Castle gate: a march at the walls.
      {"Campaign Music 6",
       128.0f,
       {"D", "G", "D", "A", "D", "G", "A", "D", "Bm", "G", "A", "D", "Bm", "G", "A7", "D"},
       R"(
D5 - F#5 - A5 - - F#5 | G5 - B5 - D6 - B5 G5 | A5 - F#5 - D5 - F#5 A5 | E5 - A5 - C#6 - - . |
D6 - C#6 - B5 - A5 - | B5 - G5 - D5 - G5 B5 | A5 - C#6 - E6 - C#6 A5 | D6 - A5 - F#5 - D5 . |
F#5 - B5 - D6 - B5 F#5 | G5 - B5 - D6 - - G5 | A5 - C#6 - E6 - C#6 A5 | F#5 - A5 - D6 - - . |
B5 - A5 - F#5 - D5 - | D5 - G5 - B5 - D6 - | C#6 - B5 - A5 - G5 E5 | D5 - - - . . . . |
)",
       "R - 5 - R - 5 -",
       "1 . 5 . 8 . 5 . 1 . 5 . 8 . 5 .",
       "k . . . s . . s k . k . s . . .",
       "k . s s s . s s k . s s s s s s",
       false},
      // Castle halls: running figures in a minor key.
      {"Campaign Music 7",
       136.0f,
       {"Gm", "Cm", "D", "Gm", "Eb", "Cm", "D", "D7", "Eb", "F", "Bb", "Gm", "Cm", "D", "Gm", "D"},
       R"(
G5 A5 Bb5 A5 G5 - D5 - | Eb5 F5 G5 F5 Eb5 - C5 - | D5 F#5 A5 F#5 D6 - A5 - | Bb5 A5 G5 - D5 - G5 - |
G5 Bb5 Eb6 Bb5 G5 - Eb5 - | C6 Bb5 G5 Eb5 C5 - G5 - | A5 Bb5 A5 G5 F#5 - D5 - | F#5 - A5 - C6 - . . |
Bb5 C6 Bb5 G5 Eb5 - G5 - | A5 Bb5 A5 F5 C5 - F5 - | D6 C6 Bb5 F5 D5 - Bb5 - | G5 A5 Bb5 D6 G6 - D6 - |
Eb6 D6 C6 G5 Eb5 - C6 - | D6 C6 A5 F#5 D5 - A5 - | Bb5 A5 G5 D5 Bb4 - G5 - | A5 - F#5 - D5 - . . |
)",
       "R - 5 - 3 - 5 -",
       "1 3 5 8 5 3 1 3 1 3 5 8 5 3 5 3",
       "k . h . s . h . k . h h s . h .",
       "k . h . s . h k k . s . s s s s",
       false},
      // Throne room: the last march, grand and grim.
      {"Campaign Music 8",
       144.0f,
       {"Dm", "Bb", "C", "A", "Dm", "Bb", "Gm", "A7", "Gm", "Dm", "Bb", "A", "Gm", "Dm", "A7", "Dm"},
       R"(
D5 - A5 - D6 - C6 A5 | Bb5 - F5 - D5 - F5 Bb5 | C6 - G5 - E5 - G5 C6 | C#6 - A5 - E5 - A5 C#6 |
D6 - F6 - E6 D6 C6 A5 | Bb5 - D6 - F6 - D6 Bb5 | G5 - Bb5 - D6 - G6 - | E6 - C#6 - A5 - . . |
G5 - D6 - Bb5 - G5 - | F5 - A5 - D6 - F6 - | F6 - D6 - Bb5 - F5 - | E5 - A5 - C#6 - E6 - |
D6 - Bb5 - G5 - Bb5 D6 | F6 - D6 - A5 - D6 F6 | E6 - C#6 - G5 - E5 C#5 | D5 - - - . . . . |
)",
       "R r R r 5 r R r",
       "1 5 8 5 1 5 8 5 3 5 8 5 3 5 8 5",
       "k . h h s . h h k k h h s . h o",
       "k . h h s . h h k . s s k s s s",
       false},
  };
  return s;
}

std::shared_ptr<const engine::AudioClip> stageMusic(int stage) {
  const auto& all = stageScores();
  // Stages 2 to 8 pass. Stage 9 gives 9 - 2 = 7, which is not below the size of 7, and returns
  // nullptr. Testing for less than 2 first keeps the subtraction from going negative, so the cast
  // to an unsigned index below is sound.
  if (stage < 2 || stage - 2 >= static_cast<int>(all.size())) return nullptr;
  const auto index = static_cast<std::size_t>(stage - 2);
  // Weak references, so the table finds a living loop without keeping it alive. The index is
  // checked against the score list, not this array: a new score needs a larger array too.
  static std::array<std::weak_ptr<const engine::AudioClip>, 7> loops;
  // The one strong reference kept here. It carries a loop over the moment when a level is torn
  // down and built again and no scene holds it.
  static std::shared_ptr<const engine::AudioClip> latest;
  // Empty both for a loop not asked for yet and for one since let go, so the two cases share the
  // path below.
  auto clip = loops[index].lock();
  if (!clip) {
    const Score& score = all[index];
    // The recipe captures a copy of the Score, and its text views point at literals, so it can run
    // long after this call returns. The length is given in advance by the formula renderScore()
    // uses for its loop, so it is known before any sample exists.
    clip = engine::AudioClip::later(
        std::string(score.name), [score] { return renderScore(score); },
        engine::synth::secondsToSamples(scoreSeconds(score)), engine::synth::kSampleRate,
        engine::AudioClip::Making::WhenPlayed);
    // Stored so that later calls get this same clip while it lives; clip itself holds it until the
    // return.
    loops[index] = clip;
  }
  latest = clip;
  return clip;
}

}  // namespace game::content::sound
