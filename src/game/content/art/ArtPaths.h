// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where every sprite of the game lives in engine::Resources (type engine::Sprite).
// Folder names that match a game enumeration use its member names exactly, so code
// can build a path from the value it holds. Frames of an animation are numbered
// from 0 ("…/Walk/Down/0", "…/Walk/Down/1", …); spriteFrames(prefix) collects them.
// Sizes are in pixels; every sprite has 16 pixels per unit (one grid cell).
//
// Heroes (16x24, feet on the bottom row; with the centre pivot, a hero whose
// transform stands 0.27 above its cell's centre has its feet on the cell's bottom edge)
//   Sprites/Players/<Folder>/Idle/<Dir>/0
//   Sprites/Players/<Folder>/Walk/<Dir>/0..3          stand, step, stand, other step
//   Sprites/Players/<Folder>/Death/0..6               once; the last frame is empty
//   Sprites/Players/<Folder>/Portal/0..7              spins and beams away; last frame empty
//   Sprites/Players/<Folder>/Kick/Right/0..1          (and Left) the menu heroes' bomb kick
//   Folder: kPlayerFolders (DEFAULT1, DEFAULT2 are the default skin of players 1 and 2).
//   Dir: kDirs. Left is Right mirrored, for code that does not mirror by itself.
//
// Ordinary enemies (16x16)
//   Sprites/Enemies/<Kind>/Walk/<Dir>/0..n            n + 1 = kEnemyKinds[i].walkFrames
//   Sprites/Enemies/<Kind>/Death/0..4                 once; the last frame is empty
//   Kinds whose look does not depend on the heading show the same frames in every Dir.
//   Kind: kEnemyKinds here and kLaterEnemyKinds (LaterEnemyArt.h), the later stages' kinds.
//
// Bosses
//   Sprites/Bosses/Arion/<BodyType>/<Colour>/<Side|FrontBack>/0..1     16x16
//       BodyType Head, Tail, EndTail; Side faces left, FrontBack faces down (the boss
//       mirrors them for right and up); Colour: kBossColours.
//   Sprites/Bosses/Arion/<BodyType>/Death/0..4
//   Sprites/Bosses/Baburuzu/<Colour>/Walk/0..3         24x24
//   Sprites/Bosses/Baburuzu/Death/0..5                 24x24
//   Sprites/Bosses/Baburuzu/Bubble/Hatch/0..3, Walk/0..1, Death/0..3    16x16
//   Sprites/Bosses/Spidfire/<Colour>/Walk/0..3         24x24
//   Sprites/Bosses/Spidfire/Death/0..5                 24x24
//   Sprites/Bosses/Spidfire/ForceField/0..3            24x24, drawn over the boss
//   Sprites/Bosses/WrapMan/<Colour>/Walk/<Dir>/0..2    16x24
//   Sprites/Bosses/WrapMan/Teleport/0..5, Death/0..5   16x24
//   Sprites/Bosses/EvilDetonaut/<TypeOfDetonaut>/...   16x24, the hero set: Idle, Walk, Death,
//       Portal, Kick as above
//   Sprites/Bosses/EvilDetonaut/<TypeOfDetonaut>/Spirit/0..3, Rise/0..3  16x24, its fire-spirit form
//   Sprites/Bosses/EvilDetonaut/FireSpirit/Walk/0..3, Rise/0..3         16x24
//   Sprites/Bosses/EvilDetonaut/FireBall/Fly/0..1, Burst/0..3            16x16
//   Sprites/Bosses/BlackDetonaut/...    16x24, the hero set (also the menu's black hero),
//       and Teleport/0..5 (vanishing; the last frame is empty)
//   Sprites/Bosses/BlackDetonaut/ForceField/0..3                         24x24
//   Sprites/Bosses/FireCross/Burn/0..11, Dark/0..11   16x16, a cell of a boss's fire cross:
//       flares up, burns, dies down (Spidfire's orange, BlackDetonaut's violet)
//   Colour: kBossColours, FLASH being the hit flash (white).
//
// Blocks (16x16)
//   Sprites/Blocks/<Look>/Idle/0, Break/0..5 (last frame empty), Hint/0..1 (glints when it hides a power-up)
//   Level Buttons/<Stage>/block, Level Buttons/<Stage>/destroy    level select, Stage 1..8
//   Look: kBlockLooks (the block looks of the stages and the menu brick styles).
//
// Stage tiles (16x16), Stage<N> for N = 1..8, moods in kStageMoods
//   Sprites/Tiles/Stage<N>/Ground/0..3      floor variants (stage 3: shallow water)
//   Sprites/Tiles/Stage<N>/GroundShadow/0   floor under a wall: the wall's shadow on top
//   Sprites/Tiles/Stage<N>/Wall/0           outer wall
//   Sprites/Tiles/Stage<N>/Pillar/0         solid inner block
//   Sprites/Tiles/Stage<N>/Background/0     32x32, tiles seamlessly behind the menu
//   Sprites/Tiles/Stage<N>/Backdrop/0       160x64, ten cells by four of the stage's floor (level select)
//   Sprites/Tiles/Stage3/Water/0..3         deep water, animated (frame 0 is the docks' solid water)
//   Sprites/Tiles/Stage5/Lava/0             lava pools, solid
//
// Bombs, blasts, items (16x16)
//   Sprites/Bomb/Fuse/0..3, Sprites/Bomb/Remote/0..3
//   Sprites/Blast/Middle/0..4, Sprites/Blast/Arm/<Horizontal|Vertical>/0..4,
//   Sprites/Blast/End/<Dir>/0..4            small, growing, full, full, dying
//   Sprites/PowerUps/<PowerUpKind>/0..1       tile with its icon, blinking
//   Sprites/PowerUps/Destroy/0..5           a power-up burning away (drawn over it)
//   Sprites/Portal/Closed/0, Opening/0..3, Open/0..3, Passing/0..3
//   Sprites/Coin/0..5                       spinning; shop/coin (below) is its front face
//   Sprites/Effects/Smoke/0..4, Fire/0..3, Splash/0..3, Sparkle/0..3
//
// User interface (pixel sizes are the constants at the end of this file)
//   Sprites/UI/Panel/<PanelStyle>                       kPanelW x kPanelH (panelImage() for others)
//   Sprites/UI/Button/<Look>/<Normal|Highlighted|Pressed>  kMenuButtonW x 16 (menuButtonImage())
//   Sprites/UI/Button/<Look>/Break/0..4                 the brick blown apart; last frame empty
//   Sprites/UI/Joystick/Base, Sprites/UI/Joystick/Knob  kJoystickBase, kJoystickKnob square
//   Sprites/UI/Arrow/<Dir>/<Normal|Pressed>             kArrowButton square
//   Sprites/UI/BombButton/<Normal|Pressed>, Sprites/UI/FireButton/<Normal|Pressed>   kActionButton
//   Sprites/UI/<Heart|HeartEmpty|Clock|Star|Check|Lock|Pause|Close|WheelPointer>      16x16
//   Sprites/UI/PowerUpIcon/<PowerUpKind>                  12x12, the icon without its tile
//   Sprites/UI/Logo                                     kLogoW x kLogoH, the title
//   Sprites/UI/Wheel                                    kWheel square, eight prize sectors
//   Sprites/UI/SkinPreview/<DetonautSkins member>       kSkinPreviewW x kSkinPreviewH, the shop
//   shop/coin                                           16x16, the coin picture of the shop
//   The wheel's sector p (prize index p) spans 45p..45(p+1) degrees clockwise from the
//   top, so a wheel turned anticlockwise by a degrees shows sector floor(a / 45) under
//   a pointer at the top (positive world rotation is anticlockwise). Sector colours in
//   prize order: blue, purple, orange, white, green, red, second orange, second green;
//   each shows its prize. WheelPointer points down, to sit above the wheel.
#include <array>
#include <string_view>

