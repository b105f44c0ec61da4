// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers shared by the stream tests.
#include "support/Recorder.h"

namespace engine::rx::test {

using test_support::Recorder;
using test_support::waitFor;

}  // namespace engine::rx::test
