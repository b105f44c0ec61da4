/*
 * Writes game events as JSON lines to an optional file and hands the same object to an optional
 * sink. Both live in one shared state whose mutex covers opening, closing, writing and the sink
 * call. A write failure closes the file and leaves its message for writeError(), while the sink
 * keeps receiving events.
 */
#include "engine/core/Trace.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"

namespace engine {
namespace {
struct TraceState {
  std::FILE* file = nullptr;
  std::string path;
  std::string writeError;
  std::function<void(const nlohmann::ordered_json&)> sink;
  std::mutex mutex;
};
TraceState& st() {
  static TraceState s;
  return s;
}

// Stops writing after a failed write and says why, once. Called with the lock held.
void failWriting(TraceState& s, int error) {
  // The message is built before fclose, and from the caller's saved error code, since closing may
  // change errno.
  s.writeError = "cannot write trace file " + s.path + " (" + std::strerror(error) + ")";
  std::fclose(s.file);
  s.file = nullptr;
}
}  // namespace

bool Trace::open(const std::string& path, std::string* error) {
  // Comes before the lock because close() takes the same mutex, which is not recursive.
  close();
  std::lock_guard lock(st().mutex);
  st().writeError.clear();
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
  if (st().file) {
    errno = 0;
    // The last lines may only fail now, when the buffer goes out.
    if (std::fclose(st().file) != 0 && st().writeError.empty())
      st().writeError =
          "cannot write trace file " + st().path + " (" + std::strerror(errno ? errno : EIO) + ")";
  }
  // fclose gives up the stream even when it reports failure, so the pointer is dropped either way.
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
  if (!enabled()) return;
  nlohmann::ordered_json line;
  line["frame"] = Time::frameCount();
  // Rounds to milliseconds: 1.23456 is written as 1.235.
  line["time"] = std::round(Time::time() * 1000.0) / 1000.0;
  line["event"] = name;
  for (const TraceField& f : fields) std::visit([&](const auto& v) { line[f.key] = v; }, f.value.value);
  std::lock_guard lock(st().mutex);
  if (st().file) {
    // The replace handler substitutes invalid UTF-8 in text, where the default one would throw.
    auto text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    errno = 0;
    if (std::fputs(text.c_str(), st().file) < 0 || std::fputc('\n', st().file) == EOF ||
        std::fflush(st().file) != 0)
      failWriting(st(), errno ? errno : EIO);
  }
  // Runs with the mutex held, so a sink must not call event(), setSink() or anything else here
  // that locks it.
  if (st().sink) st().sink(line);
}

}  // namespace engine
