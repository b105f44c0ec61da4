// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a stored record member by member, for records that an older build, a crash or a
// curious player may have left in any shape. Unlike fromJson, which takes a record whole or
// not at all, each member here stands on its own:
//
//   - a missing member keeps the field's current value (the caller's default), silently:
//     older builds simply did not write it;
//   - a member of the wrong type keeps it too, and is noted;
//   - numbers are taken in every JSON form that still says the value: 3.0 for an integer,
//     0 or 1 for a bool;
//   - a value outside the range the caller gives is brought to the nearest end and noted;
//     a fraction where a whole number belongs is rounded and noted.
//
// The notes say, one short phrase each, what was not taken as written, so the caller can
// keep the original text aside and tell the player once. Values quoted in notes are JSON
// text with every byte outside printable ASCII escaped.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/store/Json.h"

namespace engine::store {

class FieldReader {
 public:
  /// `object` must outlive the reader; anything but a JSON object reads as having no members.
  explicit FieldReader(const OrderedJson& object) : object_(object) {}

  bool has(const char* name) const;

  /// A whole number in [min, max]. True when the member was present and taken as written.
  bool integer(const char* name, std::int32_t& field, std::int32_t min, std::int32_t max);
  /// A finite number in [min, max].
  bool number(const char* name, float& field, float min, float max);
  /// true or false, also written as 1 or 0.
  bool boolean(const char* name, bool& field);
  bool text(const char* name, std::string& field);
  /// An object {"x":..,"y":..}; each coordinate in [-limit, limit]. A missing coordinate
  /// keeps its value.
  bool vec2(const char* name, Vec2& field, float limit);
  /// An array of bools: a shorter one fills the front, items beyond N are ignored, an item
  /// that is no bool keeps its value.
  template <std::size_t N>
  bool booleans(const char* name, std::array<bool, N>& field) {
    const OrderedJson* member = find(name);
    if (!member) return false;
    if (!member->is_array()) return wrongType(name, *member, "a list of true/false");
    bool clean = true;
    for (std::size_t i = 0; i < N && i < member->size(); ++i) {
      if (!readBool((*member)[i], field[i])) {
        note(std::string(name) + "[" + std::to_string(i) + "]: " + quote((*member)[i]) +
             " is not true or false; kept " + (field[i] ? "true" : "false"));
        clean = false;
      }
    }
    return clean;
  }

  /// Adds a note of the caller's own (a value that reads but makes no sense).
  void note(std::string what) { notes_.push_back(std::move(what)); }
  /// What was not taken as written, in reading order. Empty when every member was.
  const std::vector<std::string>& notes() const { return notes_; }

  /// `value` as short JSON text: at most 40 characters, escaped (for notes and messages).
  static std::string quote(const OrderedJson& value);

 private:
  const OrderedJson* find(const char* name) const;
  bool wrongType(const char* name, const OrderedJson& value, const char* wanted);
  static bool readBool(const OrderedJson& value, bool& out);

  const OrderedJson& object_;
  std::vector<std::string> notes_;
};

}  // namespace engine::store
