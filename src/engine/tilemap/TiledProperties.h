// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Custom properties of a Tiled map, tileset or tile: name -> typed value as
// Tiled writes them (bool, int, float, string; colour, file and object values
// are kept as text / integer).
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

class TiledProperties {
 public:
  using Value = std::variant<bool, std::int64_t, double, std::string>;

  void set(const std::string& name, Value value) { values_[name] = std::move(value); }
  bool has(const std::string& name) const { return values_.count(name) != 0; }
  const Value* find(const std::string& name) const;
  const std::map<std::string, Value>& all() const { return values_; }
  bool empty() const { return values_.empty(); }

  /// Typed reads: `fallback` when the property is missing or of another type
  /// (an int property also reads as a float).
  bool getBool(const std::string& name, bool fallback = false) const;
  std::int64_t getInt(const std::string& name, std::int64_t fallback = 0) const;
  double getFloat(const std::string& name, double fallback = 0.0) const;
  std::string getString(const std::string& name, const std::string& fallback = {}) const;

  /// Any value as text: "true"/"false", decimal integers, floats in the shortest
  /// form that reads back exactly, strings as they are.
  static std::string toText(const Value& value);

 private:
  std::map<std::string, Value> values_;
};

}  // namespace engine
