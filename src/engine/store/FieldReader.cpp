// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store/FieldReader.h"

#include <cmath>
#include <limits>

namespace engine::store {

namespace {

// Turns loosely typed JSON members into fields of fixed type, collecting a note for each value it
// has to change or refuse. The typed readers share one path: find the member, convert it through
// asDouble, readBool or a type check, then store it. A false result covers a missing, refused or
// adjusted member alike, so only the notes tell a missing one from the others.
std::string formatNumber(double value) {
  // Whole values print without a fraction, 5 rather than 5.0; the size limit also keeps the cast
  // within long long.
  if (value == std::floor(value) && std::fabs(value) < 1e15)
    return std::to_string(static_cast<long long>(value));
  return OrderedJson(value).dump();
}

// Any JSON number as a double; false for everything else.
bool asDouble(const OrderedJson& value, double& out) {
  // Tested first because is_number_integer is also true for unsigned values, and one above the
  // int64 maximum would not survive that branch.
  if (value.is_number_unsigned()) {
    out = static_cast<double>(value.get<std::uint64_t>());
  } else if (value.is_number_integer()) {
    out = static_cast<double>(value.get<std::int64_t>());
  } else if (value.is_number_float()) {
    out = value.get<double>();
  } else {
    return false;
  }
  return std::isfinite(out);
}

}  // namespace

std::string FieldReader::quote(const OrderedJson& value) {
  std::string text = value.dump(-1, ' ', /*ensure_ascii=*/true, nlohmann::detail::error_handler_t::replace);
  constexpr std::size_t kMax = 40;
  // 37 characters and three dots make 40. The text is pure ASCII by now, so the cut cannot split a
  // multi-byte character.
  if (text.size() > kMax) text = text.substr(0, kMax - 3) + "...";
  return text;
}

// The pointer leads into the caller's object and is valid only as long as that is.
const OrderedJson* FieldReader::find(const char* name) const {
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(name);
  return it == object_.end() ? nullptr : &*it;
}

bool FieldReader::has(const char* name) const { return find(name) != nullptr; }

// Returns false every time, so a reader can note the problem and return in one statement.
bool FieldReader::wrongType(const char* name, const OrderedJson& value, const char* wanted) {
  note(std::string(name) + ": " + quote(value) + " is not " + wanted + "; default used");
  return false;
}

bool FieldReader::readBool(const OrderedJson& value, bool& out) {
  if (value.is_boolean()) {
    out = value.get<bool>();
    return true;
  }
  double number = 0.0;
  if (asDouble(value, number) && (number == 0.0 || number == 1.0)) {
    out = number == 1.0;
    return true;
  }
  return false;
}

bool FieldReader::integer(const char* name, std::int32_t& field, std::int32_t min, std::int32_t max) {
  const OrderedJson* member = find(name);
  if (!member) return false;
  double value = 0.0;
  if (!asDouble(*member, value)) return wrongType(name, *member, "a whole number");
  bool clean = true;
  // Halves round away from zero, so 2.5 becomes 3.
  const double whole = std::round(value);
  if (whole != value) {
    note(std::string(name) + ": " + quote(*member) + " is not a whole number; " + formatNumber(whole) +
         " used");
    clean = false;
  }
  // Bounded while still a double, since casting something like 1e300 straight to int32 is
  // undefined. Rounding comes first: 2.6 with a maximum of 2 becomes 3, then 2, and leaves two
  // notes.
  double bounded = whole;
  if (bounded < min) bounded = min;
  if (bounded > max) bounded = max;
  if (bounded != whole) {
    note(std::string(name) + ": " + quote(*member) + " is out of range; " +
         std::to_string(static_cast<std::int32_t>(bounded)) + " used");
    clean = false;
  }
  // The adjusted value is stored even when the result is false.
  field = static_cast<std::int32_t>(bounded);
  return clean;
}

bool FieldReader::number(const char* name, float& field, float min, float max) {
  const OrderedJson* member = find(name);
  if (!member) return false;
  double value = 0.0;
  if (!asDouble(*member, value)) return wrongType(name, *member, "a number");
  double bounded = value;
  if (bounded < min) bounded = min;
  if (bounded > max) bounded = max;
  field = static_cast<float>(bounded);
  // Compared as doubles, so precision lost in the cast to float is not reported.
  if (bounded != value) {
    note(std::string(name) + ": " + quote(*member) + " is out of range; " + formatNumber(bounded) + " used");
    return false;
  }
  return true;
}

bool FieldReader::boolean(const char* name, bool& field) {
  const OrderedJson* member = find(name);
  if (!member) return false;
  // readBool leaves the field alone when it fails, which keeps the default.
  if (!readBool(*member, field)) return wrongType(name, *member, "true or false");
  return true;
}

bool FieldReader::text(const char* name, std::string& field) {
  const OrderedJson* member = find(name);
  if (!member) return false;
  if (!member->is_string()) return wrongType(name, *member, "a text");
  field = member->get<std::string>();
  return true;
}

bool FieldReader::vec2(const char* name, Vec2& field, float limit) {
  const OrderedJson* member = find(name);
  if (!member) return false;
  if (!member->is_object()) return wrongType(name, *member, "a position {\"x\":..,\"y\":..}");
  bool clean = true;
  // Each axis is judged alone, and clean only ever goes from true to false, so a good y cannot
  // hide a bad x. With a limit of 100, {"x":500,"y":"a"} sets x to 100, keeps y and adds two
  // notes.
  auto coordinate = [&](const char* axis, float& out) {
    auto it = member->find(axis);
    if (it == member->end()) return;
    const std::string label = std::string(name) + "." + axis;
    double v = 0.0;
    if (!asDouble(*it, v)) {
      clean = wrongType(label.c_str(), *it, "a number");
      return;
    }
    const double bounded = v < -limit ? -limit : (v > limit ? limit : v);
    out = static_cast<float>(bounded);
    if (bounded != v) {
      note(label + ": " + quote(*it) + " is out of range; " + formatNumber(bounded) + " used");
      clean = false;
    }
  };
  coordinate("x", field.x);
  coordinate("y", field.y);
  return clean;
}

}  // namespace engine::store
