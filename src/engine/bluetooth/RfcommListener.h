// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A listening socket of the device layer that serves one peer at a time. accept() blocks on
// the connection thread; close() from any thread wakes it and takes the service off the air
// (its service record, or its socket file).
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/bluetooth/RfcommStream.h"

namespace engine::bluetooth {

class RfcommListener {
 public:
  /// Takes ownership of the listening `fd`; `withdraw` runs once, at the first close().
  RfcommListener(int fd, std::function<void()> withdraw);
  ~RfcommListener();
  RfcommListener(const RfcommListener&) = delete;
  RfcommListener& operator=(const RfcommListener&) = delete;

  /// Waits for a peer. Null when close() was called or accepting failed (see error()).
  std::shared_ptr<RfcommStream> accept();
  void close();
  bool isClosed() const { return closed_.load(); }
  std::string error() const;

 private:
  int fd_ = -1;
  int wake_ = -1;
  std::atomic<bool> closed_{false};
  std::function<void()> withdraw_;
  mutable std::mutex mutex_;
  std::string error_;
};

}  // namespace engine::bluetooth
