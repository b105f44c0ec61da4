// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/persistence/Save.h"

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/FieldReader.h"
#include "engine/store/Preferences.h"
#include "game/persistence/LayerNames.h"
#include "game/persistence/RecordJson.h"
#include "game/persistence/SaveHealth.h"
#include "game/persistence/SaveKeys.h"
#include "game/persistence/Session.h"
#include "game/persistence/StoreMemory.h"
#include "game/persistence/Upgrades.h"

namespace game {

namespace {

engine::store::Preferences& store() { return engine::store::Preferences::instance(); }

void report(const std::string& line);

// What this run knows of each record: the text last read or written. When the store cannot
// be read for a moment, play goes on from it instead of from defaults.
std::map<std::string, std::string>& known() { return Session::get().store().known; }

// Records that could not be read and of which this run knows nothing, with why: whatever
// is stored under them now was made without them, so it must not replace them.
std::map<std::string, std::string>& unread() { return Session::get().store().unread; }

// The text stored under `key` ("" when none), or what this run last knew of it when the
// store cannot be read. Nothing when neither is there.
std::optional<std::string> readStored(const std::string& key) {
  engine::store::StoreRead found = store().read(key);
  if (found.status != engine::store::StoreRead::Status::Failed) {
    SaveHealth::readWorked();
    unread().erase(key);
    return known()[key] = std::move(found.value);
  }
  const std::string cause = engine::store::describe(found.problem);
  SaveHealth::readFailed(cause);
  if (const auto it = known().find(key); it != known().end()) return it->second;
  unread().emplace(key, cause);
  return std::nullopt;
}

bool write(const std::string& key, const std::string& text) {
  if (const auto held = unread().find(key); held != unread().end()) {
    // Only when there is nothing to lose: a record that is there was never read.
    if (store().read(key).status != engine::store::StoreRead::Status::Missing) {
      report("stored record \"" + key + "\" was not replaced: it could not be read (" + held->second + ")");
      SaveHealth::writeFailed(held->second);
      return false;
    }
    unread().erase(held);
  }
  const bool written = store().setString(key, text);
  store().save();
  if (!written) {
    SaveHealth::writeFailed(engine::store::describe(store().lastWriteProblem()));
    return false;
  }
  known()[key] = text;
  SaveHealth::writeWorked();
  return true;
}

void report(const std::string& line) { engine::log::warning(line); }

// Keeps `text` aside under "<key>.unreadable", or "<key>.unreadable.2", ".3", ... when
// earlier copies are there, so a second damaged copy never overwrites the first. Returns
// the key it went to, or nothing when the same text is already kept (a record read again
// before it was replaced) or no free key is left.
std::optional<std::string> keepAside(const std::string& key, const std::string& text) {
  constexpr int kMaxCopies = 100;
  for (int n = 1; n <= kMaxCopies; ++n) {
    const std::string asideKey = key + ".unreadable" + (n == 1 ? std::string() : "." + std::to_string(n));
    if (!store().hasKey(asideKey)) {
      write(asideKey, text);
      return asideKey;
    }
    if (store().getString(asideKey, "") == text) return std::nullopt;
  }
  return std::nullopt;
}

std::string joined(const std::vector<std::string>& notes) {
  std::string out;
  for (const std::string& n : notes) out += (out.empty() ? "" : "; ") + n;
  return out;
}

// A record that reads, but with values play cannot use: the original text goes aside and
// the player hears once what was changed.
void reportRepaired(const std::string& key, const std::string& text, const std::vector<std::string>& notes) {
  const auto aside = keepAside(key, text);
  if (!aside) return;
  report("stored record \"" + key + "\" had values play cannot use (" + joined(notes) +
         "); the original was kept as \"" + *aside + "\"");
}

// A player record, member by member (see FieldReader). Nothing when the text is not JSON,
// not an object, or names no level to continue from: such a record cannot be told apart
// from noise and is replaced whole. Every record read here continues the campaign, so its
// level must be one of the campaign's.
std::optional<PlayerData> parsePlayerData(const std::string& text, std::vector<std::string>& notes) {
  const auto json = engine::store::OrderedJson::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  const auto level = json.find("playedLevel");
  if (level == json.end() || !level->is_string() || level->get_ref<const std::string&>().empty())
    return std::nullopt;

  PlayerData d = Save::campaignDefaults();
  engine::store::FieldReader r(json);
  record::readEach(r, json, d, record::kPlayerDataFields);
  notes = r.notes();
  return d;
}

std::optional<engine::store::OrderedJson> parseObject(const std::string& text) {
  auto json = engine::store::OrderedJson::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  return json;
}

ShopSave parseShopSave(const engine::store::OrderedJson& json, std::vector<std::string>& notes) {
  ShopSave save;
  engine::store::FieldReader r(json);
  record::readEach(r, json, save, record::kShopSaveFields);
  // The default skin is every player's, and the skin in use was bought (a damaged list
  // must not take it away).
  const auto slot = [](DetonautSkins s) { return static_cast<std::size_t>(s); };
  if (!save.boughtSkins[slot(DetonautSkins::DEFAULT)]) {
    r.note("boughtSkins: the default skin is always owned");
    save.boughtSkins[slot(DetonautSkins::DEFAULT)] = true;
  }
  if (!save.boughtSkins[slot(save.detonautSkin)]) {
    r.note("boughtSkins: the skin in use is owned");
    save.boughtSkins[slot(save.detonautSkin)] = true;
  }
  notes = r.notes();
  return save;
}

OptionsSave parseOptionsSave(const engine::store::OrderedJson& json, std::vector<std::string>& notes) {
  OptionsSave options;
  engine::store::FieldReader r(json);
  record::readEach(r, json, options, record::kOptionsSaveFields);
  notes = r.notes();
  return options;
}

// Stores from before the shop record kept its upgrades: an upgrade was bought when each of
// the seven upgraded records has it (when the shop showed it "Active"). The records are
// read as stored: neither raised by the shop nor created when missing.
void inferUpgrades(ShopSave& shop) {
  bool all[3] = {true, true, true};
  constexpr Upgrades::Kind kinds[3] = {Upgrades::Kind::BombControl, Upgrades::Kind::BombPass,
                                       Upgrades::Kind::BlockPass};
  for (std::string_view key : SaveKeys::UPGRADED) {
    const std::string text = readStored(std::string(key)).value_or("");
    std::vector<std::string> ignored;
    const auto record = text.empty() ? std::nullopt : parsePlayerData(text, ignored);
    for (int k = 0; k < 3; ++k) all[k] = all[k] && record && Upgrades::has(*record, kinds[k]);
  }
  shop.boughtBombControl = all[0];
  shop.boughtBombPass = all[1];
  shop.boughtBlockPass = all[2];
}

// The shop and options records are read the same way: an unreadable text is kept aside and
// the defaults are used (not stored: the next store by a caller replaces it); a readable one
// is taken member by member, with the original kept aside when something had to change.
// `unreadable` is set when the store could not be read and the run knew nothing of it.
template <class Record, class Parse>
Record readOtherRecord(std::string_view key, Parse parse, bool* unreadable = nullptr) {
  const std::string name(key);
  const std::optional<std::string> stored = readStored(name);
  if (unreadable) *unreadable = !stored;
  if (!stored || stored->empty()) return Record{};
  const std::string& text = *stored;
  const auto json = parseObject(text);
  if (!json) {
    if (const auto aside = keepAside(name, text))
      report("stored record \"" + name + "\" could not be read; it was kept as \"" + *aside +
             "\" and the defaults are used");
    return Record{};
  }
  std::vector<std::string> notes;
  Record record = parse(*json, notes);
  if (!notes.empty()) reportRepaired(name, text, notes);
  return record;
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

  const std::optional<std::string> stored = readStored(key);
  // What was bought in the shop stays, whatever this record has been through.
  const auto raised = [&key](PlayerData record) {
    if (Upgrades::isUpgradedKey(key)) Upgrades::raise(record, getShopSave());
    return record;
  };
  // Unreadable for now and unknown to this run: play goes on from the defaults, which are
  // not stored over the record.
  if (!stored) return raised(campaignDefaults());
  const std::string& text = *stored;
  if (text.empty()) return raised(setToDefault(key));
  std::vector<std::string> notes;
  // Every record but a battle one (handled above) continues the campaign from its level.
  std::optional<PlayerData> data = parsePlayerData(text, notes);
  if (!data) {
    // A record that was written but cannot be used: keep it for the player (or a bug
    // report) instead of losing the progress it may hold.
    if (const auto aside = keepAside(key, text))
      report("stored record \"" + key + "\" could not be read; it was kept as \"" + *aside +
             "\" and replaced by the defaults");
    return raised(setToDefault(key));
  }
  if (!notes.empty()) {
    reportRepaired(key, text, notes);
    setSave(key, *data);
  }
  return raised(*data);
}

bool Save::setSave(const std::string& key, const std::optional<PlayerData>& record) {
  return write(key, record ? engine::store::toJson(*record) : std::string());
}

OptionsSave Save::getOptionsSave() {
  return readOtherRecord<OptionsSave>(SaveKeys::OPTIONS, parseOptionsSave);
}

bool Save::setOptionsSave(const OptionsSave& options) {
  const bool written = write(std::string(SaveKeys::OPTIONS), engine::store::toJson(options));
  Session::get().store().optionsStored.publish(options);
  return written;
}

engine::rx::Observable<OptionsSave> Save::changeOptionsSave() {
  return Session::get().store().optionsStored.asObservable();
}

ShopSave Save::getShopSave() {
  bool readable = false;
  bool knowsUpgrades = false;
  bool unreadable = false;
  ShopSave shop = readOtherRecord<ShopSave>(
      SaveKeys::SHOP,
      [&](const engine::store::OrderedJson& json, std::vector<std::string>& notes) {
        readable = true;
        knowsUpgrades = json.contains("boughtBombControl") || json.contains("boughtBombPass") ||
                        json.contains("boughtBlockPass");
        return parseShopSave(json, notes);
      },
      &unreadable);
  // A store that cannot be read now would only keep the player waiting for each record.
  if (knowsUpgrades || unreadable) return shop;
  // Written before the shop kept what was bought: work it out from the player records, once.
  // A shop record that could be read gets the answer stored; so does a missing one that
  // turns out to own something (a fresh install stores nothing).
  inferUpgrades(shop);
  const bool ownsSomething = shop.boughtBombControl || shop.boughtBombPass || shop.boughtBlockPass;
  const bool missing = !store().hasKey(std::string(SaveKeys::SHOP));
  if (readable || (missing && ownsSomething)) setShopSave(shop);
  return shop;
}

bool Save::setShopSave(const ShopSave& save) {
  return write(std::string(SaveKeys::SHOP), engine::store::toJson(save));
}

}  // namespace game
