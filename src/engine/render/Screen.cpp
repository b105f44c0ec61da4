// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/Screen.h"

namespace engine {
namespace {
// Keeps the logical size in two file-local ints; setLogicalSize rejects the pair if either is
// below 1, so aspect() never divides by zero.
int gWidth = Screen::kDefaultWidth;
int gHeight = Screen::kDefaultHeight;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }

void Screen::setLogicalSize(int width, int height) {
  if (width < 1 || height < 1) return;
  gWidth = width;
  gHeight = height;
}

}  // namespace engine
