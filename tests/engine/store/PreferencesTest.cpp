// SPDX-License-Identifier: GPL-3.0-or-later
// Stored preferences: values survive reopening and a killed process, keys are data and
// never SQL, and a damaged file is kept aside while play goes on with a fresh store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/Preferences.h"
#include "support/StoreLock.h"

namespace engine::store {
namespace {

namespace fs = std::filesystem;

// Exercises a key-value store kept in one SQLite file, from two sides: through the Preferences
// interface, and through raw bytes or a separate SQLite connection. The fixture gives a test its
// own temporary folder, which the helpers fill with sound, damaged or older files before a store
// opens it. Many tests write through one store, let it close at the end of a scope and open a
// second on the same folder, so that what comes back was read from disk. Tests that need a dying
// or restricted process fork a child, which reports through its exit code.
std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates first, so a file already there is replaced whole; brokenPages and the index test rely
// on this to put back an edited image of the same length.
void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Runs SQL on a file directly, the way another program would.
void rawExec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // sqlite3_open creates a missing file, which is how the damage helpers build a database from
  // nothing. A failed ASSERT leaves this helper alone: the calling test is marked failed but runs
  // on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The message is copied because the buffer belongs to SQLite and is freed on the next line; it
  // stays null when the SQL succeeds. The result is asserted after the close, since a failed
  // ASSERT returns at once and would leave the connection open.
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Returns the SQL text of the objects in the file. The index SQLite makes by itself for a TEXT
// PRIMARY KEY has a NULL sql column and is filtered out, so a file with just the prefs table gives
// one entry. Opening read-only keeps the helper from creating a file; if the open fails, the list
// is empty.
std::vector<std::string> rawSchema(const fs::path& file) {
  sqlite3* db = nullptr;
  std::vector<std::string> sql;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL",
        [](void* out, int, char** values, char**) {
          static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
          return 0;
        },
        &sql, nullptr);
  }
  sqlite3_close(db);
  return sql;
}

// Gives a test a fresh folder and removes it afterwards, whatever the test left in it. Nothing is
// opened here, so a test can prepare the database file before the store sees it.
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "detonaut-prefs-XXXXXX").string();
    // mkdtemp replaces the trailing X characters inside the buffer it is given, so the pattern has
    // to be a writable string, and it holds the real folder name only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // The error code overload reports a failed removal without throwing, so cleaning up cannot
    // turn a passed test into a failed one.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path file() const { return dir_ / "prefs.sqlite3"; }
  // Finds the copies by name prefix. Directory order is unspecified, so callers may rely on the
  // count, or on the element when there is exactly one.
  std::vector<fs::path> keptAsideFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-"))
        found.push_back(entry.path());
    return found;
  }

  fs::path dir_;
};

TEST_F(PreferencesTest, StoresReadsAndDeletes) {
  Preferences prefs;
  auto result = prefs.open(dir_ / "nested" / "data");  // the folder is created
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(result.message.empty());
  EXPECT_TRUE(prefs.isOpen());
  EXPECT_TRUE(fs::exists(dir_ / "nested" / "data" / "prefs.sqlite3"));

  EXPECT_FALSE(prefs.hasKey("SAVE"));
  // A missing key gives the caller's fallback, and an empty string when no fallback is passed.
  // Hence hasKey, not an empty result, tells a missing key from a stored empty value.
  EXPECT_EQ(prefs.getString("SAVE", "none"), "none");
  EXPECT_EQ(prefs.getString("SAVE"), "");
  EXPECT_TRUE(prefs.setString("SAVE", "{\"a\":1}"));
  EXPECT_TRUE(prefs.setString("SHOP", ""));
  EXPECT_TRUE(prefs.setString("SAVE", "{\"a\":2}"));  // replaces
  EXPECT_TRUE(prefs.hasKey("SHOP"));
  EXPECT_EQ(prefs.getString("SHOP", "fallback"), "") << "an empty stored value is still a value";
  EXPECT_EQ(prefs.getString("SAVE"), "{\"a\":2}");

  EXPECT_TRUE(prefs.deleteKey("SAVE"));
  EXPECT_FALSE(prefs.hasKey("SAVE"));
  // Deleting a key that was not there counts as success: the result says whether the key is gone,
  // not whether a row was removed.
  EXPECT_TRUE(prefs.deleteKey("never-stored"));
  EXPECT_TRUE(prefs.hasKey("SHOP"));
  EXPECT_TRUE(prefs.deleteAll());
  EXPECT_FALSE(prefs.hasKey("SHOP"));
}

