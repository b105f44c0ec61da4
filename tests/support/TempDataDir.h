// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A data directory of the test's own: a fresh directory under the test temporary folder with
// the game's preferences store opened in it. On destruction the store is closed (back to its
// in-memory state) and the directory and everything in it is removed, so no run leaves files
// behind and no test sees another's stored data.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/store/Preferences.h"

namespace test_support {

class TempDataDir {
 public:
  /// Makes `<TempDir>/<prefix>-XXXXXX` and opens the preferences store there. Throws
  /// std::runtime_error when either fails; GoogleTest reports that as a fatal failure of the
  /// set-up or test that asked for the directory.
  explicit TempDataDir(const std::string& prefix = "detonaut") {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("cannot make a temporary data directory from " + pattern + ": " +
                               std::strerror(errno));
    path_ = pattern;
    const engine::store::OpenResult opened = engine::store::Preferences::instance().open(path_);
    if (!opened.ok) {
      engine::store::Preferences::instance().close();
      removeDirectory();
      throw std::runtime_error("cannot open the preferences store in " + path_.string() + ": " +
                               opened.message);
    }
  }

  ~TempDataDir() {
    engine::store::Preferences::instance().close();
    removeDirectory();
  }

  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  void removeDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  std::filesystem::path path_;
};

}  // namespace test_support
