// SPDX-License-Identifier: GPL-3.0-or-later
// The two halves of a battle over two devices, without a transport: the host's messages on
// its send stream, and the client's arena rebuilt from those messages after they went
// through the client's own decoding.
#include <map>
#include <set>

#include "engine/core/MainThreadQueue.h"
#include "game/modes/battle/BattleBlock.h"
#include "game/modes/battle/BattleTestLevel.h"
#include "game/multiplayer/MultiplayerTcpClient.h"
#include "game/multiplayer/PayloadDecoding.h"
#include "game/multiplayer/PayloadEncoding.h"
#include "game/multiplayer/ReceivedBlock.h"
#include "game/persistence/Save.h"
#include "game/persistence/Session.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/DetonautDTO.h"
#include "game/streams/ServerStateStream.h"
#include "game/world/BoostScript.h"

namespace game::battletest {
namespace {

struct CellKey {
  float x, y;
  auto operator<=>(const CellKey&) const = default;
};

/// Block cells of the scene and the power-up kind each hides (-1: none).
std::map<CellKey, int> blocksOf(engine::Scene& s) {
  std::map<CellKey, int> out;
  for (auto* b : s.findObjectsOfType<BattleBlock>()) {
    if (b->gameObject().isDestroyed()) continue;
    const engine::Vec2 p = b->transform().position();
    int kind = -1;
    if (auto* boost = b->boost.get())
      if (auto* script = boost->getComponent<BoostScript>()) kind = static_cast<int>(script->powerUpKind);
    out[{p.x, p.y}] = kind;
  }
  return out;
}

/// What the client's connection thread does with each received frame.
void receive(const std::vector<DetonautDTO>& frames) {
  for (const DetonautDTO& f : frames) {
    const std::string_view payload = f.payload();
    const std::vector<std::uint8_t> bytes(payload.begin(), payload.end());
    MultiplayerTcpClient::checkData(bytes, static_cast<int>(bytes.size()),
                                    static_cast<GameInfo>(f.data.front()));
  }
}

class BattleNetworkTest : public BattleSceneTest {
 protected:
  void TearDown() override {
    sent_.dispose();
    Session::setMode(GameModeState::SINGLEPLAYER);
    BattleSceneTest::TearDown();
  }

  std::vector<DetonautDTO> hostBattle(std::int32_t players) {
    Session::setMode(GameModeState::SERVER_MULTIPLAYER);
    Session::get().battle.numberOfPlayers = players;
    std::vector<DetonautDTO> out;
    sent_ = ServerStateStream::onSend().subscribe([&out](const DetonautDTO& m) { out.push_back(m); });
    startBattle();
    sent_.dispose();
    return out;
  }

  static std::vector<DetonautDTO> only(const std::vector<DetonautDTO>& all, GameInfo code) {
    std::vector<DetonautDTO> out;
    for (const auto& m : all)
      if (!m.data.empty() && static_cast<GameInfo>(m.data.front()) == code) out.push_back(m);
    return out;
  }

  engine::rx::Subscription sent_;
};

TEST_F(BattleNetworkTest, TheHostAnnouncesItsBotsAndEveryBlockPowerUpsFirst) {
  const auto sent = hostBattle(4);
  ASSERT_EQ(heroes().size(), 2u) << "two heroes over two devices";
  const auto spawn = only(sent, GameInfo::ENEMY_SPAWN);
  ASSERT_EQ(spawn.size(), 2u);
  for (std::size_t i = 0; i < spawn.size(); ++i) {
    const auto info = ConvertToEnemySpawnInfo(spawn[i].payload());
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->id, static_cast<std::int32_t>(i));
    EXPECT_EQ(info->name, "BattleDetonaut");
  }
  const auto map = only(sent, GameInfo::MAP);
  EXPECT_EQ(map.size(), blocksOf(scene()).size());
  bool plainSeen = false;
  int powerUps = 0;
  for (const auto& m : map) {
    const auto block = ConvertToBlockInfo(m.payload());
    ASSERT_TRUE(block.has_value());
    if (block->type == 0) {
      plainSeen = true;
    } else {
      EXPECT_FALSE(plainSeen) << "the blocks hiding power-ups go first";
      EXPECT_TRUE(isPowerUpCode(block->type));
      ++powerUps;
    }
  }
  EXPECT_GT(powerUps, 0);
}

TEST_F(BattleNetworkTest, TheClientRebuildsTheHostsArenaFromItsMessagesAndMirrorsItsBots) {
  const auto sent = hostBattle(3);
  const auto hostBlocks = blocksOf(scene());
  ASSERT_FALSE(hostBlocks.empty());
  const engine::Vec2 hostBot = bots().at(0)->transform().position();

  // The client gets the same announcements, plus what a careless or hostile peer might
  // send: a block far outside the arena and a second block on a cell already taken.
  Session::setMode(GameModeState::CLIENT_MULTIPLAYER);
  ClientStateStream::clearMap();
  ClientStateStream::clearEnemyList();
  std::vector<DetonautDTO> frames = only(sent, GameInfo::ENEMY_SPAWN);
  for (const auto& m : only(sent, GameInfo::MAP)) frames.push_back(m);
  frames.emplace_back(encodeBlockInfo(BlockInfo{{500.0f, 500.0f}, 3}), GameInfo::MAP);
  frames.push_back(only(sent, GameInfo::MAP).front());
  // The host's lobby sends the heroes' battle records first.
  for (std::int32_t n = 1; n <= 2; ++n) {
    PlayerData record = Save::battleDefaults();
    record.playerNumber = n;
    frames.emplace_back(encodePlayerData(record), GameInfo::PLAYER_DATA);
  }
  receive(frames);

  startBattle();
  frame();
  EXPECT_EQ(blocksOf(scene()), hostBlocks);
  for (auto* hero : scene().findObjectsOfType<Player>()) {
    SCOPED_TRACE(hero->playerNumber);
    EXPECT_EQ(hero->explosionRange, Save::battleDefaults().explosionRange)
        << "the host's record, not a campaign one";
    EXPECT_EQ(hero->speed, Save::battleDefaults().speed);
    EXPECT_EQ(hero->life, 1);
  }
  const auto clientBots = bots();
  ASSERT_EQ(clientBots.size(), 1u) << "its own bot, and nothing made of the bot's announcement";
  EXPECT_EQ(clientBots[0]->id, 0);
  EXPECT_EQ(clientBots[0]->transform().position(), hostBot);

  // The host's bot lays a bomb (heading 5) where it stands, then dies.
  const engine::Vec2 at = hostBot;
  receive({DetonautDTO(encodeMovementInfo(MovementInfo{at, BattleDetonaut::kBombLaid, 0}),
                       GameInfo::ENEMY_INFO)});
  frame();
  engine::GameObject* bomb = scene().findWithTag("Bomb");
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->transform().position(), at);
  EXPECT_FALSE(Bomb::dangerousCells(scene()).empty()) << "a bot's bomb, on the client too";
  receive({DetonautDTO(formatInt(0), GameInfo::ENEMY_DEATH)});
  frame();
  EXPECT_TRUE(clientBots[0]->isDead());
}

}  // namespace
}  // namespace game::battletest