TEST_F(PreferencesTest, KeysAndValuesAreDataNeverSql) {
  // The explicit length 10 keeps the NUL and the six letters after it; built from the literal
  // alone, the string would stop at "nul". The set also covers quotes that would end an SQL
  // literal, the empty key, non-ASCII bytes and a key of 100000 characters.
  const std::vector<std::string> keys = {
      "single/player1",
      "'; DROP TABLE prefs; --",
      "key\" OR 1=1 --",
      std::string("nul\0inside", 10),
      "",
      "\xE2\x9C\x93 unicode",
      std::string(100000, 'k'),
  };
  {
    Preferences prefs;
    ASSERT_TRUE(prefs.open(dir_).ok);
    // A value is its key plus its index, for example "single/player1=0", so a value filed under
    // another key, or one cut at a NUL, shows up in the comparison after reopening.
    for (std::size_t i = 0; i < keys.size(); ++i)
      ASSERT_TRUE(prefs.setString(keys[i], keys[i] + "=" + std::to_string(i)));
    EXPECT_FALSE(prefs.hasKey("nul")) << "a key is compared whole, not up to a NUL";
  }
  Preferences reopened;
  ASSERT_TRUE(reopened.open(dir_).ok);
  for (std::size_t i = 0; i < keys.size(); ++i)
    EXPECT_EQ(reopened.getString(keys[i]), keys[i] + "=" + std::to_string(i));
}

