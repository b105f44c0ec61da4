#include "game/persistence/Save.h"

#include <iostream>
#include <memory>

#include "engine/rx/EventStream.h"
#include "engine/store/Preferences.h"
#include "game/persistence/LayerNames.h"
#include "game/persistence/RecordJson.h"
#include "game/persistence/SaveKeys.h"

namespace game {

namespace {

std::unique_ptr<engine::rx::EventStream<OptionsSave>>& optionsStream() {
  static auto stream = std::make_unique<engine::rx::EventStream<OptionsSave>>();
  return stream;
}

engine::store::Preferences& store() { return engine::store::Preferences::instance(); }

bool write(const std::string& key, const std::string& text) {
  const bool written = store().setString(key, text);
  store().save();
  return written;
}

// Enumerations read from disk may hold any integer; values no build ever wrote are taken
// as the default so that no lookup by skin or controller can go out of range.
void sanitize(PlayerData& data) {
  if (!isDetonautSkin(static_cast<std::int32_t>(data.detonautSkin)))
    data.detonautSkin = DetonautSkins::DEFAULT;
  if (data.layer < 0 || data.layer >= kLayerCount) data.layer = layerIndex("Player");
}

void sanitize(ShopSave& save) {
  if (!isDetonautSkin(static_cast<std::int32_t>(save.detonautSkin)))
    save.detonautSkin = DetonautSkins::DEFAULT;
}

void sanitize(OptionsSave& options) {
  if (!isControllerType(static_cast<std::int32_t>(options.controllerType))) {
    options.controllerType = ControllerType::JOYSTIC;
  }
}

}  // namespace

PlayerData Save::campaignDefaults() {
  PlayerData data;
  data.points = 0;
  data.bestPoints = 0;
  data.numberOfBombs = 1;
  data.speed = 3.0f;
  data.explosionRange = 1;
  data.life = 3;
  data.isBombControl = false;
  data.layer = layerIndex("Player");
  data.playedLevel = "Stage 1-1";
  data.passedLevels = "";
  data.difficulty = 0;
  data.playerNumber = 0;
  data.detonautSkin = DetonautSkins::DEFAULT;
  return data;
}

PlayerData Save::battleDefaults() {
  PlayerData data = campaignDefaults();
  data.speed = 4.0f;
  data.explosionRange = 2;
  data.life = 1;
  data.playedLevel = "Battle";
  return data;
}

PlayerData Save::setToDefault(const std::string& key) {
  PlayerData data = campaignDefaults();
  setSave(key, data);
  return data;
}

PlayerData Save::setToDefaultKeepingBest(const std::string& key) {
  const PlayerData stored = getSave(key);
  PlayerData data = campaignDefaults();
  data.points = stored.points;
  data.bestPoints = stored.bestPoints;
  setSave(key, data);
  return data;
}

PlayerData Save::setToBattle(const std::string& key) {
  PlayerData data = battleDefaults();
  setSave(key, data);
  return data;
}

PlayerData Save::getSave(const std::string& key) {
  if (key.find(SaveKeys::BATTLE) != std::string::npos) return setToBattle(key);

  const std::string text = store().getString(key, "");
  std::optional<PlayerData> data = text.empty() ? std::nullopt : engine::store::fromJson<PlayerData>(text);
  if (data && !data->playedLevel.empty()) {
    sanitize(*data);
    return *data;
  }
  if (!text.empty()) {
    // A record that was written but cannot be used: keep it for the player (or a bug
    // report) instead of losing the progress it may hold.
    const std::string asideKey = key + ".unreadable";
    write(asideKey, text);
    std::cerr << "Stored record \"" << key << "\" could not be read; it was kept as \"" << asideKey
              << "\" and replaced by the defaults\n";
  }
  return setToDefault(key);
}

bool Save::setSave(const std::string& key, const std::optional<PlayerData>& record) {
  return write(key, record ? engine::store::toJson(*record) : std::string());
}

OptionsSave Save::getOptionsSave() {
  const std::string text = store().getString(std::string(SaveKeys::OPTIONS), "");
  auto options = text.empty() ? std::nullopt : engine::store::fromJson<OptionsSave>(text);
  if (!options) return OptionsSave{};
  sanitize(*options);
  return *options;
}

bool Save::setOptionsSave(const OptionsSave& options) {
  const bool written = write(std::string(SaveKeys::OPTIONS), engine::store::toJson(options));
  optionsStream()->publish(options);
  return written;
}

engine::rx::Observable<OptionsSave> Save::changeOptionsSave() { return optionsStream()->asObservable(); }

ShopSave Save::getShopSave() {
  const std::string text = store().getString(std::string(SaveKeys::SHOP), "");
  auto save = text.empty() ? std::nullopt : engine::store::fromJson<ShopSave>(text);
  if (!save) return ShopSave{};
  sanitize(*save);
  return *save;
}

bool Save::setShopSave(const ShopSave& save) {
  return write(std::string(SaveKeys::SHOP), engine::store::toJson(save));
}

void Save::resetForTests() { optionsStream() = std::make_unique<engine::rx::EventStream<OptionsSave>>(); }

}  // namespace game
