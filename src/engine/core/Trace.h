// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Game-event trace: one JSON object per line with the frame number, the game
// time, the event name and its fields. Off unless a file was opened.
//
//   Trace::event("block_broken", {{"x", p.x}, {"y", p.y}});
//
// Fields are plain values (numbers, booleans, text) kept in the order given; JSON itself
// stays inside Trace.cpp, so including this header costs no JSON parser.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// One field's value: a boolean, a whole number, a real number or text.
struct TraceValue {
  std::variant<bool, std::int64_t, double, std::string> value;

  TraceValue(bool b) : value(b) {}
  template <class T>
  requires(std::integral<T> && !std::same_as<T, bool>) TraceValue(T n)
      : value(static_cast<std::int64_t>(n)) {}
  template <std::floating_point T>
  TraceValue(T x) : value(static_cast<double>(x)) {}
  TraceValue(const char* text) : value(std::string(text)) {}
  TraceValue(std::string_view text) : value(std::string(text)) {}
  TraceValue(std::string text) : value(std::move(text)) {}
};

struct TraceField {
  std::string key;
  TraceValue value;
};

class Trace {
 public:
  /// Lines of one event name written in one second of play; beyond it the trace writes one
  /// "trace_summarised" line {kind, second, count} for that name and second instead, so a
  /// flood (a peer sending the same message thousands of times) cannot fill the disk.
  static constexpr std::size_t kLinesPerKindPerSecond = 100;

  /// Starts writing to `path` (truncating it). False, with a message, when it cannot be opened.
  static bool open(const std::string& path, std::string* error = nullptr);
  static void close();
  /// Empty while every line reached the file; else one line saying why it could not be
  /// written (a full disk, /dev/full). Writing stops at the first failure.
  static std::string writeError();
  static bool enabled();
  /// Writes {"frame":..,"time":..,"event":name, ...fields}. Lines are flushed at once
  /// so a trace survives a crash or a kill.
  static void event(const std::string& name, std::initializer_list<TraceField> fields = {});
  /// The same, with fields gathered at run time (a line for several objects at once).
  static void event(const std::string& name, const std::vector<TraceField>& fields);
  /// Also hands every event to `sink` as its JSON object (tests read events without a file;
  /// they include <nlohmann/json.hpp> to look into it).
  static void setSink(std::function<void(const nlohmann::ordered_json&)> sink);

 private:
  static void writeEvent(const std::string& name, const TraceField* first, const TraceField* last);
};

}  // namespace engine