TEST_F(PreferencesTest, FileHoldsExactlyThePrefsTable) {
  {
    Preferences prefs;
    ASSERT_TRUE(prefs.open(dir_).ok);
    prefs.setString("k", "v");
  }
  // Read after the store's scope has ended, so this is the file at rest, without an open
  // connection or a pending transaction.
  auto schema = rawSchema(file());
  ASSERT_EQ(schema.size(), 1u);
  // SQLite keeps the text of a CREATE TABLE statement, so this pins the exact wording. The
  // hand-made files that must open undamaged use the same statement; change them together with the
  // store's schema.
  EXPECT_EQ(schema[0], "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
  EXPECT_FALSE(fs::exists(dir_ / "prefs.sqlite3-wal")) << "a single file at rest";
}

TEST_F(PreferencesTest, AnotherConnectionSeesAWriteAsSoonAsItReturns) {
  // Two game instances on one machine share the file.
  Preferences first, second;
  ASSERT_TRUE(first.open(dir_).ok);
  ASSERT_TRUE(second.open(dir_).ok);
  first.setString("Battle/player1", "x");
  EXPECT_EQ(second.getString("Battle/player1"), "x");
  second.deleteKey("Battle/player1");
  EXPECT_FALSE(first.hasKey("Battle/player1"));
}

TEST_F(PreferencesTest, AReadThatFindsTheFileLockedFailsAndIsNoMissingRecord) {
  Preferences prefs;
  ASSERT_TRUE(prefs.open(dir_).ok);
  ASSERT_TRUE(prefs.setString("single/player1", "progress"));
  // A short wait keeps the locked half of the test quick, as the lock below is held for longer
  // than any wait would help.
  prefs.setBusyWait(std::chrono::milliseconds(150));
  {
    // The lock has to end with this scope, because the read and the write after it are expected to
    // succeed.
    test_support::StoreLock other(file());
    ASSERT_TRUE(other.locked());
    // read() tells a failed read from a missing record, while getString gives its fallback for
    // both. A caller about to store defaults over a record needs the first, or a locked file would
    // look like a new player.
    const StoreRead read = prefs.read("single/player1");
    EXPECT_EQ(read.status, StoreRead::Status::Failed);
    EXPECT_EQ(read.problem, StoreProblem::Locked);
    EXPECT_STREQ(describe(read.problem), "store locked");
    EXPECT_EQ(prefs.getString("single/player1", "fallback"), "fallback");
    EXPECT_FALSE(prefs.setString("single/player1", "defaults"));
    EXPECT_EQ(prefs.lastWriteProblem(), StoreProblem::Locked);
  }
  EXPECT_EQ(prefs.read("single/player1").value, "progress") << "the failed write changed nothing";
  EXPECT_EQ(prefs.read("nothing").status, StoreRead::Status::Missing);
  EXPECT_TRUE(prefs.setString("single/player1", "later"));
  // A successful write clears the problem left by the earlier failure, so the value describes the
  // latest write.
  EXPECT_EQ(prefs.lastWriteProblem(), StoreProblem::None);
}

TEST_F(PreferencesTest, AReadWaitsForALockHeldForLessThanItsWait) {
  Preferences prefs;
  ASSERT_TRUE(prefs.open(dir_).ok);
  ASSERT_TRUE(prefs.setString("SHOP", "coins"));
  prefs.setBusyWait(std::chrono::milliseconds(3000));
  // Held through a pointer so that the lock can be taken on this thread and released on another.
  auto other = std::make_unique<test_support::StoreLock>(file());
  ASSERT_TRUE(other->locked());
  std::thread releaser([&other] {
    // The lock lasts about 100 ms against a wait of 3000 ms. That wide margin keeps a slow machine
    // from turning the expected success into a timeout.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    other->release();
  });
  const StoreRead read = prefs.read("SHOP");
  // Joined before anything else can leave the test: destroying a joinable thread ends the process,
  // and the thread refers to the local lock.
  releaser.join();
  EXPECT_EQ(read.status, StoreRead::Status::Found);
  EXPECT_EQ(read.value, "coins");
}

TEST_F(PreferencesTest, AFailedWriteSaysWhyInThePlayersWords) {
  // The folder removed under a running game.
  {
    Preferences prefs;
    ASSERT_TRUE(prefs.open(dir_ / "gone").ok);
    // Unix allows files to be removed while a process has them open, so the store still holds its
    // connection here although its path no longer exists.
    fs::remove_all(dir_ / "gone");
    EXPECT_FALSE(prefs.setString("single/player1", "x"));
    EXPECT_EQ(prefs.lastWriteProblem(), StoreProblem::FolderGone);
    EXPECT_STREQ(describe(prefs.lastWriteProblem()), "save folder gone");
  }
  // A disk that fills: in a child, so that the file size limit holds for it alone.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Preferences prefs;
    // The first write makes sure the file has its table and a row before its size is taken as the
    // limit. Exit code 3 means this preparation failed, 4 that the large write did not fail as
    // expected.
    if (!prefs.open(dir_).ok || !prefs.setString("a", "b")) _exit(3);
    // By default, writing past the file size limit raises SIGXFSZ and ends the process. With the
    // signal ignored the write returns an error instead, which the store can then report.
    signal(SIGXFSZ, SIG_IGN);
    // The limit is the file's present size, so existing pages can be rewritten but the file cannot
    // grow, and a value of 65536 bytes needs it to.
    const rlimit limit{static_cast<rlim_t>(fs::file_size(file())),
                       static_cast<rlim_t>(fs::file_size(file()))};
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool written = prefs.setString("single/player1", std::string(64 * 1024, 'x'));
    // _exit ends the child on the spot. Returning would carry it back into the test runner, where
    // it would go on with the remaining tests as a second process.
    _exit(!written && prefs.lastWriteProblem() == StoreProblem::DiskFull ? 0 : 4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // WEXITSTATUS has a meaning only for a child that exited by itself, so that is asserted first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A child process writes and then dies without any clean-up; the parent finds the writes.
class PreferencesDurability : public PreferencesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PreferencesDurability, WritesSurviveTheWriterDying) {
  // The same steps run for both ways of dying: false ends the child with _exit, true with SIGKILL.
  const bool killed = GetParam();
  {
    Preferences seed;  // an older value the child overwrites
    ASSERT_TRUE(seed.open(dir_).ok);
    seed.setString("single/player1", "old");
    seed.setString("gone", "soon");
  }
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child opens its own store. The seeding store was closed before the fork, because a
    // SQLite connection must not be carried across one.
    Preferences prefs;
    bool ok = prefs.open(dir_).ok;
    ok = ok && prefs.setString("single/player1", "{\"points\":1200}");
    ok = ok && prefs.setString("SHOP", "{\"coins\":5}");
    ok = ok && prefs.deleteKey("gone");
    prefs.save();
    // SIGKILL cannot be caught, so no handler or destructor runs. The child's ok flag is lost this
    // way, and the reads in the parent are what show whether its writes succeeded.
    if (killed) raise(SIGKILL);
    _exit(ok ? 0 : 3);  // no destructors, no close
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  if (killed) {
    ASSERT_TRUE(WIFSIGNALED(status));
  } else {
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
  }
  Preferences reopened;
  auto result = reopened.open(dir_);
  EXPECT_TRUE(result.ok);
  // A writer that died is not damage: the file must open in place, without being set aside.
  EXPECT_FALSE(result.recovered);
  EXPECT_EQ(reopened.getString("single/player1"), "{\"points\":1200}");
  EXPECT_EQ(reopened.getString("SHOP"), "{\"coins\":5}");
  EXPECT_FALSE(reopened.hasKey("gone"));
}

// The parameter becomes a readable suffix, so a failure is listed under "Exited" or "Killed"
// instead of an index.
INSTANTIATE_TEST_SUITE_P(ExitOrKill, PreferencesDurability, ::testing::Values(false, true),
                         [](const auto& instance) { return instance.param ? "Killed" : "Exited"; });

// One way of spoiling the store's file. The name becomes part of the test name, so it may hold
// only letters, digits and underscores; the function is called before any store has opened the
// path.
struct DamageCase {
  const char* name;
  void (*damage)(const fs::path& file);
};

void plainText(const fs::path& file) { writeBytes(file, "this is not a database at all\n"); }
// Writes the right 16-byte signature followed by 84 meaningless bytes, 100 in all, the length of a
// SQLite header. A check of the signature alone would accept it.
void headerOnly(const fs::path& file) {
  writeBytes(file, std::string("SQLite format 3\0", 16) + std::string(84, '\x7f'));
}
// A sound SQLite file whose prefs table has other column names. Its row 'a' is the one the damage
// test later expects not to find in the fresh store.
void wrongColumns(const fs::path& file) {
  rawExec(file, "CREATE TABLE prefs(k, v); INSERT INTO prefs VALUES('a','b');");
}
// Differs from the expected table by the missing NOT NULL alone, so comparing column names and
// types would not be enough to refuse it.
void valueMayBeNull(const fs::path& file) {
  rawExec(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);");
}
void foreignTable(const fs::path& file) { rawExec(file, "CREATE TABLE scores(name TEXT, points INT);"); }
// The table itself is right, but the trigger would empty it after an insert. It is refused because
// the file holds something besides that table.
void extraTrigger(const fs::path& file) {
  rawExec(file,
          "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
          "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;");
}
// 400 rows with values of 200 characters give about 80000 bytes, enough to spread over many pages.
void brokenPages(const fs::path& file) {
  std::string sql = "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL);";
  for (int i = 0; i < 400; ++i)
    sql += "INSERT INTO prefs VALUES('key" + std::to_string(i) + "','" + std::string(200, 'v') + "');";
  rawExec(file, sql);
  std::string bytes = readBytes(file);
  ASSERT_GT(bytes.size(), 40000u);
  // Starts at 4096, so the first page with the header and the schema stays readable while the
  // start of later pages is overwritten. The replacement has the same length, which keeps the
  // following offsets in place.
  for (std::size_t i = 4096; i < bytes.size(); i += 4096) bytes.replace(i, 64, std::string(64, '\xA5'));
  writeBytes(file, bytes);
}

class PreferencesDamage : public PreferencesTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PreferencesDamage, DamagedFileIsKeptAsideAndAFreshStoreWorks) {
  GetParam().damage(file());
  // Taken before open(), which moves the damaged file away and puts a new one under its name.
  const std::string original = readBytes(file());

  Preferences prefs;
  auto result = prefs.open(dir_);
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(result.recovered);
  EXPECT_NE(result.message.find("stored preferences were damaged"), std::string::npos) << result.message;
  EXPECT_NE(result.message.find("kept aside as " + result.keptAside.string()), std::string::npos)
      << result.message;
  EXPECT_NE(result.message.find("started fresh"), std::string::npos) << result.message;

  auto kept = keptAsideFiles();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0], result.keptAside);
  EXPECT_EQ(readBytes(kept[0]), original) << "the damaged bytes are kept untouched";

  EXPECT_FALSE(prefs.hasKey("a"));
  EXPECT_TRUE(prefs.setString("SAVE", "fresh"));
  // Closed explicitly, so that the second store below opens a file nobody else holds.
  prefs.close();

  Preferences again;
  auto second = again.open(dir_);
  EXPECT_TRUE(second.ok);
  EXPECT_FALSE(second.recovered);
  EXPECT_TRUE(second.message.empty()) << "the message is for one run only";
  EXPECT_EQ(again.getString("SAVE"), "fresh");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PreferencesDamage,
    ::testing::Values(DamageCase{"PlainText", plainText}, DamageCase{"HeaderOnly", headerOnly},
                      DamageCase{"WrongColumns", wrongColumns}, DamageCase{"ValueMayBeNull", valueMayBeNull},
                      DamageCase{"ForeignTable", foreignTable}, DamageCase{"ExtraTrigger", extraTrigger},
                      DamageCase{"BrokenPages", brokenPages}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(PreferencesTest, AStaleJournalOfADamagedFileNeverReachesTheFreshStore) {
  // A journal left beside the file would be replayed into whatever file next takes the
  // name; after recovery it must be gone (SQLite may already have discarded it, or it went
  // aside with the damaged file).
  plainText(file());
  fs::path journal = file();
  // += joins the text without a separator, giving "prefs.sqlite3-journal", the name SQLite looks
  // for beside the database; /= would make it a child path.
  journal += "-journal";
  writeBytes(journal, "leftover journal");
  Preferences prefs;
  auto result = prefs.open(dir_);
  ASSERT_TRUE(result.recovered);
  // Passes when the journal is absent and also when it has other content, since a store at work
  // may have made a journal of its own under that name.
  EXPECT_FALSE(fs::exists(journal) && readBytes(journal) == "leftover journal");
  EXPECT_TRUE(prefs.setString("k", "v"));
  prefs.close();
  Preferences again;
  EXPECT_FALSE(again.open(dir_).recovered);
  EXPECT_EQ(again.getString("k"), "v");
}

TEST_F(PreferencesTest, RepeatedDamageNeverOverwritesAnEarlierKeptCopy) {
  // A round spoils the fresh store the previous round left behind, whose connection closed with
  // its scope. Three rounds must leave three kept files, so a name already taken has to be avoided
  // even when the rounds follow within moments.
  for (int round = 0; round < 3; ++round) {
    writeBytes(file(), "garbage " + std::to_string(round));
    Preferences prefs;
    ASSERT_TRUE(prefs.open(dir_).recovered);
  }
  EXPECT_EQ(keptAsideFiles().size(), 3u);
}

// Returns -1 when the file cannot be opened, which keeps that apart from 0, the value SQLite gives
// a file whose version was never set.
int rawUserVersion(const fs::path& file) {
  sqlite3* db = nullptr;
  int version = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, "PRAGMA user_version",
        [](void* out, int, char** values, char**) {
          *static_cast<int*>(out) = std::atoi(values[0]);
          return 0;
        },
        &version, nullptr);
  }
  sqlite3_close(db);
  return version;
}

