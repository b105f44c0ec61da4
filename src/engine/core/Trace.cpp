#include "engine/core/Trace.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"

namespace engine {
namespace {
struct TraceState {
  std::FILE* file = nullptr;
  std::function<void(const nlohmann::ordered_json&)> sink;
  std::mutex mutex;
};
TraceState& st() {
  static TraceState s;
  return s;
}
}  // namespace

bool Trace::open(const std::string& path, std::string* error) {
  close();
  std::lock_guard lock(st().mutex);
  st().file = std::fopen(path.c_str(), "w");
  if (!st().file) {
    if (error) *error = "cannot write trace file " + path;
    return false;
  }
  return true;
}

void Trace::close() {
  std::lock_guard lock(st().mutex);
  if (st().file) std::fclose(st().file);
  st().file = nullptr;
}

bool Trace::enabled() { return st().file != nullptr || static_cast<bool>(st().sink); }

void Trace::setSink(std::function<void(const nlohmann::ordered_json&)> sink) {
  std::lock_guard lock(st().mutex);
  st().sink = std::move(sink);
}

void Trace::event(const std::string& name, std::initializer_list<TraceField> fields) {
  if (!enabled()) return;
  nlohmann::ordered_json line;
  line["frame"] = Time::frameCount();
  line["time"] = std::round(Time::time() * 1000.0) / 1000.0;
  line["event"] = name;
  for (const TraceField& f : fields) std::visit([&](const auto& v) { line[f.key] = v; }, f.value.value);
  std::lock_guard lock(st().mutex);
  if (st().file) {
    auto text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::fputs(text.c_str(), st().file);
    std::fputc('\n', st().file);
    std::fflush(st().file);
  }
  if (st().sink) st().sink(line);
}

}  // namespace engine
