// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace engine {

/// In the sanitizer build, keeps the OpenGL driver's libraries that are loaded now until
/// the process ends; elsewhere it does nothing. The driver unloads itself when its display
/// closes, and the blocks it still holds from its own globals then look lost to the leak
/// check, in a library that no longer has a name a suppression could match. Kept loaded,
/// they stay reachable, and a real leak of ours still shows.
void pinGlDriverForLeakCheck();

}  // namespace engine
