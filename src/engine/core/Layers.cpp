// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Layers.h"

namespace engine {
namespace {
// Keeps one name per layer in a shared array and answers lookups by linear scan, so the lowest
// index wins when two layers share a name.
std::array<std::string, Layers::kCount>& names() {
  static std::array<std::string, Layers::kCount> n = {"Default"};
  return n;
}
}  // namespace

int Layers::nameToLayer(std::string_view name) {
  // Unnamed layers hold an empty string, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names()[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::layerToName(int index) {
  if (index < 0 || index >= kCount) return {};
  return names()[static_cast<std::size_t>(index)];
}

void Layers::define(int index, std::string name) {
  if (index < 0 || index >= kCount) return;
  names()[static_cast<std::size_t>(index)] = std::move(name);
}

std::uint32_t Layers::getMask(std::initializer_list<std::string_view> list) {
  std::uint32_t mask = 0;
  for (auto n : list) {
    int i = nameToLayer(n);
    // Layers 0 and 3 give 1 | 8 = 9.
    if (i >= 0) mask |= (1u << i);
  }
  return mask;
}

}  // namespace engine
