#pragma once
// Game-event trace: one JSON object per line with the frame number, the game
// time, the event name and its fields. Off unless a file was opened.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Trace {
 public:
  /// Starts writing to `path` (truncating it). False, with a message, when it cannot be opened.
  static bool open(const std::string& path, std::string* error = nullptr);
  static void close();
  /// Empty while every line reached the file; else one line saying why it could not be
  /// written (a full disk, /dev/full). Writing stops at the first failure.
  static std::string writeError();
  static bool enabled();
  /// Writes {"frame":..,"time":..,"event":name, ...fields}. Lines are flushed at once
  /// so a trace survives a crash or a kill.
  static void event(const std::string& name, const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());
  /// Also hands every event to `sink` (tests read events without a file).
  static void setSink(std::function<void(const nlohmann::ordered_json&)> sink);
};

}  // namespace engine
