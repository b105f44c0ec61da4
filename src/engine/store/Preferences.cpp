// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store/Preferences.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine::store {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "prefs.sqlite3";
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)";

// The store's own failures: play goes on, but what was asked of the store did not happen.
void report(const std::string& line) { log::error("preferences: " + line); }

enum class Health { Good, Damaged, Unusable };

bool isLockedOut(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// What went wrong, from the extended result code and, for a failed read or write of the
// disk, the system's own error: a quota or a file size limit is a full disk to the player.
StoreProblem problemOf(int rc, int systemError) {
  if (rc == SQLITE_READONLY_DBMOVED || (rc & 0xff) == SQLITE_CANTOPEN) return StoreProblem::FolderGone;
  if ((rc & 0xff) == SQLITE_IOERR && (systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG))
    return StoreProblem::DiskFull;
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return StoreProblem::Locked;
    case SQLITE_FULL:
      return StoreProblem::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return StoreProblem::ReadOnly;
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return StoreProblem::DiskError;
    default:
      return StoreProblem::Other;
  }
}

// Damage means the bytes are not a store we can trust; anything else (locked, no space, no
// permission) is a problem of this run, and the file must be left exactly where it is.
Health classify(int rc) {
  int primary = rc & 0xff;
  return (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) ? Health::Damaged : Health::Unusable;
}

std::string lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Runs `sql` and collects every row as text. Returns an SQLite result code.
int query(sqlite3* db, const char* sql, std::vector<std::vector<std::string>>& rows) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) row.push_back(columnText(statement, i));
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The file holds exactly our table (and the index SQLite makes for its key), or nothing yet.
bool hasExpectedShape(sqlite3* db, bool& empty, int& rc) {
  std::vector<std::vector<std::string>> objects;
  rc = query(db, "SELECT type, name FROM sqlite_master", objects);
  if (rc != SQLITE_OK) return false;
  empty = objects.empty();
  if (empty) return true;
  bool sawTable = false;
  for (const auto& o : objects) {
    if (o[0] == "table" && o[1] == "prefs") {
      sawTable = true;
    } else if (!(o[0] == "index" && o[1] == "sqlite_autoindex_prefs_1")) {
      return false;
    }
  }
  if (!sawTable) return false;
  std::vector<std::vector<std::string>> columns;  // cid, name, type, notnull, default, pk
  rc = query(db, "PRAGMA table_info(prefs)", columns);
  if (rc != SQLITE_OK) return false;
  return columns.size() == 2 && columns[0][1] == "key" && lower(columns[0][2]) == "text" &&
         columns[0][5] == "1" && columns[1][1] == "value" && lower(columns[1][2]) == "text" &&
         columns[1][3] == "1" && columns[1][5] == "0";
}

// The format of the file, kept in SQLite's user_version. How each version is read:
//   0  files of builds before the version was recorded: the same single table, read as it
//      is; the version is written the first time such a file is opened for writing.
//   1  prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL), one JSON record per key.
// A larger number comes from a newer build: its table passed the shape check, so it is
// used as it is and its version is left alone.
constexpr int kFormatVersion = 1;

int userVersion(sqlite3* db) {
  std::vector<std::vector<std::string>> rows;
  if (query(db, "PRAGMA user_version", rows) != SQLITE_OK || rows.empty() || rows[0].empty()) return 0;
  return std::atoi(rows[0][0].c_str());
}

std::string firstProblem(const std::vector<std::vector<std::string>>& check) {
  if (check.empty() || check[0].empty()) return "the integrity check gave no answer";
  return check[0][0] + (check.size() > 1 ? " (and " + std::to_string(check.size() - 1) + " more)" : "");
}

bool isOk(const std::vector<std::vector<std::string>>& check) {
  return check.size() == 1 && check[0].size() == 1 && check[0][0] == "ok";
}

// What opening found beyond the verdict, for the player's one line.
struct OpenNotes {
  std::string repairedIndex;  // the problem a rebuilt index mended, if any
  std::string readOnly;       // why the file cannot be written, if it cannot
};

