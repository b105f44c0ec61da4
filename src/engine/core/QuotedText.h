// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Outside text as it may stand in a one-line message: bytes that would break the line or
// the terminal escaped, and no longer than a line can carry. A 100 MB key name or a 10 KB
// folder name is shown by its start, cut where a character ends, with "…" after it.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// How much of a value a message quotes, in bytes of the value itself.
inline constexpr std::size_t kQuotedBytes = 200;
/// How long a whole message made of such values may grow.
inline constexpr std::size_t kMessageBytes = 1000;

/// `text` as it may stand in a one-line message: control characters, DEL, bytes that are
/// not UTF-8, the backslash and the double quote escaped (\xNN, \\, \"); valid UTF-8 kept.
/// Only the first `maxBytes` bytes of `text` are shown; "…" follows when some were left out.
std::string escapeBytes(std::string_view text, std::size_t maxBytes = kQuotedBytes);
/// escapeBytes(text, maxBytes) in double quotes (the "…" inside them).
std::string quotedText(std::string_view text, std::size_t maxBytes = kQuotedBytes);

/// `text` itself when it has at most `maxBytes` bytes; else its start, cut where a UTF-8
/// character ends, and "…". Nothing is escaped.
std::string shortened(std::string_view text, std::size_t maxBytes = kMessageBytes);

}  // namespace engine
