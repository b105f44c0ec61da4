// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's colour set. Every sheet picks its palette from these, which keeps the
// stages, creatures and menus looking like one game: one ink for outlines, light
// from the upper left, three or four steps of each hue.
#include <cstdint>

#include "game/content/art/Palette.h"

namespace game::content::colours {

// Each colour is a compile-time constant built by rgb() from a 0xRRGGBB literal, so palettes,
// tints and plots share the same packed value and a change here reaches every sheet that uses the
// name. The ink is a very dark violet, not pure black.
inline constexpr std::uint32_t kInk = rgb(0x1c1426);

// Bluish neutrals from light to dark. The default hero's suit takes kSnow, kCloud and kSteel from
// here as its light, shade and dark steps.
inline constexpr std::uint32_t kWhite = rgb(0xffffff), kSnow = rgb(0xeef2fa), kCloud = rgb(0xc3cbe0),
                               kSteel = rgb(0x8a93b4), kSlate = rgb(0x555c7e), kNight = rgb(0x2e3350);
inline constexpr std::uint32_t kSky = rgb(0x8fd3ff), kBlue = rgb(0x3d8bf2), kNavy = rgb(0x2a52b8),
                               kDeepBlue = rgb(0x1e2f78);
inline constexpr std::uint32_t kPink = rgb(0xff9aa8), kRed = rgb(0xe8464a), kCrimson = rgb(0xa8283c),
                               kMaroon = rgb(0x641a2e);
inline constexpr std::uint32_t kPeach = rgb(0xffc590), kOrange = rgb(0xff8c2e), kRust = rgb(0xc25a1c);
// Yellows from light to dark; a yellow suit uses kYellow, kGold and kOchre in that order.
inline constexpr std::uint32_t kCream = rgb(0xfff1a8), kYellow = rgb(0xffd23f), kGold = rgb(0xe09a1a),
                               kOchre = rgb(0xa8641a);
inline constexpr std::uint32_t kMint = rgb(0xaaf07a), kGreen = rgb(0x56c25a), kForest = rgb(0x2f8a4a),
                               kPine = rgb(0x1d5a3c), kDarkPine = rgb(0x143a2c);
inline constexpr std::uint32_t kTan = rgb(0xe0b07a), kBrown = rgb(0xb0723c), kBark = rgb(0x7a4a2a),
                               kDarkBark = rgb(0x4e2e1e);
inline constexpr std::uint32_t kLilac = rgb(0xd2a8ff), kPurple = rgb(0x9a5ae6), kViolet = rgb(0x62369e),
                               kPlum = rgb(0x3e2266);
inline constexpr std::uint32_t kAqua = rgb(0x7ff0e0), kTeal = rgb(0x2ab0b0), kDeepTeal = rgb(0x1a6a7a);
inline constexpr std::uint32_t kSkin = rgb(0xffd0a8), kSkinShade = rgb(0xe09a78);
inline constexpr std::uint32_t kSand = rgb(0xecd6aa), kStone = rgb(0xc9a27a), kStoneShade = rgb(0x9a7658),
                               kStoneDark = rgb(0x6a4e3e);
inline constexpr std::uint32_t kGreyLight = rgb(0xb8b8c8), kGrey = rgb(0x8a8a9e), kGreyDark = rgb(0x5e5e72),
                               kGreyDeep = rgb(0x3e3e50);
// Two pairs, not one ramp from light to dark: the hot kLava and kEmber, then the rock colours,
// where the lighter one comes last.
inline constexpr std::uint32_t kLava = rgb(0xff5a1a), kEmber = rgb(0xffb23a), kBasalt = rgb(0x3a3040),
                               kBasaltLight = rgb(0x5a4a5e);

}  // namespace game::content::colours
