// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine's rules that calling code must not break, each checked where it is enforced:
//
//   if (!ENGINE_ASSERT(!scene.locked(), "a scene is not replaced while a frame runs over it"))
//     return false;
//
// A broken rule is a bug in the caller. Under Mode::Abort (debug builds, and the tests) the
// program stops with the rule, the condition and the place, so the bug cannot pass
// unnoticed. Under Mode::Log (release builds) the rule is logged once per place,
// ENGINE_ASSERT gives false, and the caller returns safely without doing what was asked,
// as its own comment says.
namespace engine::assertion {

enum class Mode { Abort, Log };

/// How broken rules are handled from now on; the default follows the build (NDEBUG: Log).
void setMode(Mode mode);
Mode mode();
/// Reports a broken rule; returns false under Mode::Log and does not return under Abort.
bool fail(const char* condition, const char* rule, const char* file, int line);

}  // namespace engine::assertion

/// True when `condition` holds; otherwise reports `rule` (see above).
#define ENGINE_ASSERT(condition, rule) \
  (static_cast<bool>(condition) || ::engine::assertion::fail(#condition, rule, __FILE__, __LINE__))
