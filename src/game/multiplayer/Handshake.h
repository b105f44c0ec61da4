// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first thing both sides of a connection do: each sends a short hello with the game's
// name and the protocol version it speaks (code HELLO, payload "Detonaut:1"), then waits a
// few seconds for the other's. Only a peer that answers with the same game and version is
// played with: a stray connection, a port scanner, another program or another version of
// the game is closed, and the lobby says why. Until then nothing else is read or sent, so
// a waiting host loads nothing for a connection that never greets it.
//
// Every transport calls greet() on its connection thread, on the bytes of a connection it
// has just made, before the connection counts as made.
#include <atomic>
#include <functional>
#include <string>
#include <string_view>

#include "game/multiplayer/ByteSource.h"
#include "game/streams/DetonautDTO.h"

namespace game {

class Handshake {
 public:
  static constexpr std::string_view kGame = "Detonaut";
  /// Raised whenever the frames change in a way an older copy would misread.
  static constexpr int kProtocolVersion = 1;
  /// How long a side waits for the other's whole hello.
  static constexpr int kTimeoutMs = 3000;
  /// The wait in use (the network session's): kTimeoutMs; tests shorten it.
  static std::atomic<int>& timeoutMs();

  enum class Result {
    Greeted,       // the same game and version
    Silent,        // no whole hello in time, or the connection ended first
    NotTheGame,    // something else answered
    OtherVersion,  // the game, speaking another protocol version
  };
  struct Outcome {
    Result result = Result::Silent;
    /// The version the peer spoke (OtherVersion).
    int peerVersion = 0;
    bool greeted() const { return result == Result::Greeted; }
  };

  /// "Detonaut:1" in a HELLO frame.
  static DetonautDTO hello();
  /// What a hello payload says: Greeted, OtherVersion or NotTheGame.
  static Outcome read(std::string_view payload);

  /// Sends this side's hello with `send`, then reads the peer's first frame from `source`,
  /// which must give up (-1) once the time of its first whole frame is over. Never reads
  /// past the hello, so what follows it is left for the receive loop.
  static Outcome greet(ByteSource& source, const std::function<void(const DetonautDTO&)>& send);

  /// What the lobby tells the player about a peer that was not played with: `role` is
  /// "host" (a device tried to join) or "client" (the device joined).
  static std::string refusal(const Outcome& outcome, const std::string& role);
  /// Shows a refusal in the lobby; installed by the game. Without it refusals are only logged.
  using Notice = std::function<void(const std::string& text)>;
  static inline Notice onRefused;
  /// Logs `text`, traces it and hands it to onRefused. Any thread.
  static void tellRefused(const std::string& role, const std::string& text);
};

}  // namespace game
