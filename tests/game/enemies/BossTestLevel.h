// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The live level of the creature tests, with what the boss tests add: blast pieces placed
// by hand, the host's outgoing frames recorded, and those frames handed to the client's
// decoder the way a transport would, so a client-side boss can be checked against what
// the host's boss did.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "EnemyTestLevel.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemies/BaseBoss.h"
#include "game/enemies/BossTemplates.h"
#include "game/grid/GameMap.h"
#include "game/multiplayer/MultiplayerTcpClient.h"
#include "game/multiplayer/PayloadDecoding.h"
#include "game/multiplayer/PayloadEncoding.h"
#include "game/persistence/Session.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/DetonautDTO.h"
#include "game/streams/NetworkStateStream.h"
#include "game/streams/ServerStateStream.h"
#include "game/world/ActiveTileMap.h"

namespace game::enemytest {

class BossLevelTest : public EnemyLevelTest {
 protected:
  void TearDown() override {
    tap_.dispose();
    Session::setMode(GameModeState::SINGLEPLAYER);
    EnemyLevelTest::TearDown();
  }

  /// Builds the level like load(); the teleport bounds are its first and last cell corners.
  void arena(std::vector<std::string> rows) {
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows.front().size());
    load(std::move(rows));
    GameMap::active().min = {-10.0f, static_cast<float>(5 - (h - 1))};
    GameMap::active().max = {static_cast<float>(-10 + w - 1), 5.0f};
  }

  /// The same level built again, empty (the client's side of a host's run, say).
  void rebuild(std::vector<std::string> rows) {
    heroes.clear();
    blocks.clear();
    WayFinder::ResetSharedState();
    arena(std::move(rows));
  }

  /// From now on this device is the host, and every frame it sends is kept in `sent`.
  void beHost() {
    Session::setMode(GameModeState::SERVER_MULTIPLAYER);
    tap_ = ServerStateStream::onSend().subscribe([this](const DetonautDTO& m) { sent.push_back(m); });
  }
  void beClient() { Session::setMode(GameModeState::CLIENT_MULTIPLAYER); }

  /// A blast piece on the cell, until the test destroys it.
  engine::GameObject& blastOn(int column, int row) {
    auto& blast = scene().createObject("Explosion Middle");
    blast.tag = "Explosion";
    blast.layer = layerIndex("Explosion");
    blast.transform().setPosition(cellCentre(column, row));
    blast.addComponent<engine::BoxCollider>(engine::Vec2{1.0f, 1.0f}).isTrigger = true;
    return blast;
  }
  /// A blast that lasts `frameCount` frames, then goes.
  void blast(int column, int row, int frameCount = 3) {
    auto& b = blastOn(column, row);
    frames(frameCount);
    scene().destroy(b);
    frame();
  }

  /// The recorded frames of one kind, decoded as enemy reports.
  std::vector<MovementInfo> sentInfos(std::int32_t id) const {
    std::vector<MovementInfo> out;
    for (const DetonautDTO& m : sent)
      if (m.data.front() == frameByte(GameInfo::ENEMY_INFO))
        if (auto info = ConvertToMovementInfo(m.payload()); info && info->id == id) out.push_back(*info);
    return out;
  }
  std::vector<EnemySpawnInfo> sentAnnouncements() const {
    std::vector<EnemySpawnInfo> out;
    for (const DetonautDTO& m : sent)
      if (m.data.front() == frameByte(GameInfo::ENEMY_SPAWN))
        out.push_back(*ConvertToEnemySpawnInfo(m.payload()));
    return out;
  }
  int sentDeaths(std::int32_t id) const {
    int n = 0;
    for (const DetonautDTO& m : sent)
      if (m.data.front() == frameByte(GameInfo::ENEMY_DEATH) && ConvertToInteger(m.payload()) == id) ++n;
    return n;
  }

  /// Hands `frames` to the client's decoder as a transport would, then lets one frame
  /// deliver them on the main thread. An announced enemy is created from "Enemies
  /// Prefabs/<name>" as the client's level builder creates it.
  void deliver(const std::vector<DetonautDTO>& messages) {
    for (const DetonautDTO& m : messages) {
      const std::string_view payload = m.payload();
      const auto code = static_cast<GameInfo>(m.data.front());
      std::vector<std::uint8_t> bytes(payload.begin(), payload.end());
      MultiplayerTcpClient::checkData(bytes, static_cast<int>(bytes.size()), code);
      if (code == GameInfo::ENEMY_SPAWN) {
        const EnemySpawnInfo info = *ConvertToEnemySpawnInfo(payload);
        engine::GameObject* templ =
            engine::Resources::load(std::string(kEnemiesPrefabsFolder) + "\\" + info.name);
        ASSERT_NE(templ, nullptr) << info.name;
        auto& made = scene().instantiate(*templ, info.position + engine::Vec2{0.5f, 0.5f});
        auto* enemy = made.getComponent<BaseEnemy>();
        enemy->setId(info.id);
        enemy->setWalls(walls);
      }
    }
    frame();
  }

  std::vector<DetonautDTO> sent;

 private:
  engine::rx::Subscription tap_;
};

/// The level of one boss kind's tests, whose bosses come from their templates.
template <class Kind>
class BossKindTest : public BossLevelTest {
 protected:
  /// A boss from the template "Boss/<name>" on the cell, with the network id `bossId`.
  Kind& spawnBoss(std::string_view name, int column, int row, std::int32_t bossId = 1) {
    return spawn<Kind>(bossTemplatePath(name), column, row, bossId);
  }
  /// Every teleport lands on this cell.
  void onlyTarget(int column, int row) {
    GameMap::active().min = GameMap::active().max = cellCentre(column, row) - engine::Vec2{0.5f, 0.5f};
  }
};

inline int animInt(const engine::Component& c, const char* name) {
  return c.gameObject().getComponent<engine::Animator>()->getInteger(name);
}
inline bool animBool(const engine::Component& c, const char* name) {
  return c.gameObject().getComponent<engine::Animator>()->getBool(name);
}

}  // namespace game::enemytest
