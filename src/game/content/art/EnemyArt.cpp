// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/art/EnemyArt.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/content/art/ArtParts.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/art/Colours.h"
#include "game/content/art/EffectArt.h"
#include "game/content/art/ImageOps.h"
#include "game/content/art/PixelGrid.h"

namespace game::content {
namespace {

using engine::Image;
namespace c = colours;

// ---- Town ----

constexpr const char* kSlime = R"(
................ ................ ................
................ ................ .......KK.......
................ ................ .....KKGGKK.....
................ ................ ....KGHGGGgK....
................ ................ ...KGHGGGGGgK...
......KKKK...... ................ ...KGGGGGGGgK...
....KKGGGGKK.... .....KKKKKK..... ..KGGGGGGGGGgK..
...KGHHGGGGgK... ...KKGGGGGGKK... ..KGGWKGGWKGgK..
..KGHGGGGGGGgK.. ..KGHHGGGGGGgK.. ..KGGWKGGWKGgK..
..KGGWKGGWKGgK.. .KGHGGGGGGGGGgK. ..KGGGGGGGGGgK..
.KGGGWKGGWKGggK. .KGGWKGGGGWKGgK. ..KgGGGddGGGgK..
.KGGGGGGGGGGggK. KGGGWKGGGGWKGggK ..KgGGGGGGGGgK..
.KgGGGGddGGGggK. KGGGGGGddGGGGggK ..KggGGGGGGggK..
.KggGGGGGGGgggK. KggGGGGGGGGGgggK ..KgggggggggK...
..KKggggggggKK.. .KKggggggggggKK. ...KKggggggKK...
....KKKKKKKK.... ...KKKKKKKKKK... .....KKKKKK.....
)";

// Frames stand side by side, 16 columns each with a space between, 16 rows deep; their number must
// match the roster's walkFrames. In the second frame the cap sits one row lower while the feet
// stay on the ground, which makes the bob. This drawing also serves as the back view, with E and m
// repainted.
constexpr const char* kShroomDown = R"(
................ ................
.....KKKKKK..... ................
...KKRRWWRRKK... .....KKKKKK.....
..KRRRWWWWRRrK.. ...KKRRWWRRKK...
.KRWWRRRRRRWWrK. ..KRRRWWWWRRrK..
.KRWWRRRRRRWWrK. .KRWWRRRRRRWWrK.
KRRRRRWWRRRRRrrK .KRWWRRRRRRWWrK.
KrRRRRWWRRRRrrrK KRRRRRWWRRRRRrrK
.KKKKKKKKKKKKKK. KrRRRRWWRRRRrrrK
...KSSSSSSSSK... .KKKKKKKKKKKKKK.
...KSESSSSESK... ...KSSSSSSSSK...
...KSESSSSESK... ...KSESSSSESK...
...KSSSmmSSsK... ...KSESSSSESK...
...KKsSSSSsKK... ...KKsSmmSsKK...
....KFFKKFFK.... ...KFFKKKKFFK...
....KKKKKKKK.... ...KKKK..KKKK...
)";

// Only the right-hand view is drawn; drawEnemyRoster() mirrors it for the left. The single eye and
// the mouth sit at the right edge of the stem, so the mirror image faces the other way.
constexpr const char* kShroomRight = R"(
................ ................
....KKKKKK...... ................
..KKRRWWRRKK.... ....KKKKKK......
.KRRRWWWWRRrK... ..KKRRWWRRKK....
KRWWRRRRRRWWrK.. .KRRRWWWWRRrK...
KRWWRRRRRRWWrK.. KRWWRRRRRRWWrK..
KRRRRWWRRRRRrrK. KRWWRRRRRRWWrK..
KrRRRWWRRRRrrrK. KRRRRWWRRRRRrrK.
.KKKKKKKKKKKKK.. KrRRRWWRRRRrrrK.
....KSSSSSSSK... .KKKKKKKKKKKKK..
....KSSSSSESK... ....KSSSSSSSK...
....KSSSSSESK... ....KSSSSSESK...
....KsSSSSSmK... ....KSSSSSESK...
....KKsSSSsKK... ....KKsSSSmKK...
.....KFFKFFK.... ...KFFK..KFFK...
.....KKKKKKK.... ...KKKK..KKKK...
)";