// True when a write to `db` would fail for good (a read-only file, folder or disk), found by
// starting a write and rolling it back. Sets the format version on the way when it is older.
bool probeWritable(sqlite3* db, std::string& why) {
  if (sqlite3_db_readonly(db, "main") == 1) {
    why = "the file is read-only";
    return false;
  }
  std::vector<std::vector<std::string>> ignored;
  int rc = query(db, "BEGIN IMMEDIATE", ignored);
  if (rc != SQLITE_OK) {
    // Another instance holding the lock is no reason to stop writing later.
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) return true;
    why = sqlite3_errmsg(db);
    return false;
  }
  const bool upgrade = userVersion(db) < kFormatVersion;
  const std::string version = std::to_string(upgrade ? kFormatVersion : userVersion(db));
  rc = query(db, ("PRAGMA user_version = " + version).c_str(), ignored);
  if (rc != SQLITE_OK) {
    why = sqlite3_errmsg(db);
    query(db, "ROLLBACK", ignored);
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
  }
  rc = query(db, upgrade ? "COMMIT" : "ROLLBACK", ignored);
  if (rc != SQLITE_OK) {
    why = sqlite3_errmsg(db);
    query(db, "ROLLBACK", ignored);
    return false;
  }
  return true;
}

// Opens and checks `file`; on Good, `db` is ready for use with the table in place.
Health openChecked(const fs::path& file, sqlite3*& db, std::string& error, OpenNotes& notes) {
  db = nullptr;
  notes = {};
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int code) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    sqlite3_close(db);
    db = nullptr;
    return classify(code);
  };
  auto damaged = [&](std::string why) {
    error = std::move(why);
    sqlite3_close(db);
    db = nullptr;
    return Health::Damaged;
  };
  if (rc != SQLITE_OK) return fail(rc);
  // Two game instances on one machine share the file; wait for the other's write.
  sqlite3_busy_timeout(db, static_cast<int>(Preferences::kBusyWait.count()));

  // The full check: the quick one does not compare the key index with the table, and a key
  // missing from its index reads as a record that is not there.
  std::vector<std::vector<std::string>> check;
  rc = query(db, "PRAGMA integrity_check", check);
  if (rc != SQLITE_OK) return fail(rc);
  if (!isOk(check)) {
    // The records live in the table; an index that no longer matches it can be built again
    // from it, keeping every record. Anything REINDEX cannot mend is damage, and the file
    // goes aside exactly as it was found.
    const std::string problem = firstProblem(check);
    std::vector<std::vector<std::string>> ignored;
    std::vector<std::vector<std::string>> again;
    const bool mended = query(db, "BEGIN IMMEDIATE", ignored) == SQLITE_OK &&
                        query(db, "REINDEX", ignored) == SQLITE_OK &&
                        query(db, "PRAGMA integrity_check", again) == SQLITE_OK && isOk(again) &&
                        query(db, "COMMIT", ignored) == SQLITE_OK;
    if (!mended) {
      query(db, "ROLLBACK", ignored);
      return damaged(problem);
    }
    notes.repairedIndex = problem;
  }
  bool empty = false;
  if (!hasExpectedShape(db, empty, rc)) {
    if (rc != SQLITE_OK) return fail(rc);
    return damaged("the file holds something other than the preferences table");
  }
  // Rollback journal plus full sync: each commit is on disk, in one file, when the call
  // returns.
  std::vector<std::vector<std::string>> ignored;
  for (const char* sql : {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL"}) {
    rc = query(db, sql, ignored);
    if (rc != SQLITE_OK) return fail(rc);
  }
  std::string why;
  if (!probeWritable(db, why)) {
    notes.readOnly = why;
    // A store that can only be read needs no table it does not have: an empty one reads
    // as empty.
    return Health::Good;
  }
  rc = query(db, kCreateTable, ignored);
  if (rc != SQLITE_OK) return fail(rc);
  return Health::Good;
}

