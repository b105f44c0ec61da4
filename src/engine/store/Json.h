// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JSON text of plain records: one object per record, one member per field, in the order
// the fields are listed in DETONAUT_RECORD, each named exactly as its field, or by the
// stored name an entry `(field, "key")` gives it.
//
//   struct Options { int volume = 5; engine::Vec2 pad{1, 2}; };
//   DETONAUT_RECORD(Options, volume, pad)      // after the struct, in its namespace
//   toJson(Options{})  ->  {"volume":5,"pad":{"x":1.0,"y":2.0}}
//
// Supported field types: bool, integers, enumerations (as their integer value), float,
// double, std::string, engine::Vec2 ({"x":..,"y":..}), std::vector and std::array of
// those, and other records. Reading is strict about types (a string where a number
// belongs rejects the whole text) and lenient about presence: a member missing from the
// text keeps the field's default initialiser, and unknown members are ignored, so records
// written by older or newer builds still load.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine::store {

using OrderedJson = nlohmann::ordered_json;

namespace detail {

template <typename T>
inline constexpr bool alwaysFalse = false;

template <typename T>
struct IsVector : std::false_type {};
template <typename E, typename A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <typename T>
struct IsArray : std::false_type {};
template <typename E, std::size_t N>
struct IsArray<std::array<E, N>> : std::true_type {};

/// A type made a record by DETONAUT_RECORD (found by argument-dependent lookup).
template <typename T>
concept Record = requires(const T& in, T& out, OrderedJson& j, const OrderedJson& cj) {
  detonautRecordWrite(j, in);
  { detonautRecordRead(cj, out) } -> std::same_as<bool>;
};

/// The double whose shortest text is the float's shortest text, so 0.1f is written as 0.1
/// rather than 0.10000000149011612, and reads back as the same float.
inline double floatForText(float f) {
  if (!std::isfinite(f)) return static_cast<double>(f);
  char buffer[32];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, f);
  double d = 0.0;
  auto read = std::from_chars(buffer, written.ptr, d);
  if (written.ec != std::errc() || read.ec != std::errc() || static_cast<float>(d) != f) {
    return static_cast<double>(f);
  }
  return d;
}

template <typename T>
OrderedJson encode(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return OrderedJson(value);
  } else if constexpr (std::is_enum_v<T>) {
    return encode(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    return OrderedJson(static_cast<std::int64_t>(value));
  } else if constexpr (std::is_integral_v<T>) {
    return OrderedJson(static_cast<std::uint64_t>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    return OrderedJson(floatForText(value));  // NaN and infinity become null
  } else if constexpr (std::is_floating_point_v<T>) {
    return OrderedJson(static_cast<double>(value));
  } else if constexpr (std::is_same_v<T, std::string>) {
    return OrderedJson(value);
  } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
    OrderedJson array = OrderedJson::array();
    for (const typename T::value_type& element : value) array.push_back(encode(element));
    return array;
  } else if constexpr (Record<T>) {
    OrderedJson object = OrderedJson::object();
    detonautRecordWrite(object, value);
    return object;
  } else {
    static_assert(alwaysFalse<T>, "type has no JSON form: add DETONAUT_RECORD for it");
  }
}

template <typename T>
bool decode(const OrderedJson& j, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (!decode(j, raw)) return false;
    out = static_cast<T>(raw);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    if (j.is_number_unsigned()) {
      auto raw = j.get<std::uint64_t>();
      if (!std::in_range<T>(raw)) return false;
      out = static_cast<T>(raw);
      return true;
    }
    if (j.is_number_integer()) {
      auto raw = j.get<std::int64_t>();
      if (!std::in_range<T>(raw)) return false;
      out = static_cast<T>(raw);
      return true;
    }
    return false;
  } else if constexpr (std::is_floating_point_v<T>) {
    // A NaN or infinity was written as null; keep the default rather than lose the record.
    if (j.is_null()) return true;
    if (!j.is_number()) return false;
    double raw = j.get<double>();
    if (!std::isfinite(raw) || std::fabs(raw) > static_cast<double>(std::numeric_limits<T>::max())) {
      return false;
    }
    out = static_cast<T>(raw);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return false;
    T result;
    result.reserve(j.size());
    for (const auto& item : j) {
      typename T::value_type element{};
      if (!decode(item, element)) return false;
      result.push_back(std::move(element));
    }
    out = std::move(result);
    return true;
  } else if constexpr (IsArray<T>::value) {
    // A shorter array fills the front and keeps the defaults behind; extra items are ignored.
    if (!j.is_array()) return false;
    std::size_t count = std::min(j.size(), out.size());
    for (std::size_t i = 0; i < count; ++i)
      if (!decode(j[i], out[i])) return false;
    return true;
  } else if constexpr (Record<T>) {
    if (!j.is_object()) return false;
    return detonautRecordRead(j, out);
  } else {
    static_assert(alwaysFalse<T>, "type has no JSON form: add DETONAUT_RECORD for it");
  }
}

}  // namespace detail