TEST_F(PreferencesTest, TheFileRecordsItsFormatAndAFileFromBeforeVersionsReadsAsItIs) {
  {
    Preferences prefs;
    ASSERT_TRUE(prefs.open(dir_).ok);
  }
  EXPECT_EQ(rawUserVersion(file()), 1);

  fs::remove(file());
  rawExec(file(),
          "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
          "INSERT INTO prefs VALUES('single/player1','{\"playedLevel\":\"Stage 2-1\"}');");
  // Confirms the starting point: the hand-made file carries no version, so the 1 found later can
  // only come from opening it.
  ASSERT_EQ(rawUserVersion(file()), 0);
  Preferences old;
  const auto result = old.open(dir_);
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(result.message.empty()) << result.message;
  EXPECT_EQ(old.getString("single/player1"), "{\"playedLevel\":\"Stage 2-1\"}");
  EXPECT_EQ(rawUserVersion(file()), 1) << "its version is written once it is opened";

  old.close();
  // Any number above the current 1 plays the newer format. The store was closed first, so this
  // separate connection can write.
  rawExec(file(), "PRAGMA user_version = 7;");
  Preferences newer;
  EXPECT_TRUE(newer.open(dir_).ok);
  EXPECT_EQ(newer.getString("single/player1"), "{\"playedLevel\":\"Stage 2-1\"}");
  newer.close();
  EXPECT_EQ(rawUserVersion(file()), 7) << "a newer build's version is left alone";
}