// A copy in memory of every record of `file`, for a run whose file can only be read: the
// run sees its own writes, and the file is left exactly as it is.
bool copyIntoMemory(sqlite3* fileDb, sqlite3*& memory, std::string& error) {
  memory = nullptr;
  if (sqlite3_open(":memory:", &memory) != SQLITE_OK) {
    error = "out of memory";
    sqlite3_close(memory);
    memory = nullptr;
    return false;
  }
  sqlite3_backup* backup = sqlite3_backup_init(memory, "main", fileDb, "main");
  int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(memory);
  if (backup) sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE || sqlite3_exec(memory, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(memory);
    sqlite3_close(memory);
    memory = nullptr;
    return false;
  }
  return true;
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
  return buffer;
}

// Renames the damaged file (and any journal beside it, which must never be replayed into
// the fresh store) to a name that is not taken yet.
bool keepAside(const fs::path& file, fs::path& keptAside, std::string& error) {
  fs::path base = file;
  base += ".damaged-" + timestamp();
  keptAside = base;
  for (int n = 2; fs::exists(keptAside) || fs::exists(fs::path(keptAside) += "-journal"); ++n) {
    keptAside = base;
    keptAside += "-" + std::to_string(n);
  }
  std::error_code ec;
  fs::rename(file, keptAside, ec);
  if (ec) {
    error = "could not move it aside: " + ec.message();
    return false;
  }
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    fs::path side = file;
    side += suffix;
    if (!fs::exists(side, ec)) continue;
    fs::path target = keptAside;
    target += suffix;
    fs::rename(side, target, ec);
    if (ec) {
      fs::remove(side, ec);
      if (ec) {
        error = "could not move " + side.string() + " aside: " + ec.message();
        return false;
      }
    }
  }
  return true;
}

}  // namespace

struct Preferences::Statements {
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* has = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;

  bool prepare(sqlite3* db) {
    return sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &get, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db, "SELECT 1 FROM prefs WHERE key = ?1", -1, &has, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db,
                              "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                              "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                              -1, &set, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &remove, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db, "DELETE FROM prefs", -1, &removeAll, nullptr) == SQLITE_OK;
  }
  ~Statements() {
    for (auto* s : {get, has, set, remove, removeAll}) sqlite3_finalize(s);
  }
};

namespace {

// Binds text by length, so keys with any bytes (quotes, NULs) are just data.
bool bindText(sqlite3_stmt* statement, int index, const std::string& text) {
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return false;
  return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
         SQLITE_OK;
}

// Leaves a statement ready for its next use, bindings cleared.
struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

}  // namespace

const char* describe(StoreProblem problem) {
  switch (problem) {
    case StoreProblem::None:
      return "no problem";
    case StoreProblem::Locked:
      return "store locked";
    case StoreProblem::DiskFull:
      return "disk full";
    case StoreProblem::FolderGone:
      return "save folder gone";
    case StoreProblem::ReadOnly:
      return "store is read-only";
    case StoreProblem::DiskError:
      return "disk error";
    case StoreProblem::Other:
      break;
  }
  return "store error";
}

Preferences& Preferences::instance() {
  static Preferences preferences;
  return preferences;
}

fs::path Preferences::defaultDataDir() {
  if (const char* dir = std::getenv("DETONAUT_DATA_DIR"); dir && *dir) return fs::path(dir);
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
    return fs::path(xdg) / "detonaut";
  }
  std::string home;
  if (const char* h = std::getenv("HOME"); h && *h) {
    home = h;
  } else if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) {
    home = entry->pw_dir;
  }
  if (!home.empty()) return fs::path(home) / ".local" / "share" / "detonaut";
  std::error_code ec;
  return fs::current_path(ec) / ".detonaut";
}

Preferences::Preferences() = default;

Preferences::~Preferences() {
  std::lock_guard lock(mutex_);
  closeLocked();
}