// The body keeps its rows in all three frames and only the wings move: raised, level, lowered. One
// sheet serves all four headings.
constexpr const char* kBat = R"(
................ ................ ................
................ ................ ................
.K............K. ................ ................
.KK...K..K...KK. ......K..K...... ......K..K......
.KpK..KKKK..KpK. ......KKKK...... ......KKKK......
.KppKKPPPPKKppK. .KKKKKPPPPKKKKK. .....KPPPPK.....
.KpppKPPPPKpppK. KpppKKPPPPKKpppK .....KPPPPK.....
.KpppKRPPRKpppK. KppppKRPPRKppppK ..KKKKRPPRKKKK..
..KppKPPPPKppK.. .KKppKPPPPKppKK. .KpppKPPPPKpppK.
...KKKPFFPKKK... ...KKKPFFPKKK... KppppKPFFPKppppK
......KPPK...... ......KPPK...... KppKK.KPPK.KKppK
.......KK....... .......KK....... .KK....KK....KK.
................ ................ ................
................ ................ ................
................ ................ ................
................ ................ ................
)";

// A hop in three frames: sitting, pressed low and wide, then stretched up with the legs apart. The
// bottom row is empty in each of them.
constexpr const char* kFrog = R"(
................ ................ ................
................ ................ ....KKK..KKK....
................ ................ ...KWWGKKGWWK...
................ ................ ...KWKGGGGKWK...
....KKK..KKK.... ................ ..KGGGGGGGGGGK..
...KWWGKKGWWK... ....KKK..KKK.... ..KGGKKKKKKGGK..
...KWKGGGGKWK... ...KWWGKKGWWK... ..KGGGGGGGGGgK..
..KGGGGGGGGGGK.. ..KKWKGGGGKWKK.. ...KGGmmmmGgK...
..KGGKKKKKKGGK.. .KGGGGGGGGGGGgK. ...KGGmmmmGgK...
.KGGGGGGGGGGGgK. .KGGKKKKKKKKGgK. ....KGGGGGgK....
.KGgGmmmmmmGggK. KGGGGGGGGGGGGggK ...KgK.KK.KgK...
KGGgGmmmmmmGggGK KGgGmmmmmmmmGggK ..KgK......KgK..
KGGKKGmmmmGKKggK KGGKGmmmmmmGKggK ..KGK......KGK..
KGGGKKKKKKKKgggK KGGGKKKKKKKKgggK .KGGK......KGGK.
.KKKK......KKKK. .KKKKK....KKKKK. .KKK........KKK.
................ ................ ................
)";

// ---- River docks ----

constexpr const char* kCrab = R"(
................ ................
..KK........KK.. .KKK......KKK...
.KRRK......KRRK. KRRK......KRRK..
.KRKRK....KRKRK. KRRRK....KRRRK..
.KRRRK....KRRRK. .KRK......KRK...
..KRK.KKKK.KRK.. ..KK.KKKK.KK....
...KKKRRRRKKK... ...KKKRRRRKKK...
..KKWKRRRRKWKK.. ..KKWKRRRRKWKK..
.KRKKRRRRRRKKrK. .KRKKRRRRRRKKrK.
.KRRRRRRRRRRrrK. .KRRRRRRRRRRrrK.
KRRRRRRRRRRRrrrK KRRRRRRRRRRRrrrK
KrRRRRRRRRRRrrrK KrRRRRRRRRRRrrrK
.KrrrrrrrrrrrrK. .KrrrrrrrrrrrrK.
.KrK.KrK.KrK.KrK KrK.KrK.KrK.KrK.
KrK.KrK..KrK.KrK .KrK.KrK.KrK.KrK
.K...K....K...K. ..K...K...K...K.
)";

// ---- A goblin hugging a stolen coin ----