// An index whose entries no longer match the table: the quick check passes it, and the key
// whose entry is wrong reads as missing. The full check finds it and the index is rebuilt.
TEST_F(PreferencesTest, AnIndexThatNoLongerMatchesItsTableIsRebuiltAndEveryRecordKept) {
  std::string sql = "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL);";
  for (int i = 0; i < 100; ++i) {
    // Zero padding gives keys of equal length, so their byte order in the index matches their
    // number.
    char key[16];
    std::snprintf(key, sizeof key, "key%03d", i);
    sql += std::string("INSERT INTO prefs VALUES('") + key + "','value " + std::to_string(i) + "');";
  }
  rawExec(file(), sql);
  // Turn the index's "key050" into "key05/": still in order, so nothing but a comparison
  // with the table can tell.
  std::string bytes = readBytes(file());
  std::size_t at = std::string::npos;
  // The key's bytes occur in the table row, directly followed by "value 50", and again in the
  // index entry, where something else follows. That difference picks out the index entry.
  for (std::size_t p = bytes.find("key050"); p != std::string::npos; p = bytes.find("key050", p + 1))
    if (bytes.compare(p + 6, 7, "value 5") != 0) at = p;  // the entry not followed by its value
  ASSERT_NE(at, std::string::npos);
  // '/' is the character just before '0', so "key05/" still sorts after "key049" and before
  // "key051", and its length is unchanged. Neither page layout nor order gives the change away.
  bytes[at + 5] = '/';
  writeBytes(file(), bytes);
  {
    // What the quick check alone would let through.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    char** table = nullptr;
    int rows = 0, columns = 0;
    ASSERT_EQ(sqlite3_get_table(db, "PRAGMA quick_check", &table, &rows, &columns, nullptr), SQLITE_OK);
    // sqlite3_get_table puts the column names first, so with one column the first result is at
    // index 1.
    EXPECT_STREQ(table[1], "ok");
    sqlite3_free_table(table);
    sqlite3_close(db);
  }

  Preferences prefs;
  const auto result = prefs.open(dir_);
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(result.repaired);
  EXPECT_FALSE(result.recovered);
  EXPECT_NE(result.message.find("index"), std::string::npos) << result.message;
  EXPECT_NE(result.message.find("every record kept"), std::string::npos) << result.message;
  EXPECT_TRUE(keptAsideFiles().empty());
  // Looks up all 100 keys, "key050" among them, because lookups go by key and a wrong index entry
  // would make its record read as missing.
  for (int i = 0; i < 100; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "key%03d", i);
    EXPECT_EQ(prefs.getString(key), "value " + std::to_string(i)) << key;
  }
  prefs.close();
  Preferences again;
  EXPECT_TRUE(again.open(dir_).message.empty()) << "mended for good";
}