OpenResult Preferences::open(const fs::path& dataDir) {
  std::lock_guard lock(mutex_);
  closeLocked();
  OpenResult result;
  const fs::path file = dataDir / kFileName;
  auto fallBackToMemory = [&](const std::string& why) {
    result.ok = false;
    result.message = "could not open stored preferences at " + file.string() + " (" + why +
                     "); settings will not be kept after this run";
    openMemoryLocked();
    return result;
  };

  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) return fallBackToMemory("cannot create the folder: " + ec.message());

  sqlite3* db = nullptr;
  std::string error;
  OpenNotes notes;
  Health health = openChecked(file, db, error, notes);
  if (health == Health::Damaged) {
    std::string damage = error;
    if (!keepAside(file, result.keptAside, error)) return fallBackToMemory("the file is damaged; " + error);
    result.recovered = true;
    result.message = "stored preferences were damaged (" + damage + "); kept aside as " +
                     result.keptAside.string() + " and started fresh";
    health = openChecked(file, db, error, notes);
  }
  if (health != Health::Good) {
    result.recovered = false;
    return fallBackToMemory(error);
  }
  if (!notes.repairedIndex.empty()) {
    result.repaired = true;
    result.message = "stored preferences had a damaged index (" + notes.repairedIndex +
                     "); it was rebuilt and every record kept";
  }
  if (!notes.readOnly.empty()) {
    sqlite3* memory = nullptr;
    const bool copied = copyIntoMemory(db, memory, error);
    sqlite3_close(db);
    if (!copied)
      return fallBackToMemory("it can only be read (" + notes.readOnly + ") and copying it failed: " + error);
    db = memory;
    result.ok = false;
    result.readOnly = true;
    result.message = "stored preferences at " + file.string() + " can only be read (" + notes.readOnly +
                     "); this run plays from a copy and nothing will be kept after it";
  }
  auto statements = new Statements();
  if (!statements->prepare(db)) {
    error = sqlite3_errmsg(db);
    delete statements;
    sqlite3_close(db);
    return fallBackToMemory(error);
  }
  db_ = db;
  statements_ = statements;
  if (!result.readOnly) file_ = file;
  return result;
}

void Preferences::close() {
  std::lock_guard lock(mutex_);
  closeLocked();
}

bool Preferences::isOpen() const {
  std::lock_guard lock(mutex_);
  return db_ && !file_.empty();
}

fs::path Preferences::filePath() const {
  std::lock_guard lock(mutex_);
  return file_;
}

void Preferences::closeLocked() {
  delete statements_;
  statements_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  file_.clear();
}

bool Preferences::openMemoryLocked() const {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK ||
      sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
    report(std::string("cannot create the in-memory store: ") + (db ? sqlite3_errmsg(db) : "out of memory"));
    sqlite3_close(db);
    return false;
  }
  auto statements = new Statements();
  if (!statements->prepare(db)) {
    report(std::string("cannot prepare the in-memory store: ") + sqlite3_errmsg(db));
    delete statements;
    sqlite3_close(db);
    return false;
  }
  db_ = db;
  statements_ = statements;
  return true;
}

void Preferences::ensureOpenLocked() const {
  if (!db_) openMemoryLocked();
}

int Preferences::stepWaitingLocked(sqlite3_stmt* statement) const {
  // The busy handler waits for a lock within the time left; what it does not wait for (a
  // lock met inside a transaction, a snapshot gone stale) is tried again here.
  const auto deadline = std::chrono::steady_clock::now() + busyWait_;
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    sqlite3_busy_timeout(db_, static_cast<int>(std::max<long long>(0, left.count())));
    const int rc = sqlite3_step(statement);
    if (!isLockedOut(rc) || left.count() <= 0) return rc;
    sqlite3_reset(statement);
    std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(20)));
  }
}

bool Preferences::runWriteLocked(sqlite3_stmt* statement, const char* what) {
  const int rc = stepWaitingLocked(statement);
  if (rc != SQLITE_DONE) {
    report(std::string(what) + " failed: " + sqlite3_errmsg(db_));
    lastWriteProblem_ = problemOf(sqlite3_extended_errcode(db_), sqlite3_system_errno(db_));
    return false;
  }
  lastWriteProblem_ = StoreProblem::None;
  return true;
}

