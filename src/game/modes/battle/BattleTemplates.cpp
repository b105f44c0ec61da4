// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/battle/BattleTemplates.h"

#include <array>
#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Resources.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/TemplateKit.h"
#include "game/modes/battle/BattleArt.h"
#include "game/modes/battle/BattleBlock.h"
#include "game/modes/battle/BattleDetonaut.h"
#include "game/persistence/LayerNames.h"
#include "game/player/AnimationEnd.h"
#include "game/player/Player.h"
#include "game/player/PlayerTemplates.h"

namespace game {

namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::GameObject;

// Suit colours of the four places, for pictures that are missing (headless tests).
constexpr std::array<std::uint32_t, 4> kPlaceFlat{0xF0F0F0FFu, 0xE05A50FFu, 0x70D080FFu, 0xB088F0FFu};
// The stages' block colours, in kBattleBlockLooks order, for the same case.
constexpr std::array<std::uint32_t, 8> kBlockFlat{0xBA5C3EFFu, 0x3C9646FFu, 0xA87848FFu, 0x466E34FFu,
                                                  0x964632FFu, 0x828296FFu, 0x8C6496FFu, 0xD2AA3CFFu};
static_assert(kBlockFlat.size() == kBattleBlockLooks.size());

std::string folderOfPlace(int place) { return "DEFAULT" + std::to_string(place); }

// Bots are the same figures as the heroes, whose origin stands this far above the centre
// of the cell: the bot's sprite is lifted by as much, so its feet touch the cell's edge.
constexpr float kBotFootLift = Player::kFootOffset;
// Side of the bot's square box. In a cell of side 1 a centred bot keeps 0.1 clear of each edge,
// and so out of a blast that fills only the next cell.
constexpr float kBotBody = 0.8f;

}  // namespace

std::string battleBlockTemplatePath(std::string_view look) { return "Battle Blocks/" + std::string(look); }

void setupBattleCollisions() {
  using engine::CollisionMatrix;
  using engine::CollisionMode;
  // The bot steers by looking up cells, not by bumping into things, so solid layers are ignored.
  // The second list only raises trigger contacts, by which blasts and power-ups reach the bot
  // without pushing it.
  const int bot = layerIndex("EnemyAI");
  for (const char* other :
       {"EnemyAI", "Wall", "Block", "Bomb", "Player", "BombPass", "BlockPass", "BombAndBlockPass", "Finish"})
    CollisionMatrix::setCollision(bot, layerIndex(other), CollisionMode::Ignore);
  for (const char* other : {"Explosion", "Boost", "Enemy", "Boss"})
    CollisionMatrix::setCollision(bot, layerIndex(other), CollisionMode::TriggerOnly);
}

