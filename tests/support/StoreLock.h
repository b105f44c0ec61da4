// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Another program holding the preferences file's lock, the way a second copy of the game in
// the middle of a write does: reads and writes of the store wait for it, then fail.
#include <sqlite3.h>

#include <filesystem>

namespace test_support {

class StoreLock {
 public:
  explicit StoreLock(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &db_);
    locked_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~StoreLock() { release(); }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  bool locked() const { return locked_; }
  void release() {
    if (db_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
  bool locked_ = false;
};

}  // namespace test_support