StoreRead Preferences::read(const std::string& key) const {
  std::lock_guard lock(mutex_);
  ensureOpenLocked();
  StoreRead result;
  const auto failed = [&](StoreProblem problem, std::string error) {
    result.status = StoreRead::Status::Failed;
    result.problem = problem;
    result.error = std::move(error);
    report("reading \"" + key + "\" failed: " + result.error);
    return result;
  };
  if (!statements_) return failed(StoreProblem::Other, "the store could not be opened");
  sqlite3_stmt* statement = statements_->get;
  ResetOnExit reset{statement};
  if (!bindText(statement, 1, key)) return failed(StoreProblem::Other, "the key is too large");
  const int rc = stepWaitingLocked(statement);
  if (rc == SQLITE_ROW) {
    result.status = StoreRead::Status::Found;
    result.value = columnText(statement, 0);
    return result;
  }
  if (rc == SQLITE_DONE) return result;
  return failed(problemOf(sqlite3_extended_errcode(db_), sqlite3_system_errno(db_)), sqlite3_errmsg(db_));
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) const {
  StoreRead found = read(key);
  return found.status == StoreRead::Status::Found ? std::move(found.value) : fallback;
}

bool Preferences::hasKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  ensureOpenLocked();
  if (!statements_) return false;
  sqlite3_stmt* statement = statements_->has;
  ResetOnExit reset{statement};
  if (!bindText(statement, 1, key)) return false;
  int rc = stepWaitingLocked(statement);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    report(std::string("reading \"") + key + "\" failed: " + sqlite3_errmsg(db_));
  }
  return rc == SQLITE_ROW;
}

std::vector<std::pair<std::string, std::string>> Preferences::entries() const {
  std::lock_guard lock(mutex_);
  ensureOpenLocked();
  std::vector<std::pair<std::string, std::string>> out;
  if (!db_) return out;
  std::vector<std::vector<std::string>> rows;
  if (int rc = query(db_, "SELECT key, value FROM prefs ORDER BY key", rows); rc != SQLITE_OK) {
    report(std::string("reading every preference failed: ") + sqlite3_errmsg(db_));
    return out;
  }
  for (auto& row : rows)
    if (row.size() == 2) out.emplace_back(std::move(row[0]), std::move(row[1]));
  return out;
}

bool Preferences::setString(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  ensureOpenLocked();
  if (!statements_) return false;
  sqlite3_stmt* statement = statements_->set;
  ResetOnExit reset{statement};
  if (!bindText(statement, 1, key) || !bindText(statement, 2, value)) {
    report("storing \"" + key + "\" failed: value too large");
    lastWriteProblem_ = StoreProblem::Other;
    return false;
  }
  return runWriteLocked(statement, ("storing \"" + key + "\"").c_str());
}

bool Preferences::deleteKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  ensureOpenLocked();
  if (!statements_) return false;
  sqlite3_stmt* statement = statements_->remove;
  ResetOnExit reset{statement};
  if (!bindText(statement, 1, key)) return false;
  return runWriteLocked(statement, ("deleting \"" + key + "\"").c_str());
}

bool Preferences::deleteAll() {
  std::lock_guard lock(mutex_);
  ensureOpenLocked();
  if (!statements_) return false;
  sqlite3_stmt* statement = statements_->removeAll;
  ResetOnExit reset{statement};
  return runWriteLocked(statement, "deleting all preferences");
}

void Preferences::save() {
  // Nothing is buffered: each write above committed (and synced) before it returned.
  std::lock_guard lock(mutex_);
}

StoreProblem Preferences::lastWriteProblem() const {
  std::lock_guard lock(mutex_);
  return lastWriteProblem_;
}

void Preferences::setBusyWait(std::chrono::milliseconds wait) {
  std::lock_guard lock(mutex_);
  busyWait_ = wait;
}

}  // namespace engine::store
