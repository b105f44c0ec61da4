// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/tilemap/TiledProperties.h"

#include <charconv>

namespace engine {

// Looks up typed values by name, without converting between text and numbers. Each getter goes
// through find(), which returns null for an unknown name, so a missing property and one of an
// unsuitable type both end in the caller's fallback.
const TiledProperties::Value* TiledProperties::find(const std::string& name) const {
  auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

bool TiledProperties::getBool(const std::string& name, bool fallback) const {
  auto* v = find(name);
  if (v && std::holds_alternative<bool>(*v)) return std::get<bool>(*v);
  return fallback;
}

std::int64_t TiledProperties::getInt(const std::string& name, std::int64_t fallback) const {
  auto* v = find(name);
  if (v && std::holds_alternative<std::int64_t>(*v)) return std::get<std::int64_t>(*v);
  return fallback;
}

double TiledProperties::getFloat(const std::string& name, double fallback) const {
  auto* v = find(name);
  if (!v) return fallback;
  if (std::holds_alternative<double>(*v)) return std::get<double>(*v);
  // Integers widen, so a stored 3 reads as 3.0; the reverse does not hold, and getInt() on a
  // stored 3.0 gives the fallback.
  if (std::holds_alternative<std::int64_t>(*v)) return static_cast<double>(std::get<std::int64_t>(*v));
  return fallback;
}

std::string TiledProperties::getString(const std::string& name, const std::string& fallback) const {
  auto* v = find(name);
  if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
  return fallback;
}

std::string TiledProperties::toText(const Value& value) {
  if (std::holds_alternative<bool>(value)) return std::get<bool>(value) ? "true" : "false";
  if (std::holds_alternative<std::int64_t>(value)) return std::to_string(std::get<std::int64_t>(value));
  if (std::holds_alternative<double>(value)) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::get<double>(value));
    // to_chars writes no terminating zero, so the end of the text comes from res.ptr; 2.0 becomes
    // "2" and 0.1 becomes "0.1".
    return std::string(buf, res.ptr);
  }
  return std::get<std::string>(value);
}

}  // namespace engine
