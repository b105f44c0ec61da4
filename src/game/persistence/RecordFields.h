// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pieces a stored record's one list of fields is made of (RecordJson.h): each field
// names its JSON member, the member of the record, and the rule by which a record from an
// older build, a crash or a curious player is read into the range play can use. The writer,
// the strict reader (the whole record or nothing, as fromJson reads) and the member-by-member
// reader of the store (Save) all walk the same list, so a field cannot be written under one
// name and read under another, or read without its limits.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>

#include "engine/core/Vec2.h"
#include "engine/store/FieldReader.h"
#include "engine/store/Json.h"
#include "game/persistence/ControlBindings.h"

namespace game::record {

using engine::store::FieldReader;
using engine::store::OrderedJson;

// ---- the rules: how the member-by-member reader takes a member (see FieldReader) ----

/// A whole number in [min, max].
struct Whole {
  std::int32_t min;
  std::int32_t max;
  void read(FieldReader& r, const OrderedJson&, const char* key, std::int32_t& field) const {
    r.integer(key, field, min, max);
  }
};

/// A finite number in [min, max].
struct Real {
  float min;
  float max;
  void read(FieldReader& r, const OrderedJson&, const char* key, float& field) const {
    r.number(key, field, min, max);
  }
};

/// true or false.
struct Flag {
  void read(FieldReader& r, const OrderedJson&, const char* key, bool& field) const { r.boolean(key, field); }
};

/// A list of true and false.
struct Flags {
  template <std::size_t N>
  void read(FieldReader& r, const OrderedJson&, const char* key, std::array<bool, N>& field) const {
    r.booleans(key, field);
  }
};

/// Any text.
struct Text {
  void read(FieldReader& r, const OrderedJson&, const char* key, std::string& field) const {
    r.text(key, field);
  }
};

/// A place {"x":..,"y":..}, each coordinate in [-limit, limit].
struct Place {
  float limit;
  void read(FieldReader& r, const OrderedJson&, const char* key, engine::Vec2& field) const {
    r.vec2(key, field, limit);
  }
};

/// A whole number in [0, max] on steps of `step`; one between two steps goes to the nearer.
struct Stepped {
  std::int32_t step;
  std::int32_t max;
  void read(FieldReader& r, const OrderedJson&, const char* key, std::int32_t& field) const;
};

/// One of a set of numbers (an enumeration's values, a hero's layers): one outside the set
/// keeps the field's value, noted as "<key>: 7 is no <what>; <kept> used".
struct OneOf {
  bool (*valid)(std::int32_t);
  const char* what;
  const char* kept;
  template <class T>
  void read(FieldReader& r, const OrderedJson&, const char* key, T& field) const {
    constexpr auto kAnyInt = std::numeric_limits<std::int32_t>::max();
    std::int32_t value = static_cast<std::int32_t>(field);
    if (r.integer(key, value, -kAnyInt, kAnyInt) && !valid(value)) {
      r.note(std::string(key) + ": " + std::to_string(value) + " is no " + what + "; " + kept + " used");
    } else if (valid(value)) {
      field = static_cast<T>(value);
    }
  }
};

/// The name of a campaign level; one that names none is `first`, noted.
struct CampaignLevel {
  const char* first;
  void read(FieldReader& r, const OrderedJson&, const char* key, std::string& field) const;
};

/// The keys and pad buttons of every place (ControlBindingsReader.h).
struct Bindings {
  void read(FieldReader& r, const OrderedJson& object, const char* key, ControlBindings& field) const;
};

// ---- a field and the walks over a list of them ----

template <class Record, class T, class Rule>
struct Field {
  /// The JSON member, as stored records carry it.
  const char* key;
  T Record::*member;
  Rule rule;
};

template <class Record, class T, class Rule>
constexpr Field<Record, T, Rule> field(const char* key, T Record::*member, Rule rule) {
  return {key, member, rule};
}

/// One member per field, in the list's order.
template <class Record, class... F>
void write(OrderedJson& json, const Record& record, const std::tuple<F...>& fields) {
  std::apply([&](const F&... f) { ((json[f.key] = engine::store::detail::encode(record.*(f.member))), ...); },
             fields);
}

/// Every member present read as its type says, in the list's order; false at the first that
/// does not fit (a missing member keeps the field's value).
template <class Record, class... F>
bool readWhole(const OrderedJson& json, Record& record, const std::tuple<F...>& fields) {
  const auto fits = [&](const auto& f) {
    const auto found = json.find(f.key);
    return found == json.end() || engine::store::detail::decode(*found, record.*(f.member));
  };
  return std::apply([&](const F&... f) { return (fits(f) && ...); }, fields);
}

/// Every member by its rule, in the list's order; what was not taken as written is noted.
template <class Record, class... F>
void readEach(FieldReader& r, const OrderedJson& json, Record& record, const std::tuple<F...>& fields) {
  std::apply([&](const F&... f) { (f.rule.read(r, json, f.key, record.*(f.member)), ...); }, fields);
}

}  // namespace game::record