void registerBattleClips() {
  // Players 3 and 4 wear the hero's clips in their own folders.
  for (std::size_t i = 0; i < kBattleHeroFolders.size(); ++i)
    registerHeroClips(std::string(kBattleHeroFolders[i]), kPlaceFlat[i + 2]);

  struct BotClip {
    const char* name;
    const char* sprite;
    float rate;
    bool loop;
    int frames;
  };
  constexpr std::array<BotClip, 4> kBotClips{{{"Front", "Walk/Down", 8.0f, true, 4},
                                              {"Back", "Walk/Up", 8.0f, true, 4},
                                              {"Side", "Walk/Right", 8.0f, true, 4},
                                              {"Death", "Death", 8.0f, false, 7}}};
  // Each place gets a set of its own: "Bots/3/Front" takes its 4 frames from
  // "Sprites/Players/DEFAULT3/Walk/Down", with place 3's flat colour for a missing picture.
  for (int place = 1; place <= 4; ++place)
    for (const BotClip& bc : kBotClips)
      kit::registerClip(
          "Bots/" + std::to_string(place) + "/" + bc.name, bc.name,
          kit::frames("Sprites/Players/" + folderOfPlace(place) + "/" + bc.sprite,
                      kit::flatSquare(kPlaceFlat[static_cast<std::size_t>(place - 1)], 16, 24), bc.frames),
          bc.rate, bc.loop);

  auto bot = std::make_shared<AnimatorController>("Battle Bot");
  for (const char* p : {"isFront", "isBack", "isSide", "isDeath"}) bot->addBool(p);
  // The bots share this one controller. Place 2's clips are only its base set; a bot shows those
  // of its own player number.
  bot->addState("Front", AnimationClip::load("Bots/2/Front"));
  bot->addState("Back", AnimationClip::load("Bots/2/Back"));
  bot->addState("Side", AnimationClip::load("Bots/2/Side"));
  // A dead bot is removed once its death has played.
  bot->addState("Death", AnimationClip::load("Bots/2/Death")).addHook(AnimationEnd::shared());
  bot->setDefaultState("Front");
  // The conditions rank the states Death, Side, Back, Front: each one requires the flags of those
  // before it to be false, so just one transition fits at a time. With isSide and isBack both set,
  // Side wins; with no flag set, the bot faces front.
  bot->addAnyStateTransition("Death").whenTrue("isDeath");
  bot->addAnyStateTransition("Side").whenFalse("isDeath").whenTrue("isSide");
  bot->addAnyStateTransition("Back").whenFalse("isDeath").whenFalse("isSide").whenTrue("isBack");
  bot->addAnyStateTransition("Front").whenFalse("isDeath").whenFalse("isSide").whenFalse("isBack");
  kit::registerController("Controllers/Battle Bot", bot);

  for (std::size_t i = 0; i < kBattleBlockLooks.size(); ++i) {
    const std::string look(kBattleBlockLooks[i]);
    const std::string art = "Sprites/Blocks/" + look;
    // Clips live under "Battle Block/", while the templates' own paths begin with "Battle
    // Blocks/".
    const std::string path = "Battle Block/" + look + "/";
    kit::registerClip(path + "Idle", "Idle", kit::frames(art + "/Idle", kBlockFlat[i], 1), 1.0f, true);
    // The mask lowers the last byte, the alpha, from FF to 80: 0x9C6A38FF becomes 0x9C6A3880,
    // about half transparent. Six frames at 12 a second make the break last half a second.
    kit::registerClip(path + "Break", "Break", kit::frames(art + "/Break", kBlockFlat[i] & 0xFFFFFF80u, 6),
                      12.0f, false);
    auto c = std::make_shared<AnimatorController>("Battle Block " + look);
    c->addBool("isDestroyed");
    c->addState("Idle", AnimationClip::load(path + "Idle"));
    // The end-of-animation hook releases the hidden power-up, or removes the broken block.
    c->addState("Break", AnimationClip::load(path + "Break")).addHook(AnimationEnd::shared());
    c->setDefaultState("Idle");
    // No transition leads back, so a block that has begun to break runs to its end.
    c->addTransition("Idle", "Break").whenTrue("isDestroyed");
    kit::registerController("Controllers/Battle Block/" + look, c);
  }
}

engine::GameObject& makeBattleBotTemplate() {
  kit::ActorDef def;
  def.path = std::string(kBattleBotTemplate);
  def.name = "BattleDetonaut";
  def.tag = "EnemyAI";
  def.layer = layerIndex("EnemyAI");
  def.body = engine::BodyType::Kinematic;
  def.box = {kBotBody, kBotBody};
  def.controller = "Controllers/Battle Bot";
  GameObject& root = kit::createActor(def);
  if (auto* sprite = root.getComponent<engine::SpriteRenderer>()) sprite->offset = {0.0f, kBotFootLift};
  auto& bot = root.addComponent<BattleDetonaut>();
  // What a hero starts a battle with (the fresh battle record): one bomb, reach two. Its
  // pace is a little below a hero's four cells a second.
  bot.speed = 3.5f;
  bot.whatToCollide = kit::maskOf({"Wall", "Block", "Bomb"});
  bot.bomb = engine::Resources::load(std::string(kBombTemplate));
  bot.numberOfBombs = 1;
  bot.explosionRange = 2;
  return root;
}

engine::GameObject& makeBattleBlockTemplate(std::string_view look) {
  // A solid full cell, like the campaign's blocks: blasts in the next cells touch it.
  kit::ActorDef def;
  def.path = battleBlockTemplatePath(look);
  def.name = "Destructible Block";
  def.tag = "Destructible Block";
  def.layer = layerIndex("Block");
  def.trigger = false;
  def.controller = "Controllers/Battle Block/" + std::string(look);
  GameObject& root = kit::createActor(def);
  root.addComponent<BattleBlock>();
  return root;
}

void registerBattleContent() {
  registerBattleArt();
  setupBattleCollisions();
  registerBattleClips();
  makeBattleBotTemplate();
  for (std::string_view look : kBattleBlockLooks) makeBattleBlockTemplate(look);
}

}  // namespace game