constexpr const char* kGoblinDown = R"(
................ ................
................ ................
.KK..KKKKKK..KK. ................
KGGKKGGGGGGKKGGK .KK..KKKKKK..KK.
KGgGGGGGGGGGGgGK KGGKKGGGGGGKKGGK
.KKGGWKGGWKGGKK. KGgGGGGGGGGGGgGK
..KGGWKGGWKGgK.. .KKGGWKGGWKGGKK.
..KGGGGmmGGGgK.. ..KGGWKGGWKGgK..
...KKGGGGGGKK... ..KGGGGmmGGGgK..
..KBKKKKKKKKBK.. ...KKGGGGGGKK...
.KGKKYYYYYYKKGK. ..KBKKKKKKKKBK..
.KGKYYCYYYYyKGK. .KGKKYYYYYYKKGK.
..KKYCYYYYyyKK.. .KGKYYCYYYYyKGK.
...KKYYYYyyKK... ..KKYCYYYYyyKK..
...KBKKKKKKBK... ...KKKKKKKKKK...
...KKK....KKK... ...KKK....KKK...
)";

// The coin's highlight has its own letter C instead of the eyes' W. In the front drawing this lets
// the back palette repaint W without touching the coin, and both views share the base palette.
constexpr const char* kGoblinRight = R"(
................ ................
................ ................
.....KKKKKK..KK. ................
...KKGGGGGGKKGGK .....KKKKKK..KK.
..KGGGGGGGGGGgGK ...KKGGGGGGKKGGK
..KGGGGGGGWKGKK. ..KGGGGGGGGGGgGK
..KGGGGGGGWKGK.. ..KGGGGGGGWKGKK.
..KgGGGGGGGGmK.. ..KGGGGGGGWKGK..
...KKgGGGGGKK... ..KgGGGGGGGGmK..
..KKYYKKKKKK.... ...KKgGGGGGKK...
.KYYCYYKBBBK.... ..KKYYKKKKKK....
KYYCYYYyKBGK.... .KYYCYYKBBBK....
KYCYYYYyKGK..... KYYCYYYyKBGK....
.KYYYYyyKK...... KYCYYYYyKGK.....
..KKKKKKBK...... .KYYYYyKBBK.....
.....KKKKK...... ..KKKKK.KKKKK...
)";

// ---- Deep forest ----

constexpr const char* kBearDown = R"(
................ ................
..KKK......KKK.. ................
.KNnNK....KNnNK. ..KKK......KKK..
.KNpNKKKKKKNpNK. .KNnNK....KNnNK.
..KNNNNNNNNNNK.. .KNpNKKKKKKNpNK.
.KNNNNNNNNNNNnK. ..KNNNNNNNNNNK..
.KNNEKNNNNEKNnK. .KNNNNNNNNNNNnK.
.KNNEKNNNNEKNnK. .KNNEKNNNNEKNnK.
.KNNNNTTTTNNNnK. .KNNEKNNNNEKNnK.
..KNNTTKKTTNnK.. .KNNNNTTTTNNNnK.
..KNNTTTTTTnnK.. ..KNNTTKKTTNnK..
.KNNKKTTTTKKnnK. .KKNNTTTTTTnKK..
KNNNNKKKKKKNnnnK KNNNNKKKKKKNnnnK
KNnNNNNNNNNNnnnK KNnNNNNNNNNNnnnK
.KKKnnKKKKnnKKK. .KKnnKKKKKKnnKK.
...KKKK..KKKK... .KKKK......KKKK.
)";

// The muzzle T reaches further right than the rest of the head, which gives the heading. The
// second frame lowers the head by one row, as in the front view.
constexpr const char* kBearRight = R"(
................ ................
....KKK..KKK.... ................
...KNnNKKNnNK... ....KKK..KKK....
...KNNNNNNNNK... ...KNnNKKNnNK...
..KNNNNNNNNNNK.. ...KNNNNNNNNK...
..KNNNNNNNEKNK.. ..KNNNNNNNNNNK..
..KNNNNNNNEKNKK. ..KNNNNNNNEKNK..
..KnNNNNNNNTTTK. ..KNNNNNNNEKNKK.
..KnNNNNNNTTTKK. ..KnNNNNNNNTTTK.
.KnNNNNNNNNTTK.. ..KnNNNNNNTTTKK.
KnNNNNNNNNNKK... .KnNNNNNNNNTTK..
KnNNNNNNNNNNK... KnNNNNNNNNNKK...
KnnNNNNNNNNNNK.. KnnNNNNNNNNNNK..
.KnnnNNNnnNNnK.. .KnnnNNNNNNNnK..
.KnnK.KnnK.KnK.. ..KnnKKnnKKnK...
.KKKK.KKKK.KKK.. ..KKKKKKKKKKK...
)";

