// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/Handshake.h"

#include <charconv>
#include <string>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Trace.h"
#include "game/multiplayer/WireLog.h"

namespace game {

namespace {

// A hello is a dozen bytes; a first frame much longer than this is no hello of ours.
constexpr std::size_t kMaxHelloBytes = 32;

// Exchanges and judges the greeting that opens a connection. greet() sends this side's hello,
// collects the peer's first frame byte by byte and lets read() classify its text. For a peer that
// fails, refusal() turns the outcome into a sentence and tellRefused() carries that sentence to
// the log and the main thread.
std::string helloText() {
  return std::string(Handshake::kGame) + ":" + std::to_string(Handshake::kProtocolVersion);
}

}  // namespace

DetonautDTO Handshake::hello() { return DetonautDTO(helloText(), GameInfo::HELLO); }

Handshake::Outcome Handshake::read(std::string_view payload) {
  Outcome outcome;
  outcome.result = Result::NotTheGame;
  const auto colon = payload.find(':');
  if (colon == std::string_view::npos || payload.substr(0, colon) != kGame) return outcome;
  const std::string_view digits = payload.substr(colon + 1);
  int version = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), version);
  // The number must fill the rest of the payload. "Detonaut:1" is Greeted and "Detonaut:2" is
  // OtherVersion with peerVersion 2, while "Detonaut:", "Detonaut:1x", "Detonaut:-1" and a number
  // too big for int all stay NotTheGame.
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() || version < 0)
    return outcome;
  outcome.peerVersion = version;
  outcome.result = version == kProtocolVersion ? Result::Greeted : Result::OtherVersion;
  return outcome;
}

Handshake::Outcome Handshake::greet(ByteSource& source, const std::function<void(const DetonautDTO&)>& send) {
  // Sent before reading: both sides greet this way, and if each waited for the other first,
  // neither would speak.
  send(hello());
  Outcome outcome;
  const int first = source.readByte();
  if (first < 0) return outcome;  // Silent
  outcome.result = Result::NotTheGame;
  if (first != frameByte(GameInfo::HELLO)) return outcome;
  std::string payload;
  // A payload of 32 bytes can still be closed by the next byte; a 33rd payload byte ends the loop
  // as NotTheGame.
  while (payload.size() <= kMaxHelloBytes) {
    const int byte = source.readByte();
    if (byte < 0) return Outcome{};  // Silent: it began, but never ended in time
    if (byte == frameByte(GameInfo::HELLO)) {
      source.frameCompleted();
      return read(payload);
    }
    payload.push_back(static_cast<char>(byte));
  }
  return outcome;
}

std::string Handshake::refusal(const Outcome& outcome, const std::string& role) {
  // Any role other than "host" gets the client's wording.
  const bool host = role == "host";
  switch (outcome.result) {
    case Result::Greeted:
      return {};
    case Result::Silent:
      return host ? "A device connected but did not answer as Detonaut; it was turned away"
                  : "The host did not answer as Detonaut";
    case Result::NotTheGame:
      return host ? "Something that is not Detonaut connected; it was turned away"
                  : "The other side is not a Detonaut host";
    case Result::OtherVersion:
      return (host ? std::string("A device with another version of Detonaut tried to join")
                   : std::string("The host runs another version of Detonaut")) +
             " (protocol " + std::to_string(outcome.peerVersion) + "; this one speaks " +
             std::to_string(kProtocolVersion) + ")";
  }
  return {};
}

void Handshake::tellRefused(const std::string& role, const std::string& text) {
  WireLog::write(text);
  // The log line is written on the calling thread, the rest runs later from the queue. The strings
  // are captured by value because the caller's references may be gone by then.
  engine::MainThreadQueue::post([role, text] {
    engine::Trace::event("peer_refused", {{"role", role}, {"reason", text}});
    if (onRefused) onRefused(text);
  });
}

}  // namespace game