// A file the player may read but not write (its folder or disk read-only): play goes on
// from a copy, said once at the start, and the file is left exactly as it was.
TEST_F(PreferencesTest, AFileThatCanOnlyBeReadIsSaidOnceAndPlayGoesOnFromACopy) {
  {
    Preferences prefs;
    ASSERT_TRUE(prefs.open(dir_).ok);
    ASSERT_TRUE(prefs.setString("single/player1", "stored"));
  }
  const std::string before = readBytes(file());
  // Others get read access because the child may give up root for another user, while mkdtemp
  // makes the folder accessible to its owner alone. Without write access to the folder, SQLite
  // cannot create a journal there either.
  fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Root may write anything; the check runs as a user who may not.
    if (geteuid() == 0 && setuid(65534) != 0) _exit(10);
    Preferences prefs;
    const auto result = prefs.open(dir_);
    // The exit codes 11 to 16 name the step that failed, as assertions made in the child would not
    // reach the parent's results.
    if (result.ok || !result.readOnly) _exit(11);
    if (result.message.find("can only be read") == std::string::npos) _exit(12);
    if (result.message.find(file().string()) == std::string::npos) _exit(13);
    if (prefs.getString("single/player1") != "stored") _exit(14);
    if (!prefs.setString("single/player1", "played") || prefs.getString("single/player1") != "played")
      _exit(15);
    // isOpen() speaks of the file, not of whether values can be stored: here it is false although
    // the write above succeeded in the copy.
    if (prefs.isOpen()) _exit(16);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Access is restored before the exit status is checked, since a failed ASSERT leaves the test
  // and TearDown needs a writable folder to empty it.
  fs::permissions(dir_, fs::perms::owner_all);
  fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the step that failed (see the exit codes above)";
  EXPECT_EQ(readBytes(file()), before);
  EXPECT_FALSE(fs::exists(fs::path(file()) += "-journal"));
}