// The upper eight rows are identical in all three frames, so the face holds still. Below them the
// wings are half out, folded against the body, then lifted.
constexpr const char* kOwl = R"(
................ ................ ................
...KK......KK... ...KK......KK... ...KK......KK...
...KBK....KBK... ...KBK....KBK... ...KBK....KBK...
...KBBKKKKBBK... ...KBBKKKKBBK... ...KBBKKKKBBK...
..KBBBBBBBBBbK.. ..KBBBBBBBBBbK.. ..KBBBBBBBBBbK..
..KBWWWBBWWWbK.. ..KBWWWBBWWWbK.. ..KBWWWBBWWWbK..
..KWWKWWWWKWWK.. ..KWWKWWWWKWWK.. ..KWWKWWWWKWWK..
..KBWWWYYWWWbK.. ..KBWWWYYWWWbK.. ..KBWWWYYWWWbK..
.KKBBBBYYBBBbKK. ..KBBBBYYBBBbK.. KKKBBBBYYBBBbKKK
KBbKBTTTTTTbKbbK .KBKBTTTTTTbKbK. KBBKBTTTTTTbKbbK
KBbKBTBTTBTbKbbK .KBKBTBTTBTbKbK. .KBKBTBTTBTbKbK.
KBbKBTTTTTTbKbbK .KBKBTTTTTTbKbK. ..KKBTTTTTTbKK..
.KKKBBTBTTbbKKK. ..KKBBTBTTbbKK.. ...KBBTBTTbbK...
...KKbbbbbbKK... ...KKbbbbbbKK... ...KKbbbbbbKK...
....KYYK.KYYK... ....KYYKKYYK.... ....KYYK.KYYK...
....KKKK.KKKK... ....KKKKKKKK.... ....KKKK.KKKK...
)";

// ---- Volcano ----

constexpr const char* kFlame = R"(
.......K........ ........K....... ......K.........
......KRK....... .......KRK...... .....KRK....K...
......KOK...K... .......KOK.K.... .....KOK...KRK..
.....KROK..KRK.. ..K...KROKKRK... ....KROK...KOK..
.....KOoRK.KOK.. .KRK..KOoRKOK... ....KOoRK.KROK..
....KROoOKKROK.. .KOK.KROoOKOK... ...KROoOKKROoK..
...KROoYoRROoK.. .KROKROoYoROK... ..KROoYoRROoOK..
..KROoYyYoROoK.. ..KOoROYyYoOK... .KROoYyYoROoYK..
..KOYyyyyyYoOK.. ..KOYyyyyyYoK... .KOYyyyyyyYoOK..
.KROYyWWyWWyYoK. .KROYWWyyWWYoK.. KROYyWWyWWyYoK..
.KOYyWKyyWKyYoK. .KOYyWKyyWKyYoK. KOYyyWKyyWKyYoK.
.KOYyyyyyyyyYoK. .KOYyyyyyyyyYoK. KOYyyyyyyyyyYoK.
.KOYyyyKKKyyYoK. .KOYyyKKKyyyYoK. KOYyyyKKKyyyYoK.
..KOYyyyyyyYOK.. ..KOYyyyyyyYOK.. .KOYyyyyyyyYOK..
...KOOYYYYOOK... ...KOOYYYYOOK... ..KKOOYYYYOOKK..
....KKKKKKKK.... ....KKKKKKKK.... ....KKKKKKKK....
)";

// Eyes, snout and belly use the separate letters Y, T and B, because the back palette recolours
// just these three. The wings, W and w, look the same from behind.
constexpr const char* kDragonDown = R"(
................ ................
...K........K... ................
..KHK.KKKK.KHK.. ...K........K...
..KHKKRRRRKKHK.. ..KHK.KKKK.KHK..
...KRRRRRRRRK... ..KHKKRRRRKKHK..
..KRRRRRRRRRRK.. ...KRRRRRRRRK...
..KRYKRRRRYKRK.. ..KRRRRRRRRRRK..
..KRYKRRRRYKrK.. ..KRYKRRRRYKRK..
KKKRRRTTTTRRrKKK ..KRYKRRRRYKrK..
KWKKRRTKKTRrKKWK .KKRRRTTTTRRrKK.
KWWKKRRTTRRKKWWK KWKKRRTKKTRrKKWK
KWWWKRRRRRRKWWwK KWWKKRRTTRRKKWwK
.KWwKRBBBBrKwwK. KWWWKRRRRRRKwwwK
..KKKRBBBBrKKK.. .KKKKRBBBBrKKKK.
....KRrKKRrK.... ....KRrKKRrK....
....KKKK.KKKK... ...KKKK..KKKK...
)";

