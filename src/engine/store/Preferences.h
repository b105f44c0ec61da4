// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stored preferences: string key to string value, kept in SQLite at
// <data dir>/prefs.sqlite3 in one table, prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL).
// Every write is committed and synced before it returns, so a record written just before a
// crash or a kill is there on the next run. The file records its format in SQLite's
// user_version (see Preferences.cpp for how each version is read) and is checked in full
// when opened: an index that no longer matches the table is rebuilt from it. A file that
// can only be read is copied into memory for the run, and the player is told once. A damaged file is kept
// aside and replaced by a fresh store; losing settings must never stop play. Until `open` succeeds the store
// lives in memory, so tests and tools can use it without a data directory.
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::store {

/// Outcome of Preferences::open. `message` is empty when the store opened cleanly;
/// otherwise it is one line for the player, to be printed once.
struct OpenResult {
  bool ok = true;          ///< false: the file could not be used; this run keeps preferences in memory
  bool recovered = false;  ///< the old file was damaged, kept aside and replaced by an empty store
  bool repaired = false;   ///< the key index no longer matched the table; it was rebuilt, no record lost
  bool readOnly = false;   ///< the file can only be read: this run uses a copy in memory (`ok` is false)
  std::string message;
  std::filesystem::path keptAside;  ///< where the damaged file went (when `recovered`)
};

/// Why the store could not do what was asked, in the words a player sees.
enum class StoreProblem {
  None,
  Locked,      ///< another program holds the file longer than the store waits
  DiskFull,    ///< no space left on the disk (or the file reached its largest size)
  FolderGone,  ///< the file or its folder was removed or moved while the game ran
  ReadOnly,    ///< the file, folder or disk takes no writes
  DiskError,   ///< the disk failed to read or write
  Other,
};

/// "store locked", "disk full", "save folder gone", ...
const char* describe(StoreProblem problem);

/// What reading one key found. A failed read is not a missing record: nothing may be
/// stored over a record that could not be read.
struct StoreRead {
  enum class Status { Found, Missing, Failed };
  Status status = Status::Missing;
  std::string value;
  StoreProblem problem = StoreProblem::None;
  std::string error;  ///< the store's own words, for the log
};

class Preferences {
 public:
  /// How long a read or write waits for another program's lock, all retries together.
  static constexpr std::chrono::milliseconds kBusyWait{5000};
  /// The process-wide store the game uses.
  static Preferences& instance();

  /// `$DETONAUT_DATA_DIR` if set, else `$XDG_DATA_HOME/detonaut`, else
  /// `~/.local/share/detonaut`.
  static std::filesystem::path defaultDataDir();

  /// A separate store (in memory until opened); the game uses `instance()`.
  Preferences();
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  /// Opens (creating the directory and file as needed) `<dataDir>/prefs.sqlite3`, closing
  /// whatever was open. A damaged file is renamed to `prefs.sqlite3.damaged-<timestamp>` and a
  /// fresh store is started. If no file can be used at all, the store stays in memory.
  OpenResult open(const std::filesystem::path& dataDir);

  /// Closes the file; later calls use a fresh, empty in-memory store.
  void close();

  /// True when a file (not memory) backs the store.
  bool isOpen() const;
  /// The backing file, or empty while in memory.
  std::filesystem::path filePath() const;

  /// The value under `key`, or `fallback` when there is none or it could not be read (use
  /// read() where the two must be told apart).
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  /// The value under `key`, telling a missing record from one that could not be read. A
  /// read that finds the file locked tries again until kBusyWait (or setBusyWait) has passed.
  StoreRead read(const std::string& key) const;
  bool hasKey(const std::string& key) const;
  /// Every stored key with its value as stored, in key order (a recorded game carries the
  /// store it started from).
  std::vector<std::pair<std::string, std::string>> entries() const;

  /// Stores `value` under `key`, committed to disk before returning. Returns false (and
  /// reports on stderr) if the write failed.
  bool setString(const std::string& key, const std::string& value);
  bool deleteKey(const std::string& key);
  bool deleteAll();

  /// Flush point for callers; every write is already committed when it returns.
  void save();

  /// Why the last write of this store failed; None after one that succeeded.
  StoreProblem lastWriteProblem() const;

  /// Shortens the wait for another program's lock (tests); kBusyWait restores it.
  void setBusyWait(std::chrono::milliseconds wait);

 private:
  struct Statements;
  void closeLocked();
  void ensureOpenLocked() const;
  bool openMemoryLocked() const;
  bool runWriteLocked(sqlite3_stmt* statement, const char* what);
  /// Steps `statement` until it is not kept from running by a lock, or the wait is over.
  int stepWaitingLocked(sqlite3_stmt* statement) const;

  mutable std::mutex mutex_;
  mutable sqlite3* db_ = nullptr;
  mutable Statements* statements_ = nullptr;
  std::filesystem::path file_;
  std::chrono::milliseconds busyWait_ = kBusyWait;
  StoreProblem lastWriteProblem_ = StoreProblem::None;
};

}  // namespace engine::store
