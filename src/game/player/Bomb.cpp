// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/player/Bomb.h"

#include <algorithm>
#include <array>

#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tilemap/Tilemap.h"
#include "game/content/sound/AudioController.h"
#include "game/grid/GameMap.h"
#include "game/persistence/LayerNames.h"
#include "game/persistence/Session.h"
#include "game/player/SceneLinks.h"
#include "game/streams/GameEventStream.h"
#include "game/streams/GameStateStream.h"

namespace game {

namespace {

// Unit steps of the four arms, in Directions order UP, RIGHT, DOWN, LEFT.
constexpr std::array<engine::Vec2, 4> kArm = {engine::Vec2{0, 1}, engine::Vec2{1, 0}, engine::Vec2{0, -1},
                                              engine::Vec2{-1, 0}};
// Rotations of the middle and the end piece per arm: the middle picture points left when
// unrotated, the end picture right.
constexpr std::array<float, 4> kMiddleRotation = {-90.0f, 180.0f, 90.0f, 0.0f};
constexpr std::array<float, 4> kEndRotation = {90.0f, 0.0f, -90.0f, 180.0f};

// The solid part of a bomb blocks heroes only once every hero has stepped off it, so the
// planter is never pushed out of its own cell.
constexpr const char* kSolidChild = "Solid";

std::uint32_t walkerLayers() {
  std::uint32_t mask = 0;
  for (const char* name : {"Player", "BombPass", "BlockPass", "BombAndBlockPass", "EnemyAI"})
    if (int i = layerIndex(name); i >= 0) mask |= 1u << i;
  return mask;
}

}  // namespace

bool Bomb::hasExploded() const { return gameObject().tag == "Explosion"; }

std::int32_t Bomb::ownerOf(const engine::GameObject& blast) {
  if (auto* b = blast.getComponent<Bomb>()) return b->owner;
  if (engine::GameObject* parent = blast.parent())
    if (auto* b = parent->getComponent<Bomb>()) return b->owner;
  return 0;
}

bool Bomb::sceneIsLive() const { return scene() && scene() == &engine::SceneManager::activeScene(); }

void Bomb::takeComponents() {
  animator = gameObject().getComponent<engine::Animator>();
  boxCollider = gameObject().getComponent<engine::BoxCollider>();
  rgb = gameObject().getComponent<engine::Body>();
}

void Bomb::start() {
  takeComponents();
  if (isControlBomb && animator) animator->play("Remote");
  // Only '+' is kept: blocks never share a cell with a bomb, and a cell another bomb
  // still marks is free once that one has gone.
  cellUnderBomb = GameMap::cellAt(transform().position()) == u'+' ? u'+' : u'.';
  GameMap::UpdateMap(transform().position(), u'*');
  if (Session::mode() != GameModeState::CLIENT_MULTIPLAYER) GameEventStream::setMapChangedStream();
  *gameplaySub = GameStateStream::getStream()
                     .filter([](const GameState& s) { return s == GameState::GAMEPLAY; })
                     .subscribe([this](const GameState&) { isGameplay = true; });
  *pauseSub = GameStateStream::getStream()
                  .filter([](const GameState& s) { return s == GameState::PAUSE; })
                  .subscribe([this](const GameState&) { isGameplay = false; });
}

void Bomb::update() {
  if (!isGameplay) return;
  bombTimer += engine::Time::deltaTime();
  const bool exploding = animator ? animator->getBool("isExplode") : hasExploded();
  if (bombTimer > timeToExplode && !exploding && !isControlBomb) BombExplosion();
}

void Bomb::fixedUpdate() {
  if (hasExploded() || !scene()) return;
  engine::GameObject* solid = gameObject().findChild(kSolidChild);
  auto* box = solid ? solid->getComponent<engine::BoxCollider>() : nullptr;
  if (!box || box->enabled()) return;
  const engine::Vec2 centre = solid->transform().transformPoint(box->offset());
  auto& world = engine::PhysicsWorld::of(*scene());
  if (!world.overlapBox(centre, box->worldSize(), solid->transform().rotation(), walkerLayers(), false))
    box->setEnabled(true);
}

void Bomb::BombExplosion() {
  takeComponents();
  if (!walls && scene()) {
    if (engine::GameObject* grid = scene()->findWithTag("Grid"))
      if (engine::GameObject* w = grid->findChild("Walls")) walls = w->getComponent<engine::Tilemap>();
  }
  if (animator) animator->setBool("isExplode", true);
  gameObject().tag = "Explosion";
  DestroyChildren();
  checkExplosionRange();
  createExplosion();
  synchronizeAnimations();
  AudioController::PlayBombExplosion2();
  const engine::Vec2 p = transform().position();
  engine::Trace::event("bomb_exploded", {{"x", p.x}, {"y", p.y}, {"range", explosionRange}});
}

void Bomb::checkExplosionRange() {
  if (!scene()) return;
  const engine::Vec2 cell = boxCollider ? boxCollider->worldSize() : engine::Vec2{1.0f, 1.0f};
  const engine::Vec2 velocity = rgb ? rgb->velocity() : engine::Vec2{};
  const engine::Vec2 origin = transform().position();
  auto& world = engine::PhysicsWorld::of(*scene());
  for (std::size_t d = 0; d < kArm.size(); ++d) {
    for (std::int32_t i = 1; i <= explosionRange; ++i) {
      const engine::Vec2 probe =
          origin + engine::Vec2{kArm[d].x * cell.x, kArm[d].y * cell.y} * static_cast<float>(i);
      hit = world.boxCast(probe, cell * 0.5f, transform().rotation(), velocity, 0.1f, whatIsDestructible);
      auto* w = walls.get();
      if ((w && w->hasTile(w->worldToCell(probe))) || hit) break;
      explosionRangeDirections[d] = std::max(explosionRangeDirections[d], i);
    }
  }
}

void Bomb::createExplosion() {
  if (explosionRange < 1 || !scene()) return;
  const engine::Vec2 origin = transform().position();
  for (std::int32_t i = 1; i <= explosionRange; ++i) {
    for (std::size_t d = 0; d < kArm.size(); ++d) {
      if (explosionRangeDirections[d] < i) continue;
      const bool end = i == explosionRange;
      engine::GameObject* piece = end ? endOfExplosion.get() : partOfExplosion.get();
      if (!piece) continue;
      const float rotation = end ? kEndRotation[d] : kMiddleRotation[d];
      scene()->instantiate(*piece, origin + kArm[d] * static_cast<float>(i), rotation, &gameObject());
    }
  }
}

void Bomb::DestroyChildren() {
  if (!scene()) return;
  for (auto& child : std::vector(gameObject().children())) scene()->destroy(*child);
}

void Bomb::synchronizeAnimations() {
  childAnimator.clear();
  for (auto& child : gameObject().children()) {
    if (child->isDestroyed()) continue;
    for (auto* a : child->getComponentsInChildren<engine::Animator>()) childAnimator.push_back(a);
  }
  for (auto* a : childAnimator) a->play("Explosion", 0.0f);
  if (animator) animator->play("Explosion", 0.0f);
}

void Bomb::onTriggerStay(engine::Collider& other) {
  if (destroy) return;
  const bool exploding = animator ? animator->getBool("isExplode") : hasExploded();
  if (exploding) return;
  engine::GameObject& o = other.gameObject();
  // "Fire" names the fireballs; the fire power-up ("Fire Boost") lying beside a bomb sets
  // nothing off.
  const bool fireball = o.name.find("Fire") != std::string::npos && o.tag != "Boost";
  if (o.tag != "Explosion" && !fireball) return;
  const engine::Vec2 mine = transform().position();
  const engine::Vec2 theirs = o.transform().position();
  // Same column or row only: a diagonal neighbour touches at a corner and must not go off.
  if (theirs.x != mine.x && theirs.y != mine.y) return;
  destroy = true;
  startSequence(chainReaction());
}

engine::Sequence Bomb::chainReaction() {
  co_await engine::waitSeconds(kChainDelay);
  if (!hasExploded()) BombExplosion();
}

void Bomb::CheckBattleMode() {
  takeComponents();
  if (!scene() || scene()->name().find("Battle") == std::string::npos) return;
  isBattleStage = true;
  checkExplosionRange();
  SetDangerousPos();
}

std::vector<engine::Vec2>& Bomb::dangerousCells(engine::Scene& scene) {
  return scene.service<Danger>().cells;
}

void Bomb::SetDangerousPos() {
  if (!scene()) return;
  auto& danger = dangerousCells(*scene());
  const engine::Vec2 origin = transform().position();
  dangerRun_->assign(1, origin);
  for (std::int32_t i = 1; i <= explosionRange; ++i) {
    for (std::size_t d = 0; d < kArm.size(); ++d) {
      if (explosionRangeDirections[d] < i) continue;
      dangerRun_->push_back(origin + kArm[d] * static_cast<float>(i));
    }
  }
  danger.insert(danger.end(), dangerRun_->begin(), dangerRun_->end());
  createdExplosions = static_cast<std::int32_t>(dangerRun_->size());
  explosionRangeDirections.fill(0);
}

void Bomb::destroyButtons() {
  if (!scene() || scene()->name() != "MenuGame") return;
  links::destroyMenuButtons(scene()->findWithTag("MainMenu"));
}

void Bomb::onDestroy() {
  gameplaySub->dispose();
  pauseSub->dispose();
  const engine::Vec2 p = transform().position();
  if (isBattleStage && scene()) {
    // Its own run, not merely as many entries from the first one equal to its cell: that
    // first one may belong to an earlier bomb whose arm reaches this cell, and removing
    // from there would take that bomb's cells and leave some of ours behind for good.
    auto& danger = dangerousCells(*scene());
    auto run = std::search(danger.begin(), danger.end(), dangerRun_->begin(), dangerRun_->end());
    if (run != danger.end() && !dangerRun_->empty())
      danger.erase(run, run + static_cast<std::ptrdiff_t>(dangerRun_->size()));
  }
  GameMap::UpdateMap(p, cellUnderBomb);
  // While the scene itself unloads nobody is left to recompute paths.
  if (sceneIsLive() && Session::mode() != GameModeState::CLIENT_MULTIPLAYER)
    GameEventStream::setMapChangedStream();
}

}  // namespace game