// Wing and tail lie on the left, behind the body, and the muzzle touches the right side of the
// frame. Mirroring swaps both, so the left heading needs no drawing.
constexpr const char* kDragonRight = R"(
................ ................
.......K........ ................
......KHK.KK.... .......K........
......KHKKRRKK.. ......KHK.KK....
.....KKRRRRRRRK. ......KHKKRRKK..
.....KRRRRRYKRRK .....KKRRRRRRRK.
.....KRRRRRYKRRK .....KRRRRRYKRRK
..KKKKRRRRRRRTTK .....KRRRRRYKRRK
.KWWWKKRRRRTTKK. ...KKKRRRRRRRTTK
KWWWwwKRRRRRK... ..KWWKKRRRRTTKK.
KWWwwKRRRRRRK... .KWWwwKRRRRRK...
.KwwKRRRBBBRK... KWWwwKRRRRRRK...
KrKKRRRRBBBRK... KWwwKRRRRBBRK...
KrrRRRrRRBBrK... .KKrRRRRRBBrK...
.KKKRrKKRrK.K... ..KKRrKKKRrKK...
...KKKK.KKKK.... ...KKKK..KKKK...
)";

// ---- Castle ----

constexpr const char* kKnightDown = R"(
.......KK....... ................
......KRRK...... .......KK.......
.....KKRrKK..... ......KRRK......
....KSSSSSSK.... .....KKRrKK.....
...KSSSSSSSsK... ....KSSSSSSK....
...KSSSSSSSsK... ...KSSSSSSSsK...
...KKKKKKKKKK... ...KSSSSSSSsK...
...KSEEEEEEsK... ...KKKKKKKKKK...
...KSSSSSSSsK... ...KSEEEEEEsK...
..KKKKSSSsKKKK.. ...KSSSSSSSsK...
.KSSKKKKKKKKssK. ..KKKKSSSsKKKK..
.KSKBBBYYBBBKsK. .KSSKKKKKKKKssK.
.KSKBBBYYBBBKsK. .KSKBBBYYBBBKsK.
..KKBBBBBBBBKK.. .KSKBBBBBBBBKsK.
...KSsK..KSsK... ..KKKSsKKSsKKK..
...KKKK..KKKK... ...KKKK..KKKK...
)";

// The visor E is drawn only on the right half of the helmet, so this view reads as a profile. It
// always uses the base palette; the back palette is applied to the front drawing alone.
constexpr const char* kKnightRight = R"(
.....KK......... ................
....KRRK........ .....KK.........
...KKRrKK....... ....KRRK........
...KSSSSSSK..... ...KKRrKK.......
..KSSSSSSSsK.... ...KSSSSSSK.....
..KSSSSSSSsK.... ..KSSSSSSSsK....
..KSSSSKKKKK.... ..KSSSSSSSsK....
..KSSSSKEEEK.... ..KSSSSKKKKK....
..KSSSSSSSsK.... ..KSSSSKEEEK....
...KKSSSSsKKK... ..KSSSSSSSsK....
..KSSKKKKKKSSK.. ...KKSSSSsKKK...
..KSKBBBBBBKSK.. ..KSSKKKKKKSSK..
..KSKBBBYBBKSK.. ..KSKBBBBBBKSK..
..KKKBBBBBBKKK.. ..KSKBBBYBBKSK..
...KSsK.KSsK.... ..KKKSsKKSsKK...
...KKKK.KKKK.... ...KKKKKKKKK....
)";

