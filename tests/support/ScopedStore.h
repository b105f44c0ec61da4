// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's preferences store opened in a given directory for as long as the object
// lives, then closed again: a test that prepares the saves a program run will find there.
#include <stdexcept>
#include <string>

#include "engine/store/Preferences.h"

namespace test_support {

class ScopedStore {
 public:
  explicit ScopedStore(const std::string& dir) {
    if (!engine::store::Preferences::instance().open(dir).ok)
      throw std::runtime_error("cannot open the preferences store in " + dir);
  }
  ~ScopedStore() { engine::store::Preferences::instance().close(); }
  ScopedStore(const ScopedStore&) = delete;
  ScopedStore& operator=(const ScopedStore&) = delete;
};

}  // namespace test_support
