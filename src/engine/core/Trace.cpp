// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Trace.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/RateGate.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
struct TraceState {
  std::FILE* file = nullptr;
  std::string path;
  std::string writeError;
  std::function<void(const nlohmann::ordered_json&)> sink;
  RateGate gate{Trace::kLinesPerKindPerSecond};
  std::mutex mutex;
};
TraceState& st() {
  static TraceState s;
  return s;
}

// Stops writing after a failed write and says why, once. Called with the lock held.
void failWriting(TraceState& s, int error) {
  s.writeError = "cannot write trace file " + s.path + " (" + std::strerror(error) + ")";
  std::fclose(s.file);
  s.file = nullptr;
}
// Writes one line to the file and the sink. Called with the lock held.
void writeLine(TraceState& s, const nlohmann::ordered_json& line) {
  if (s.file) {
    auto text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    errno = 0;
    if (std::fputs(text.c_str(), s.file) < 0 || std::fputc('\n', s.file) == EOF || std::fflush(s.file) != 0)
      failWriting(s, errno ? errno : EIO);
  }
  if (s.sink) s.sink(line);
}

nlohmann::ordered_json lineFor(const std::string& name) {
  nlohmann::ordered_json line;
  line["frame"] = Time::frameCount();
  line["time"] = std::round(Time::time() * 1000.0) / 1000.0;
  line["event"] = name;
  return line;
}

// What the gate held back, one line for each kind and second. Called with the lock held.
void writeSummaries(TraceState& s, const std::vector<RateGate::Held>& held) {
  for (const RateGate::Held& h : held) {
    nlohmann::ordered_json line = lineFor("trace_summarised");
    line["kind"] = h.kind;
    line["second"] = h.period;
    line["count"] = h.count;
    writeLine(s, line);
  }
}

}  // namespace

void Trace::writeEvent(const std::string& name, const TraceField* first, const TraceField* last) {
  if (!enabled()) return;
  // Seconds of play: a frame is 1/60 s, with or without a window.
  const auto second = static_cast<std::int64_t>(Time::frameCount() / 60);
  std::vector<RateGate::Held> held;
  std::lock_guard lock(st().mutex);
  const bool admitted = st().gate.admit(name, second, held);
  writeSummaries(st(), held);
  if (!admitted) return;
  nlohmann::ordered_json line = lineFor(name);
  for (const TraceField* f = first; f != last; ++f)
    std::visit([&](const auto& v) { line[f->key] = v; }, f->value.value);
  writeLine(st(), line);
}

bool Trace::open(const std::string& path, std::string* error) {
  close();
  std::lock_guard lock(st().mutex);
  st().writeError.clear();
  st().gate.flush();
  st().path = path;
  errno = 0;
  st().file = std::fopen(path.c_str(), "w");
  if (!st().file) {
    if (error)
      *error =
          "cannot write trace file " + path + (errno ? std::string(" (") + std::strerror(errno) + ")" : "");
    return false;
  }
  return true;
}

void Trace::close() {
  std::lock_guard lock(st().mutex);
  writeSummaries(st(), st().gate.flush());
  if (st().file) {
    errno = 0;
    // The last lines may only fail now, when the buffer goes out.
    if (std::fclose(st().file) != 0 && st().writeError.empty())
      st().writeError =
          "cannot write trace file " + st().path + " (" + std::strerror(errno ? errno : EIO) + ")";
  }
  st().file = nullptr;
}

std::string Trace::writeError() {
  std::lock_guard lock(st().mutex);
  return st().writeError;
}

bool Trace::enabled() { return st().file != nullptr || static_cast<bool>(st().sink); }

void Trace::setSink(std::function<void(const nlohmann::ordered_json&)> sink) {
  std::lock_guard lock(st().mutex);
  st().sink = std::move(sink);
}

void Trace::event(const std::string& name, std::initializer_list<TraceField> fields) {
  writeEvent(name, fields.begin(), fields.end());
}

void Trace::event(const std::string& name, const std::vector<TraceField>& fields) {
  writeEvent(name, fields.data(), fields.data() + fields.size());
}

}  // namespace engine