// The middle frame floats one row lower than the other two. The hem differs in each frame, and the
// red glint in the eyes changes side in the third. The bottom row stays empty throughout.
constexpr const char* kPhantom = R"(
................ ................ ................
.....KKKKKK..... ................ .....KKKKKK.....
...KKWWWWWWKK... .....KKKKKK..... ...KKWWWWWWKK...
..KWWWWWWWWWwK.. ...KKWWWWWWKK... ..KWWWWWWWWWwK..
.KWWWWWWWWWWWwK. ..KWWWWWWWWWwK.. .KWWWWWWWWWWWwK.
.KWWKKWWWWKKWwK. .KWWWWWWWWWWWwK. .KWWKKWWWWKKWwK.
.KWWKEWWWWKEWwK. .KWWKKWWWWKKWwK. .KWWEKWWWWEKWwK.
.KWWWWWWWWWWWwK. .KWWKEWWWWKEWwK. .KWWWWWWWWWWWwK.
.KWWWWWKKWWWWwK. .KWWWWWWWWWWWwK. .KWWWWWKKWWWWwK.
.KWWWWKKKKWWwwK. .KWWWWWKKWWWWwK. .KWWWWKKKKWWwwK.
.KWWWWWKKWWWwwK. .KWWWWKKKKWWwwK. .KWWWWWKKWWWwwK.
.KWWWWWWWWWWwwK. .KWWWWWKKWWWwwK. .KWWWWWWWWWWwwK.
.KwWWWWWWWWwwwK. .KwWWWWWWWWwwwK. .KwWWWWWWWWwwwK.
.KwwKwwwKwwwKwK. .KwKwwwKwwwKwwK. .KwwwKwwwKwwwwK.
.KKK.KKK.KKK.KK. .KK.KKK.KKK.KKK. .KKKK.KKK.KKK.K.
................ ................ ................
)";

// Shared base of the roster's palettes: with() lays the common outline K and white W over the
// given entries and keeps the palette's name. Sheets can therefore use K and W without listing
// them.
Palette ink(std::string name, std::initializer_list<Palette::Entry> entries) {
  Palette p(std::move(name), entries);
  return p.with(p.name(), {{'K', c::kInk}, {'W', c::kWhite}});
}

