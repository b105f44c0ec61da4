// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/WindowRecord.h"

#include <cmath>

#include "engine/store/Json.h"
#include "engine/store/Preferences.h"

namespace engine::app {

namespace {

using store::OrderedJson;

/// A whole number within ±kMaxSide, or nothing.
std::optional<int> whole(const OrderedJson& json, const char* name, int min) {
  // `min` is the lower bound, so sizes can demand 1 while positions may be negative.
  const auto it = json.find(name);
  if (it == json.end() || !it->is_number()) return std::nullopt;
  const double v = it->get<double>();
  // The range is tested before the cast because converting a double that int cannot hold is
  // undefined. 800.0 passes as 800; 800.5 does not.
  if (!std::isfinite(v) || v != std::floor(v) || v < min || v > WindowRecord::kMaxSide) return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

std::string WindowRecord::toText(const WindowPlace& place) {
  OrderedJson json = OrderedJson::object();
  // Without a position the keys are left out, which fromText reads back as hasPosition staying
  // false.
  if (place.hasPosition) {
    json["x"] = place.x;
    json["y"] = place.y;
  }
  json["width"] = place.width;
  json["height"] = place.height;
  json["fullscreen"] = place.fullscreen;
  return json.dump();
}

std::optional<WindowPlace> WindowRecord::fromText(const std::string& text) {
  const auto json = OrderedJson::parse(text, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, malformed text comes back as a discarded value instead of a throw.
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  const auto width = whole(json, "width", 1);
  const auto height = whole(json, "height", 1);
  // A size is required: a width of 0 or a missing height rejects the whole record.
  if (!width || !height) return std::nullopt;
  WindowPlace place;
  place.width = *width;
  place.height = *height;
  const auto x = whole(json, "x", -kMaxSide);
  const auto y = whole(json, "y", -kMaxSide);
  // A position counts only as a pair. With x 40 and y 20000, y is out of range, so both are
  // dropped and the size is kept.
  if (x && y) {
    place.x = *x;
    place.y = *y;
    place.hasPosition = true;
  }
  // A missing or non-boolean value keeps WindowPlace's default and does not reject the record.
  if (const auto it = json.find("fullscreen"); it != json.end() && it->is_boolean())
    place.fullscreen = it->get<bool>();
  return place;
}

std::optional<WindowPlace> WindowRecord::read() {
  const std::string text = store::Preferences::instance().getString(kKey, "");
  // The empty default makes an absent key and an empty stored value read alike, as no record.
  if (text.empty()) return std::nullopt;
  return fromText(text);
}

bool WindowRecord::write(const WindowPlace& place) {
  auto& prefs = store::Preferences::instance();
  const bool written = prefs.setString(kKey, toText(place));
  prefs.save();
  return written;
}

}  // namespace engine::app
