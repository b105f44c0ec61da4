#pragma once
// Game-event trace: one JSON object per line with the frame number, the game
// time, the event name and its fields. Off unless a file was opened.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Trace {
 public:
  /// Starts writing to `path` (truncating it). False, with a message, when it cannot be opened.
  static bool open(const std::string& path, std::string* error = nullptr);
  static void close();
  static bool enabled();
  /// Writes {"frame":..,"time":..,"event":name, ...fields}. Lines are flushed at once
  /// so a trace survives a crash or a kill.
  static void event(const std::string& name,
                    const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());
  /// Also hands every event to `sink` (tests read events without a file).
  static void setSink(std::function<void(const nlohmann::ordered_json&)> sink);
};

}  // namespace engine