// Builds the table that drawEnemyRoster() searches by name, so its order has no effect on the
// book. Entries come in two forms: one sheet for all headings, or a null in that place followed by
// a front drawing, a right-hand drawing and a back palette. The sheet pointers refer to string
// literals, which live as long as the program.
std::vector<EnemySheet> sheets() {
  std::vector<EnemySheet> s;
  // The letter d colours just the small mouth. With a single sheet, the slime shows this same face
  // whichever way it walks.
  s.push_back(
      {"Slime",
       ink("Enemy/Slime", {{'G', c::kGreen}, {'g', c::kForest}, {'H', c::kMint}, {'d', c::kDarkPine}}),
       kSlime});
  // Kept in a variable because the back palette is derived from it. E has an entry of its own
  // although it is ink like K: the back view must repaint the eyes and leave the outline alone.
  Palette shroom = ink("Enemy/Shroom", {{'R', c::kRed},
                                        {'r', c::kCrimson},
                                        {'S', c::kSand},
                                        {'s', c::kTan},
                                        {'E', c::kInk},
                                        {'m', c::kPink},
                                        {'F', c::kBark}});
  // From behind, eyes and mouth take the colour of the stem, S, and so disappear.
  s.push_back({"Shroom", shroom, nullptr, kShroomDown, kShroomRight,
               shroom.with("Enemy/Shroom/Back", {{'E', c::kSand}, {'m', c::kSand}})});
  // F is white like W but marks the fangs, so they can be recoloured separately.
  s.push_back({"Bat",
               ink("Enemy/Bat", {{'P', c::kPurple}, {'p', c::kViolet}, {'R', c::kRed}, {'F', c::kWhite}}),
               kBat});
  s.push_back({"Frog", ink("Enemy/Frog", {{'G', c::kGreen}, {'g', c::kForest}, {'m', c::kMint}}), kFrog});
  // This sheet has two frames where the slime, bat and frog have three; the number is taken from
  // the drawing and checked against the roster.
  s.push_back({"Crab", ink("Enemy/Crab", {{'R', c::kOrange}, {'r', c::kRust}}), kCrab});
  // G is written as a number here and repeated in the back palette below. Change both together, or
  // the repainted face will stand out from the skin.
  Palette goblin = ink("Enemy/CoinGoblin", {{'G', rgb(0x8cd05a)},
                                            {'g', rgb(0x4f9a3a)},
                                            {'m', c::kMaroon},
                                            {'B', c::kBark},
                                            {'Y', c::kYellow},
                                            {'y', c::kGold},
                                            {'C', c::kCream}});
  // W and m become the skin colour G for the view from behind; the coin's letters keep their
  // colours.
  s.push_back({"CoinGoblin", goblin, nullptr, kGoblinDown, kGoblinRight,
               goblin.with("Enemy/CoinGoblin/Back", {{'W', rgb(0x8cd05a)}, {'m', rgb(0x8cd05a)}})});
  // N is the main fur and n its shaded side. T, the muzzle, is separate from both so the back
  // palette can turn it into fur.
  Palette bear =
      ink("Enemy/Bear", {{'N', c::kBrown}, {'n', c::kBark}, {'p', c::kPink}, {'E', c::kInk}, {'T', c::kTan}});
  // Eyes and muzzle take the fur colour N, which turns the front drawing into a back.
  s.push_back({"Bear", bear, nullptr, kBearDown, kBearRight,
               bear.with("Enemy/Bear/Back", {{'E', c::kBrown}, {'T', c::kBrown}})});
  s.push_back(
      {"Owl",
       ink("Enemy/Owl", {{'B', rgb(0x9a6a4a)}, {'b', rgb(0x6a4432)}, {'T', c::kTan}, {'Y', c::kYellow}}),
       kOwl});
  // These five letters have the same colours as in fireFrames(), so the enemy matches the fire
  // effect. The two palettes are separate: a change here does not reach the effect.
  s.push_back(
      {"Flame",
       ink("Enemy/Flame",
           {{'R', c::kCrimson}, {'O', c::kLava}, {'o', c::kOrange}, {'Y', c::kEmber}, {'y', c::kYellow}}),
       kFlame});
  // Letters mean something only within their own palette: R is the dragon's green body, though it
  // is red or orange for other enemies. T and B share one colour but stay apart because the back
  // view paints them differently.
  Palette dragon = ink("Enemy/Dragon", {{'R', rgb(0x3fae6a)},
                                        {'r', rgb(0x237a4e)},
                                        {'H', c::kCream},
                                        {'Y', c::kYellow},
                                        {'T', rgb(0xe8d27a)},
                                        {'B', rgb(0xe8d27a)},
                                        {'w', c::kCloud}});
  // Seen from behind, eyes and snout take the body green of R, while the belly takes the darker
  // green of r and becomes a shaded back.
  s.push_back(
      {"Dragon", dragon, nullptr, kDragonDown, kDragonRight,
       dragon.with("Enemy/Dragon/Back", {{'Y', rgb(0x3fae6a)}, {'T', rgb(0x3fae6a)}, {'B', rgb(0x237a4e)}})});
  // E and R are both red, yet the visor needs its own letter: the back palette greys it out while
  // the plume stays red.
  Palette knight = ink("Enemy/Knight", {{'S', c::kGreyLight},
                                        {'s', c::kGrey},
                                        {'E', c::kRed},
                                        {'R', c::kRed},
                                        {'r', c::kCrimson},
                                        {'B', c::kNavy},
                                        {'Y', c::kYellow}});
  // The visor turns into the helmet's shade s and the yellow emblem into the navy of B.
  s.push_back({"Knight", knight, nullptr, kKnightDown, kKnightRight,
               knight.with("Enemy/Knight/Back", {{'E', c::kGrey}, {'Y', c::kNavy}})});
  // The null drawings and the empty palette only fill the places before the opacity, the last
  // value. Nothing reads them, since an entry with a common sheet never enters the branch for
  // separate headings.
  s.push_back({"Phantom",
               ink("Enemy/Phantom", {{'W', rgb(0xc8fff0)}, {'w', rgb(0x5ed0b8)}, {'E', c::kCrimson}}),
               kPhantom, nullptr, nullptr, Palette("unused", {}), 0.85f});
  return s;
}

