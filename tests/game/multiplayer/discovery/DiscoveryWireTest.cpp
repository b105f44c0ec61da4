// SPDX-License-Identifier: GPL-3.0-or-later
// The datagrams of the search for games: what a host announces reads back the same, and
// whatever else arrives (a stray or hostile datagram) reads as nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/multiplayer/discovery/DiscoveryWire.h"

namespace game::discovery {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Sends queries and announcements through their encoders and back through the decoders, then hands
// the decoders bytes they must refuse with an empty result. The altered announcements are copies
// of one good datagram changed at fixed offsets: the magic comes first, the version at 4, the mode
// at 9, the port at 10 and 11, the name's length at 12 and its letters from 13. If the layout
// changes, these offsets must move with it, or a case may be refused for another reason than its
// label says.
Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(DiscoveryWire, AQueryAndAnAnnouncementReadBackTheSame) {
  // Zero is an ordinary nonce, and the values with the top bit set catch a byte widened with its
  // sign.
  for (const std::uint32_t nonce : {0u, 1u, 0x80000001u, 0xFFFFFFFFu}) {
    const Bytes q = encodeQuery({nonce});
    EXPECT_EQ(q.size(), kQuerySize);
    EXPECT_EQ(decodeQuery(q), Query{nonce});
  }
  // The ports include both ends of the range, 1 and 65535. The second name fills all 16 letters,
  // and the third holds a hyphen, an underscore, a space and a digit.
  for (const Announcement& a : {Announcement{7, HostedMode::Battle, 18000, "ann"},
                                Announcement{0xDEADBEEF, HostedMode::Campaign, 65535, "sixteen chars ok"},
                                Announcement{1, HostedMode::Campaign, 1, "a-b_c 9"}}) {
    const Bytes wire = encodeAnnouncement(a);
    EXPECT_LE(wire.size(), kMaxAnnouncementSize);
    EXPECT_EQ(decodeAnnouncement(wire), a) << a.name;
  }
}

TEST(DiscoveryWire, AnAnnouncedNameIsCutToWhatANameHolds) {
  struct Case {
    const char* given;
    const char* announced;
  };
  // The encoder lowers capitals, drops the escape byte, the bracket and the semicolon, and cuts at
  // 16, which here keeps the space after "long". A name with nothing left becomes "player".
  for (const Case& c : {Case{"Ann", "ann"}, Case{"Bob\x1B[2J;rm", "bob2jrm"},
                        Case{"a much too long player name", "a much too long "},
                        Case{"\xC3\xA9\xC3\xA9", "player"}, Case{"", "player"}}) {
    const auto back = decodeAnnouncement(encodeAnnouncement({5, HostedMode::Battle, 8000, c.given}));
    ASSERT_TRUE(back) << c.given;
    EXPECT_EQ(back->name, c.announced);
  }
}

TEST(DiscoveryWire, AnythingButTheGamesOwnDatagramsReadsAsNothing) {
  const Bytes good = encodeAnnouncement({9, HostedMode::Battle, 8000, "ann"});
  const auto changed = [&](std::size_t at, std::uint8_t value) {
    Bytes b = good;
    b[at] = value;
    return b;
  };
  Bytes longName = good;
  // The length is raised along with the letters, 3 + 14 = 17, so the two agree and just the limit
  // of 16 is broken.
  longName[12] = 17;
  longName.insert(longName.end(), 14, 'a');  // 17 letters: one too many
  Bytes trailing = good;
  trailing.push_back('x');
  Bytes oversized = good;
  oversized.resize(1500, 'a');
  const std::vector<std::pair<const char*, Bytes>> announcements = {
      {"empty", {}},
      {"the magic alone", bytesOf("DTNA")},
      {"a query", encodeQuery({9})},
      {"another magic", changed(0, 'X')},
      {"another version", changed(4, kVersion + 1)},
      {"no mode", changed(9, 0)},
      {"an unknown mode", changed(9, 3)},
      {"port 0",
       [&] {
         // 8000 is 0x1F40, so both bytes must be cleared; with one left the port is not 0.
         Bytes b = changed(10, 0);
         b[11] = 0;
         return b;
       }()},
      {"a name longer than its length", changed(12, 2)},
      {"a name shorter than its length", changed(12, 4)},
      {"a name of no letters", changed(12, 0)},
      {"a name too long", longName},
      {"a byte after the name", trailing},
      {"a control byte in the name", changed(13, 0x1B)},
      {"a byte past ASCII in the name", changed(14, 0xE9)},
      {"oversized", oversized},
  };
  for (const auto& [what, bytes] : announcements) EXPECT_FALSE(decodeAnnouncement(bytes)) << what;

  Bytes query = encodeQuery({1});
  const std::vector<std::pair<const char*, Bytes>> queries = {
      {"empty", {}},
      {"short", Bytes(query.begin(), query.end() - 1)},
      {"long",
       [&] {
         Bytes b = query;
         b.push_back(0);
         return b;
       }()},
      {"an announcement", good},
      {"another version",
       [&] {
         Bytes b = query;
         b[4] = 2;
         return b;
       }()},
  };
  for (const auto& [what, bytes] : queries) EXPECT_FALSE(decodeQuery(bytes)) << what;
}

TEST(DiscoveryWire, TheModeTravelsAsAWordInTheServiceRecord) {
  for (const HostedMode m : {HostedMode::Campaign, HostedMode::Battle})
    EXPECT_EQ(modeFromWord(modeWord(m)), m);
  // Words are matched exactly, so a capital or a trailing space is refused.
  for (const char* word : {"", "Battle", "battle ", "deathmatch"}) EXPECT_FALSE(modeFromWord(word)) << word;
}

}  // namespace
}  // namespace game::discovery
