// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/persistence/DataStore.h"

#include <cctype>

namespace game {

// The table is built on the first call and lives until the program ends, so the references handed
// out by getPassword stay valid. Position is meaning here: moving an entry changes the level its
// password opens.
const std::array<std::string, DataStore::kLevelCount>& DataStore::levelPasswords() {
  static const std::array<std::string, kLevelCount> passwords{
      "GIGYT", "CICER", "KINAB", "LULEV", "CEBYN", "BYGUL", "RUSAD", "COPAM",  //
      "HUNYK", "KOGUW", "XUZUK", "LANOV", "GISAT", "RIZAF", "JYTIM", "POHOJ",  //
      "PALOM", "TAKOP", "GATUJ", "PYBIF", "TITAZ", "GUPOB", "TEDAW", "CILIC",  //
      "SOFET", "NOSOS", "GEVET", "RONYD", "NYHOK", "JOFYG", "DOJOK", "FARER",  //
      "GUXAF", "HEHYJ", "ZUBEJ", "MOWIJ", "WYTAR", "DUTYW", "NIZUW", "WIXIF",  //
      "WOTES", "NIJUT", "XIKUN", "HEBUH", "PYLIW", "WECYW", "XANYZ", "GOHEV",  //
      "LAGYX", "JOGIS", "LAFOZ", "VOCIC", "FIRAD", "SOFEK", "NONEK", "FECAF",  //
      "VYHUC", "GORUV", "HOHIK", "FIBIS", "BALYW", "KARAJ", "MEZYP", "TEWUT",
  };
  return passwords;
}

StageData DataStore::getScene(const std::string& password) {
  std::string upper = password;
  // toupper is undefined for negative values, which a plain char can hold for non-ASCII input,
  // hence the cast to unsigned char first.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto& table = levelPasswords();
  // Entries count from 0 and build indices from 1: "cicer" matches entry 1 and opens build index
  // 2, "Stage 1-2".
  for (int i = 0; i < kLevelCount; ++i)
    if (table[static_cast<std::size_t>(i)] == upper) return StageData(i + 1, stageName(i + 1));
  throw PasswordNotFound();
}

const std::string& DataStore::getPassword(std::int32_t stageBuildIndex) {
  if (stageBuildIndex < 1 || stageBuildIndex > kLevelCount)
    throw std::out_of_range("no campaign level at build index " + std::to_string(stageBuildIndex));
  return levelPasswords()[static_cast<std::size_t>(stageBuildIndex - 1)];
}

const std::string& DataStore::getPassword(const std::string& stageName) {
  // The result is either -1 or 1 to 64, so the range check in the overload called below cannot
  // fail for it.
  const std::int32_t index = buildIndexOf(stageName);
  if (index < 0) throw std::out_of_range("no campaign level named \"" + stageName + "\"");
  return getPassword(index);
}

std::string DataStore::stageName(std::int32_t buildIndex) {
  // Build index 21 gives 20 / 8 + 1 = 3 and 20 % 8 + 1 = 5, so "Stage 3-5". The index is not
  // checked: 65 would give "Stage 9-1", which buildIndexOf refuses.
  return "Stage " + std::to_string((buildIndex - 1) / 8 + 1) + "-" + std::to_string((buildIndex - 1) % 8 + 1);
}

std::int32_t DataStore::buildIndexOf(const std::string& stageName) {
  // Exactly "Stage " digit "-" digit, both digits 1..8.
  if (stageName.size() != 9 || stageName.compare(0, 6, "Stage ") != 0 || stageName[7] != '-') return -1;
  const char s = stageName[6];
  const char l = stageName[8];
  if (s < '1' || s > '8' || l < '1' || l > '8') return -1;
  // The inverse of stageName: "Stage 3-5" gives 8 * 2 + 4 + 1 = 21.
  return 8 * (s - '1') + (l - '1') + 1;
}

}  // namespace game