// A hit: white flash, a squashed blush, then the smoke puff carries it off.
std::vector<Image> deathFrames(const Image& front) {
  const auto& smoke = smokePuff();
  // Wider and flatter: 16 rows become about 11. The shift down by 3 then brings the flattened
  // figure closer to the ground.
  Image squash = scaledInPlace(front, 1.2f, 0.7f);
  squash = shifted(squash, 0, 3);
  // Half dissolved and faded before the smoke is laid on top, so the smoke keeps its full strength
  // over the vanishing remains.
  Image puff = faded(dissolved(squash, 0.5f, 3), 0.7f);
  blit(puff, smoke[1], 0, 0);
  // Five frames: white flash, reddened squash, remains under smoke, smoke alone, nothing. The
  // empty last frame leaves no trace on the field if the animation holds there.
  return {silhouette(front, c::kWhite), tinted(squash, c::kRed, 0.35f), puff, smoke[2], Image(16, 16)};
}

}  // namespace

// Gives other art units the same death as the roster's enemies. The smoke and the empty frame are
// 16x16, so the front picture should be as well.
std::vector<Image> enemyDeathFrames(const Image& front) { return deathFrames(front); }

// The list of kinds drives the drawing: a sheet without a kind is skipped, a kind without a sheet
// throws. Frames go into the book as each kind is handled, so after an exception the book may be
// partly filled.
void drawEnemyRoster(ArtBook& book, const std::vector<EnemySheet>& sheets, std::span<const EnemyKind> kinds) {
  for (const auto& kind : kinds) {
    // The first sheet with the kind's name wins, so names should be unique. The end check must
    // come before the iterator is dereferenced.
    auto it =
        std::find_if(sheets.begin(), sheets.end(), [&](const EnemySheet& s) { return s.name == kind.name; });
    if (it == sheets.end()) throw ArtError("no enemy sheet for kind '" + std::string(kind.name) + "'");
    const EnemySheet& e = *it;
    const std::string prefix = "Sprites/Enemies/" + std::string(e.name);
    // Applies the sheet's opacity to a set of frames, and leaves fully opaque enemies as drawn.
    // The front frames pass through it before deathFrames() uses them, so a translucent enemy also
    // dies translucent.
    auto finish = [&](std::vector<Image> frames) {
      if (e.opacity < 1.0f)
        for (auto& f : frames) f = faded(f, e.opacity);
      return frames;
    };
    std::vector<Image> front;
    if (e.all) {
      // A kind marked directional must not fall back on one picture for all headings.
      if (kind.directional) throw ArtError("enemy '" + std::string(kind.name) + "' needs its own headings");
      front = finish(drawSheet(prefix, e.palette, e.all, 16, 16));
      book.addFrames(prefix + "/Walk/Down", front);
      // The other three headings are aliases of Down, so the frames are not drawn or added again.
      for (auto dir : {"Up", "Right", "Left"})
        book.aliasFrames(prefix + "/Walk/" + dir, prefix + "/Walk/Down");
    } else {
      front = finish(drawSheet(prefix + "/Down", e.palette, e.down, 16, 16));
      // The back is the front drawing in other colours, so its outline and number of frames match
      // the front without a second sheet.
      auto back = finish(drawSheet(prefix + "/Up", e.backPalette, e.down, 16, 16));
      auto right = finish(drawSheet(prefix + "/Right", e.palette, e.right, 16, 16));
      std::vector<Image> left;
      // Mirrors frames that have already been through finish(). Passing them through again would
      // fade them twice: 0.85 would become about 0.72.
      for (const auto& f : right) left.push_back(mirrored(f));
      book.addFrames(prefix + "/Walk/Up", back);
      book.addFrames(prefix + "/Walk/Right", right);
      book.addFrames(prefix + "/Walk/Down", front);
      book.addFrames(prefix + "/Walk/Left", left);
    }
    // Drawing and roster must agree on the length of the walk, or an animation would ask for a
    // frame that does not exist or skip one that does. The message gives both numbers.
    if (static_cast<int>(front.size()) != kind.walkFrames)
      throw ArtError("enemy '" + std::string(kind.name) + "' has " + std::to_string(front.size()) +
                     " walk frames, the roster says " + std::to_string(kind.walkFrames));
    // The death starts from the first front frame, whatever the heading. The count check above
    // comes first, so a roster count of one or more also ensures that front[0] exists.
    book.addFrames(prefix + "/Death", deathFrames(front[0]));
  }
}

// The unit listed in artParts(). The table is built for this call and lives until it returns, so
// the roster may hold references into it while drawing.
void drawEnemies(ArtBook& book) { drawEnemyRoster(book, sheets(), kEnemyKinds); }

}  // namespace game::content