TEST_F(PreferencesTest, UnusableFolderFallsBackToMemoryAndLeavesFilesAlone) {
  fs::path blocker = dir_ / "not-a-folder";
  writeBytes(blocker, "a plain file where the data folder should be");
  Preferences prefs;
  auto result = prefs.open(blocker);
  // Not ok and not recovered: nothing was set aside, because what stands in the way is not a
  // preferences file. The store goes on in memory.
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.recovered);
  EXPECT_FALSE(result.message.empty());
  EXPECT_FALSE(prefs.isOpen());
  EXPECT_TRUE(prefs.setString("k", "v"));
  EXPECT_EQ(prefs.getString("k"), "v");
  EXPECT_EQ(readBytes(blocker), "a plain file where the data folder should be");
}

TEST_F(PreferencesTest, WithoutOpenTheStoreLivesInMemory) {
  Preferences prefs;
  EXPECT_FALSE(prefs.isOpen());
  EXPECT_EQ(prefs.getString("k", "d"), "d");
  EXPECT_TRUE(prefs.setString("k", "v"));
  EXPECT_EQ(prefs.getString("k"), "v");
  // Opening replaces the memory store with the file, and closing goes back to memory. Neither step
  // carries values across.
  ASSERT_TRUE(prefs.open(dir_).ok);
  EXPECT_FALSE(prefs.hasKey("k")) << "memory values are not carried into the file";
  prefs.close();
  EXPECT_FALSE(prefs.isOpen());
  EXPECT_TRUE(prefs.setString("after", "close"));
  EXPECT_EQ(prefs.getString("after"), "close");
  EXPECT_EQ(&Preferences::instance(), &Preferences::instance());
}

class PreferencesDataDir : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"DETONAUT_DATA_DIR", "XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      // nullopt records a variable that was not set, which differs from one set to an empty
      // string; TearDown needs the difference to restore the environment exactly.
      saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  static void set(const char* name, const char* value) {
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(PreferencesDataDir, FollowsTheUsersDataFolder) {
  struct Case {
    const char* override;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // The cases fix the order of choice: the override is used as it stands, without "detonaut"
  // appended; then XDG_DATA_HOME if it is an absolute path; then the home folder. An empty or
  // relative XDG value counts as not set.
  for (const auto& c : {
           Case{nullptr, "/xdg/data", "/home/u", "/xdg/data/detonaut"},
           Case{nullptr, nullptr, "/home/u", "/home/u/.local/share/detonaut"},
           Case{nullptr, "", "/home/u", "/home/u/.local/share/detonaut"},
           Case{nullptr, "relative/dir", "/home/u", "/home/u/.local/share/detonaut"},
           Case{"/custom/place", "/xdg/data", "/home/u", "/custom/place"},
       }) {
    set("DETONAUT_DATA_DIR", c.override);
    set("XDG_DATA_HOME", c.xdg);
    set("HOME", c.home);
    EXPECT_EQ(Preferences::defaultDataDir(), fs::path(c.expected)) << c.expected;
  }
}

}  // namespace
}  // namespace engine::store