namespace game::content {

inline constexpr std::array<std::string_view, 4> kDirs{"Up", "Right", "Down", "Left"};

inline constexpr std::array<std::string_view, 5> kPlayerFolders{"DEFAULT1", "DEFAULT2", "YELLOW_DETONAUT",
                                                                "BATMAN", "SUPERMAN"};
inline constexpr std::array<std::string_view, 4> kSkinNames{"DEFAULT", "YELLOW_DETONAUT", "BATMAN",
                                                            "SUPERMAN"};

struct EnemyKind {
  std::string_view name;
  /// Walk frames per heading.
  int walkFrames;
  /// Whether the picture depends on the heading (otherwise every Dir shows the same frames).
  bool directional;
};
/// Roughly from the first stage's wanderers to the castle's hunters.
inline constexpr std::array<EnemyKind, 12> kEnemyKinds{{
    {"Slime", 3, false},
    {"Shroom", 2, true},
    {"Bat", 3, false},
    {"Frog", 3, false},
    {"Crab", 2, false},
    {"CoinGoblin", 2, true},
    {"Bear", 2, true},
    {"Owl", 3, false},
    {"Flame", 3, false},
    {"Dragon", 2, true},
    {"Knight", 2, true},
    {"Phantom", 3, false},
}};

inline constexpr std::array<std::string_view, 5> kBossColours{"BLUE", "YELLOW", "PURPLE", "RED", "FLASH"};
inline constexpr std::array<std::string_view, 3> kArionParts{"Head", "Tail", "EndTail"};
inline constexpr std::array<std::string_view, 6> kDetonautTypes{
    "BlueDetonaut", "RedDetonaut", "GreenDetonaut", "YellowDetonaut", "WhiteDetonaut", "BlackDetonaut"};

/// Block looks of the stages (in stage order) and the extra menu brick style Bush.
inline constexpr std::array<std::string_view, 9> kBlockLooks{
    "Brick",        "Tree",          "Wood",           "ForestTree", "MagmaStone",
    "CastleBlockI", "CastleBlockII", "CastleBlockIII", "Bush"};
inline constexpr int kStageCount = 8;
/// The block look of each stage, stage 1 first.
inline constexpr std::array<std::string_view, kStageCount> kStageLooks{
    "Brick", "Tree", "Wood", "ForestTree", "MagmaStone", "CastleBlockI", "CastleBlockII", "CastleBlockIII"};
inline constexpr std::array<std::string_view, kStageCount> kStageMoods{
    "town, warm stone", "meadow",      "river docks",  "deep forest",
    "volcano",          "castle gate", "castle halls", "throne room"};

inline constexpr std::array<std::string_view, 8> kPowerUps{
    "Speed", "Fire", "Life", "BlockPass", "Bomb", "BombPass", "BombControl", "ExplosionPass"};

inline constexpr std::array<std::string_view, 3> kPanelStyles{"Stone", "Wood", "Dark"};
inline constexpr std::array<std::string_view, 3> kButtonStates{"Normal", "Highlighted", "Pressed"};

/// Pixel sizes of the user-interface sprites.
inline constexpr int kPanelW = 96, kPanelH = 64;
inline constexpr int kMenuButtonW = 96, kMenuButtonH = 16;
inline constexpr int kJoystickBase = 48, kJoystickKnob = 24;
inline constexpr int kArrowButton = 24, kActionButton = 32;
inline constexpr int kIcon = 16;
inline constexpr int kLogoW = 160, kLogoH = 40;
inline constexpr int kWheel = 96;
inline constexpr int kSkinPreviewW = 32, kSkinPreviewH = 48;

}  // namespace game::content