/// The JSON value of `value` (a record, or any supported field type).
template <typename T>
OrderedJson toOrderedJson(const T& value) {
  return detail::encode(value);
}

/// Compact JSON text of `value`. Bytes that are not UTF-8 in strings are written as U+FFFD
/// instead of failing, so any stored name can be saved.
template <typename T>
std::string toJson(const T& value) {
  return toOrderedJson(value).dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

/// The value `json` describes, starting from a default-constructed T; nullopt when a member
/// has the wrong type or range.
template <typename T>
std::optional<T> fromOrderedJson(const OrderedJson& json) {
  T value{};
  if (!detail::decode(json, value)) return std::nullopt;
  return value;
}

/// Parses `text`; nullopt when it is not JSON or does not fit T. Never throws.
template <typename T>
std::optional<T> fromJson(const std::string& text) {
  OrderedJson json = OrderedJson::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return std::nullopt;
  return fromOrderedJson<T>(json);
}

}  // namespace engine::store

// Member-list plumbing for DETONAUT_RECORD (up to 64 fields).
// clang-format off
#define DETONAUT_RECORD_NARGS(...) DETONAUT_RECORD_NARGS_(__VA_ARGS__, 64, 63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1)
#define DETONAUT_RECORD_NARGS_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38, _39, _40, _41, _42, _43, _44, _45, _46, _47, _48, _49, _50, _51, _52, _53, _54, _55, _56, _57, _58, _59, _60, _61, _62, _63, _64, N, ...) N
#define DETONAUT_RECORD_CAT(a, b) DETONAUT_RECORD_CAT_(a, b)
#define DETONAUT_RECORD_CAT_(a, b) a##b
#define DETONAUT_RECORD_EACH(M, ...) \
  DETONAUT_RECORD_CAT(DETONAUT_RECORD_EACH_, DETONAUT_RECORD_NARGS(__VA_ARGS__))(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_1(M, a) M(a)
#define DETONAUT_RECORD_EACH_2(M, a, ...) M(a) DETONAUT_RECORD_EACH_1(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_3(M, a, ...) M(a) DETONAUT_RECORD_EACH_2(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_4(M, a, ...) M(a) DETONAUT_RECORD_EACH_3(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_5(M, a, ...) M(a) DETONAUT_RECORD_EACH_4(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_6(M, a, ...) M(a) DETONAUT_RECORD_EACH_5(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_7(M, a, ...) M(a) DETONAUT_RECORD_EACH_6(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_8(M, a, ...) M(a) DETONAUT_RECORD_EACH_7(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_9(M, a, ...) M(a) DETONAUT_RECORD_EACH_8(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_10(M, a, ...) M(a) DETONAUT_RECORD_EACH_9(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_11(M, a, ...) M(a) DETONAUT_RECORD_EACH_10(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_12(M, a, ...) M(a) DETONAUT_RECORD_EACH_11(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_13(M, a, ...) M(a) DETONAUT_RECORD_EACH_12(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_14(M, a, ...) M(a) DETONAUT_RECORD_EACH_13(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_15(M, a, ...) M(a) DETONAUT_RECORD_EACH_14(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_16(M, a, ...) M(a) DETONAUT_RECORD_EACH_15(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_17(M, a, ...) M(a) DETONAUT_RECORD_EACH_16(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_18(M, a, ...) M(a) DETONAUT_RECORD_EACH_17(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_19(M, a, ...) M(a) DETONAUT_RECORD_EACH_18(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_20(M, a, ...) M(a) DETONAUT_RECORD_EACH_19(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_21(M, a, ...) M(a) DETONAUT_RECORD_EACH_20(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_22(M, a, ...) M(a) DETONAUT_RECORD_EACH_21(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_23(M, a, ...) M(a) DETONAUT_RECORD_EACH_22(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_24(M, a, ...) M(a) DETONAUT_RECORD_EACH_23(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_25(M, a, ...) M(a) DETONAUT_RECORD_EACH_24(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_26(M, a, ...) M(a) DETONAUT_RECORD_EACH_25(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_27(M, a, ...) M(a) DETONAUT_RECORD_EACH_26(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_28(M, a, ...) M(a) DETONAUT_RECORD_EACH_27(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_29(M, a, ...) M(a) DETONAUT_RECORD_EACH_28(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_30(M, a, ...) M(a) DETONAUT_RECORD_EACH_29(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_31(M, a, ...) M(a) DETONAUT_RECORD_EACH_30(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_32(M, a, ...) M(a) DETONAUT_RECORD_EACH_31(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_33(M, a, ...) M(a) DETONAUT_RECORD_EACH_32(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_34(M, a, ...) M(a) DETONAUT_RECORD_EACH_33(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_35(M, a, ...) M(a) DETONAUT_RECORD_EACH_34(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_36(M, a, ...) M(a) DETONAUT_RECORD_EACH_35(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_37(M, a, ...) M(a) DETONAUT_RECORD_EACH_36(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_38(M, a, ...) M(a) DETONAUT_RECORD_EACH_37(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_39(M, a, ...) M(a) DETONAUT_RECORD_EACH_38(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_40(M, a, ...) M(a) DETONAUT_RECORD_EACH_39(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_41(M, a, ...) M(a) DETONAUT_RECORD_EACH_40(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_42(M, a, ...) M(a) DETONAUT_RECORD_EACH_41(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_43(M, a, ...) M(a) DETONAUT_RECORD_EACH_42(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_44(M, a, ...) M(a) DETONAUT_RECORD_EACH_43(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_45(M, a, ...) M(a) DETONAUT_RECORD_EACH_44(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_46(M, a, ...) M(a) DETONAUT_RECORD_EACH_45(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_47(M, a, ...) M(a) DETONAUT_RECORD_EACH_46(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_48(M, a, ...) M(a) DETONAUT_RECORD_EACH_47(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_49(M, a, ...) M(a) DETONAUT_RECORD_EACH_48(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_50(M, a, ...) M(a) DETONAUT_RECORD_EACH_49(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_51(M, a, ...) M(a) DETONAUT_RECORD_EACH_50(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_52(M, a, ...) M(a) DETONAUT_RECORD_EACH_51(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_53(M, a, ...) M(a) DETONAUT_RECORD_EACH_52(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_54(M, a, ...) M(a) DETONAUT_RECORD_EACH_53(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_55(M, a, ...) M(a) DETONAUT_RECORD_EACH_54(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_56(M, a, ...) M(a) DETONAUT_RECORD_EACH_55(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_57(M, a, ...) M(a) DETONAUT_RECORD_EACH_56(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_58(M, a, ...) M(a) DETONAUT_RECORD_EACH_57(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_59(M, a, ...) M(a) DETONAUT_RECORD_EACH_58(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_60(M, a, ...) M(a) DETONAUT_RECORD_EACH_59(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_61(M, a, ...) M(a) DETONAUT_RECORD_EACH_60(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_62(M, a, ...) M(a) DETONAUT_RECORD_EACH_61(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_63(M, a, ...) M(a) DETONAUT_RECORD_EACH_62(M, __VA_ARGS__)
#define DETONAUT_RECORD_EACH_64(M, a, ...) M(a) DETONAUT_RECORD_EACH_63(M, __VA_ARGS__)
// clang-format on

// An entry is a field name, stored under that name, or `(field, "key")`, stored under
// "key" (a stored spelling the field's own name no longer has).
#define DETONAUT_RECORD_SECOND(a, b, ...) b
#define DETONAUT_RECORD_SECOND_(...) DETONAUT_RECORD_SECOND(__VA_ARGS__)
#define DETONAUT_RECORD_PROBE(...) ~, 1
#define DETONAUT_RECORD_IS_KEYED(m) DETONAUT_RECORD_SECOND_(DETONAUT_RECORD_PROBE m, 0, ~)
#define DETONAUT_RECORD_FIELD_0(m) m
#define DETONAUT_RECORD_FIELD_1(m) DETONAUT_RECORD_FIELD_KEYED m
#define DETONAUT_RECORD_FIELD_KEYED(field, key) field
#define DETONAUT_RECORD_KEY_0(m) #m
#define DETONAUT_RECORD_KEY_1(m) DETONAUT_RECORD_KEY_KEYED m
#define DETONAUT_RECORD_KEY_KEYED(field, key) key
#define DETONAUT_RECORD_FIELD(m) DETONAUT_RECORD_CAT(DETONAUT_RECORD_FIELD_, DETONAUT_RECORD_IS_KEYED(m))(m)
#define DETONAUT_RECORD_KEY(m) DETONAUT_RECORD_CAT(DETONAUT_RECORD_KEY_, DETONAUT_RECORD_IS_KEYED(m))(m)

#define DETONAUT_RECORD_WRITE_MEMBER(m) \
  json[DETONAUT_RECORD_KEY(m)] = ::engine::store::detail::encode(record.DETONAUT_RECORD_FIELD(m));
#define DETONAUT_RECORD_READ_MEMBER(m)                                                                    \
  if (auto found = json.find(DETONAUT_RECORD_KEY(m));                                                     \
      found != json.end() && !::engine::store::detail::decode(*found, record.DETONAUT_RECORD_FIELD(m))) { \
    return false;                                                                                         \
  }

/// Makes `Type` a JSON record with the listed fields, in that order. Place it after the
/// struct, at namespace scope in the struct's own namespace.
#define DETONAUT_RECORD(Type, ...)                                                                           \
  [[maybe_unused]] inline void detonautRecordWrite(::engine::store::OrderedJson& json, const Type& record) { \
    DETONAUT_RECORD_EACH(DETONAUT_RECORD_WRITE_MEMBER, __VA_ARGS__)                                          \
  }                                                                                                          \
  [[maybe_unused]] inline bool detonautRecordRead(const ::engine::store::OrderedJson& json, Type& record) {  \
    DETONAUT_RECORD_EACH(DETONAUT_RECORD_READ_MEMBER, __VA_ARGS__)                                           \
    return true;                                                                                             \
  }

namespace engine {
DETONAUT_RECORD(Vec2, x, y)
}  // namespace engine
