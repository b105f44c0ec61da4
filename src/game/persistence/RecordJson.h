// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stored records' fields, one list per record: the JSON member of each field, in the
// order the fields are declared (records stay readable by every build that wrote them), and
// the range play can use of it (RecordLimits.h). The writer, the strict reader and the
// store's member-by-member reader (Save) all go by these lists (RecordFields.h).
#include <tuple>

#include "engine/store/Json.h"
#include "game/persistence/BotLevel.h"
#include "game/persistence/ControllerType.h"
#include "game/persistence/DetonautSkins.h"
#include "game/persistence/Difficulty.h"
#include "game/persistence/LayerNames.h"
#include "game/persistence/OptionsSave.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/RecordFields.h"
#include "game/persistence/RecordLimits.h"
#include "game/persistence/ShopSave.h"

namespace game {

// The keys and pad buttons of every place, read member by member by ControlBindingsReader.
DETONAUT_RECORD(PlaceKeys, up, down, left, right, bomb, fire, pause)
DETONAUT_RECORD(PadButtons, up, down, left, right, bomb, fire, pause)
DETONAUT_RECORD(ControlBindings, hero, battle, pads)

namespace record {

using L = RecordLimits;

/// A hero's record ("single/player1", ...). A record without `playedLevel` is no record.
inline constexpr auto kPlayerDataFields = std::make_tuple(
    field("points", &PlayerData::points, Whole{0, L::kMaxPoints}),
    field("bestPoints", &PlayerData::bestPoints, Whole{0, L::kMaxPoints}),
    field("numberOfBombs", &PlayerData::numberOfBombs, Whole{L::kMinBombs, L::kMaxBombs}),
    field("speed", &PlayerData::speed, Real{L::kMinSpeed, L::kMaxSpeed}),
    field("explosionRange", &PlayerData::explosionRange, Whole{L::kMinExplosionRange, L::kMaxExplosionRange}),
    field("life", &PlayerData::life, Whole{0, L::kMaxLives}),
    field("isBombControl", &PlayerData::isBombControl, Flag{}),
    field("layer", &PlayerData::layer, OneOf{isHeroLayerIndex, "hero layer", "\"Player\""}),
    field("playedLevel", &PlayerData::playedLevel, CampaignLevel{"Stage 1-1"}),
    field("passedLevels", &PlayerData::passedLevels, Text{}),
    field("difficulty", &PlayerData::difficulty, OneOf{isDifficulty, "difficulty", "Normal"}),
    field("playerNumber", &PlayerData::playerNumber, Whole{0, L::kMaxPlayerNumber}),
    field("detonautSkin", &PlayerData::detonautSkin, OneOf{isDetonautSkin, "skin", "DEFAULT"}),
    field("secondsPlayed", &PlayerData::secondsPlayed, Whole{0, L::kMaxSecondsPlayed}));

/// The options, under "SAVE".
inline constexpr auto kOptionsSaveFields = std::make_tuple(
    field("controllerType", &OptionsSave::controllerType,
          OneOf{isControllerType, "controller type", "JOYSTICK"}),
    field("isDynamic", &OptionsSave::isDynamic, Flag{}),
    field("upBtn", &OptionsSave::upBtn, Place{L::kMaxControlOffset}),
    field("downBtn", &OptionsSave::downBtn, Place{L::kMaxControlOffset}),
    field("leftBtn", &OptionsSave::leftBtn, Place{L::kMaxControlOffset}),
    field("rightBtn", &OptionsSave::rightBtn, Place{L::kMaxControlOffset}),
    // "joystic" is the key stored records carry for the joystick's place: it stays.
    field("joystic", &OptionsSave::joystick, Place{L::kMaxControlOffset}),
    field("bomb", &OptionsSave::bomb, Place{L::kMaxControlOffset}),
    field("fire", &OptionsSave::fire, Place{L::kMaxControlOffset}),
    field("musicVolume", &OptionsSave::musicVolume,
          Stepped{OptionsSave::kVolumeStep, OptionsSave::kMaxVolume}),
    field("effectsVolume", &OptionsSave::effectsVolume,
          Stepped{OptionsSave::kVolumeStep, OptionsSave::kMaxVolume}),
    field("muted", &OptionsSave::muted, Flag{}), field("bindings", &OptionsSave::bindings, Bindings{}),
    field("botLevel", &OptionsSave::botLevel, OneOf{isBotLevel, "bot level", "Normal"}));

/// Coins, skins and upgrades, under "SHOP".
inline constexpr auto kShopSaveFields =
    std::make_tuple(field("coins", &ShopSave::coins, Whole{0, L::kMaxCoins}),
                    field("detonautSkin", &ShopSave::detonautSkin, OneOf{isDetonautSkin, "skin", "DEFAULT"}),
                    field("boughtSkins", &ShopSave::boughtSkins, Flags{}),
                    field("boughtBombControl", &ShopSave::boughtBombControl, Flag{}),
                    field("boughtBombPass", &ShopSave::boughtBombPass, Flag{}),
                    field("boughtBlockPass", &ShopSave::boughtBlockPass, Flag{}));

}  // namespace record

// The records' JSON form (engine/store/Json.h finds these by the record's type).
inline void detonautRecordWrite(engine::store::OrderedJson& json, const PlayerData& r) {
  record::write(json, r, record::kPlayerDataFields);
}
inline bool detonautRecordRead(const engine::store::OrderedJson& json, PlayerData& r) {
  return record::readWhole(json, r, record::kPlayerDataFields);
}
inline void detonautRecordWrite(engine::store::OrderedJson& json, const OptionsSave& r) {
  record::write(json, r, record::kOptionsSaveFields);
}
inline bool detonautRecordRead(const engine::store::OrderedJson& json, OptionsSave& r) {
  return record::readWhole(json, r, record::kOptionsSaveFields);
}
inline void detonautRecordWrite(engine::store::OrderedJson& json, const ShopSave& r) {
  record::write(json, r, record::kShopSaveFields);
}
inline bool detonautRecordRead(const engine::store::OrderedJson& json, ShopSave& r) {
  return record::readWhole(json, r, record::kShopSaveFields);
}

}  // namespace game
