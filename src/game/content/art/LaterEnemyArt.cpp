// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/art/LaterEnemyArt.h"

#include <string>

#include "game/content/art/ArtParts.h"
#include "game/content/art/Colours.h"
#include "game/content/art/EnemyArt.h"
#include "game/content/art/ImageOps.h"
#include "game/content/art/PixelGrid.h"

namespace game::content {
namespace {

using engine::Image;
namespace c = colours;

// Each kind stands out on the floors of the stages it haunts: bright bees and snails on
// the meadow, teal gargoyles and green wizards on the castles' grey, lilac and violet stone,
// crimson demons on the throne room's violet.

constexpr const char* kSnail = R"(
................ ................
...KK......KK... ................
..KWWK....KWWK.. ...KK......KK...
..KWEK....KEWK.. ..KWWK....KWWK..
...KK.KKKK.KK... ..KWEK....KEWK..
...KBKLLSSKKBK.. ...KKKKKKKKKK...
...KBLSKKKSSBK.. ...KBLLSSSSKBK..
..KBKLSKSSKSKBK. ..KBLSKKKKSSKBK.
..KBKSKSKKSKKBK. ..KBKSKSSKSKSBK.
..KBKSKSSSKsKBK. .KBKSKSKKSKsKBK.
..KBBKSKKKSsKBK. .KBBKSKSSSKsKBK.
.KBBBBKsssssKBBK .KBBBKSKKKSsBBBK
.KBBBBBKKKKKBBBK KBBBBBKsssKBBBBK
.KBbBmBBBBBmBbBK KBBbBmBKKKBmBbBK
..KbbbbbbbbbbbK. .KbbbbbbbbbbbbK.
...KKKKKKKKKKK.. ..KKKKKKKKKKKK..
)";

// Three 16 x 16 frames side by side; the number of columns must match the roster's frame count, or
// drawEnemyRoster throws. The wings beat while the stripes, belly and sting keep the same pixels
// in each frame, so an edit to the body belongs in all three or the bee will jitter.
constexpr const char* kBee = R"(
................ ................ ................
.....K....K..... .....K....K..... .....K....K.....
......K..K...... ......K..K...... ......K..K......
.KKK..KKKK..KKK. ......KKKK...... ..KK..KKKK..KK..
KAAAKKYYYYKKAAAK .KKKKKYYYYKKKKK. .KaaKKYYYYKKaaK.
KAaaAKYYYYKAaaAK KAAAAKYYYYKAAAAK KaAAaKYYYYKaAAaK
KAaaAKWEYWEKaaAK KAaaaAWEYWEAaaAK .KAAaKWEYWEKaAK.
.KAAKYWEYWEYKAK. .KKKKYWEYWEYKKK. ..KKKYWEYWEYKK..
..KKKYYYYYYYKK.. ...KKYYYRYYYK... ...KKYYYRYYYK...
....KNNNNNNNK... ....KNNNNNNNK... ....KNNNNNNNK...
....KYYYYYYYK... ....KYYYYYYYK... ....KYYYYYYYK...
....KNNNNNNNK... ....KNNNNNNNK... ....KNNNNNNNK...
.....KyyyyyK.... .....KyyyyyK.... .....KyyyyyK....
......KKKKK..... ......KKKKK..... ......KKKKK.....
........K....... ........K....... ........K.......
................ ................ ................
)";

// Head and shell hold still while the limbs swing and the tail moves one pixel to the left. The
// eyes are single ink pixels without a white, so they need the light tan of the head around them.
constexpr const char* kTurtle = R"(
................ ................
......KKKK...... ......KKKK......
.....KBBBBK..... .....KBBBBK.....
.....KEBBEK..... .....KEBBEK.....
.KK..KBBBBK..KK. ....KKBBBBKK....
KBBKKKKKKKKKKBBK .KKKKKKKKKKKKKK.
.KBKHLLKKLLHKBK. KBBKHLLKKLLHKBBK
..KHLLKSSKLLLK.. .KKHLLKSSKLLLKK.
..KLLKSSSSKLsK.. ..KLLKSSSSKLsK..
..KLKSSSSSSKsK.. ..KLKSSSSSSKsK..
..KLLKSSSSKLsK.. ..KLLKSSSSKLsK..
.KBKLLKSSKLssKK. ..KKLLKSSKLssK..
KBBKsLLKKLsssKBK .KBBKsLKKLssKBBK
.KK..KKKKKKKK.KK KBBK.KKKKKKK.KBB
.......KBK...... .KK...KBK....KK.
........K....... .......K........
)";

// The middle frame squashes the bell: its top drops one row while the rim stays on the same row,
// so the creature pulses without moving. The pupils sit on the right in the first two frames and
// on the left in the third.
constexpr const char* kJelly = R"(
................ ................ ................
.....KKKKKK..... ................ .....KKKKKK.....
...KKJJJJHHKK... .....KKKKKK..... ...KKJJJJHHKK...
..KJJJJJJJHHJK.. ...KKJJJJHHKK... ..KJJJJJJJHHJK..
.KJJJJJJJJJHJjK. ..KJJJJJJJHHJK.. .KJJJJJJJJJHJjK.
.KJJWWJJJJWWJjK. .KJJJJJJJJJHJjK. .KJJWWJJJJWWJjK.
.KJJWEJJJJWEJjK. .KJJWWJJJJWWJjK. .KJJEWJJJJEWJjK.
.KJJJJJTTJJJjjK. .KJJWEJJJJWEJjK. .KJJJJJTTJJJjjK.
.KjJJJJJJJJjjjK. .KjJJJJTTJJjjjK. .KjJJJJJJJJjjjK.
..KKjKjjKjjKKK.. ..KKjKjjKjjKKK.. ..KKjKjjKjjKKK..
..KjK.KjK.KjK... ..KjK.KjK.KjK... ...KjKKjKKjK....
..KjK..KjK.KjK.. ...KjKKjK.KjK... ..KjK.KjK.KjK...
...KjK.KjK..KjK. ..KjK.KjK..KjK.. ...KjK..KjK.KjK.
....K...K....K.. ...K...K....K... ....K...K....K..
................ ................ ................
................ ................ ................
)";

// Eyes and red marks keep the same pixels in both frames; the movement is in the legs. These are
// one pixel wide and drawn in the outline's ink, so recolouring K would change legs and outline
// together.
constexpr const char* kSpider = R"(
................ ................
.K............K. ..K..........K..
..K..........K.. .K............K.
.K.K..KKKK..K.K. K.K..KKKK..K.K.K
K...KKHBBBKK...K ...KKHBBBBKK....
.K.KHBBBBBBBK.K. .KKHBBBBBBBBKK..
..KHBBRBBRBBBK.. K.KHBBRBBRBBK.K.
KKKBBBBRRBBBBKKK .KKBBBBRRBBBBKK.
..KBBWEBBWEBBK.. K.KBBWEBBWEBBK.K
.K.KBBBBBBBbK.K. .K.KBBBBBBBbK.K.
K..KKBBBBBbbK..K ..K.KBBBBBbK.K..
.K..KKbbbbbKK.K. .K..KKbbbbKK..K.
..K...KKKKK...K. K....KKKKK....K.
.K.....K.K.....K ..K...K.K...K...
................ ................
................ ................
)";

// The second frame lowers horns, head and arms by one row while the feet stay on the bottom rows,
// which reads as a bob. F appears once per frame, at the tip of the tail, and moves one pixel to
// the right.
constexpr const char* kImp = R"(
..K..........K.. ................
.KHK........KHK. ..K..........K..
.KRHK......KHRK. .KHK........KHK.
..KRRKKKKKKRRK.. .KRHK......KHRK.
...KRRRRRRRRK... ..KRRKKKKKKRRK..
..KRRRRRRRRRrK.. ...KRRRRRRRRK...
..KRWKRRRRWKrK.. ..KRRRRRRRRRrK..
..KRWERRRRWErK.. ..KRWKRRRRWKrK..
..KRRRRKKRRRrK.. ..KRWERRRRWErK..
...KRRKTTKRrK... ..KRRRRKKRRRrK..
.KK.KRRKKRrK.KK. ...KRRKTTKRrK...
KRRKKrRRRRrKKRRK ..KKKRRKKRrKKK..
.KRRKrrRRrrKRRK. .KRRKrRRRRrKRRK.
..KKKKrrrrKKKK.. KRRKKrrRRrrKKRRK
....KrK..KrK..K. .KK.KrK..KrK.KKK
....KK....KKKKFK ....KK....KK..KF
)";

// The wings fold in the second frame: the row across the face's top spans all 16 columns at first
// and then 14. The head's top and the feet stay put, so the body doesn't seem to slide.
constexpr const char* kGargoyle = R"(
................ ................
..K..........K.. ..K..........K..
.KGK..KKKK..KGK. .KGK..KKKK..KGK.
KGGGKKHGGGKKGGGK .KGGKKHGGGKKGGK.
KGgGGKGGGGKGGgGK .KGgGKGGGGKGgGK.
KGDgGKWKGWKGgDGK ..KGGKWKGWKGGK..
.KDDgKGGGGKgDDK. ..KKgKGGGGKgKK..
..KKDKGKKGKDKK.. ....KKGKKGKK....
.KgKKKGGGGKKKgK. ...KgKGGGGKgK...
KggDKHGGGGGKDggK ..KggKHGGGKggK..
KgDDKHGGGGgKDDgK .KgDDKHGGGgKDDgK
KDDKKGGGGggKKDDK KgDDKKGGGgKKDDgK
.KK..KGKKgK..KK. KDDK.KGKKgK.KDDK
.....KgKKgK..... .KK..KgKKgK..KK.
....KKKK.KKK.... ....KKKK.KKK....
................ ................
)";

// The second frame opens the mouth both ways: the lid rises one row and the lower teeth sink one,
// so the space between the teeth grows from one row to three. From the clasp down the chest is the
// same in both frames.
constexpr const char* kCoinMimic = R"(
................ ..KKKKKKKKKKKK..
..KKKKKKKKKKKK.. .KBBBBBBBBBBBBK.
.KBBBBBBBBBBBBK. .KBYYYYYYYYYYBK.
.KBYYYYYYYYYYBK. .KBBWEBBBBWEBBK.
.KBBWEBBBBWEBBK. .KbbbbbbbbbbbbK.
.KbbbbbbbbbbbbK. .KKKKKKKKKKKKKK.
.KKKKKKKKKKKKKK. .KWKWKWKWKWKWKK.
.KWKWKWKWKWKWKK. .KrrrrrrrrrrrrK.
.KrrrTTTTTTrrrK. .KrrrTTTTTTrrrK.
.KKWKWKWKWKWKWK. .KrrrrTTTTrrrrK.
.KBBBBBBBBBBBBK. .KKWKWKWKWKWKWK.
.KBBBBBYYBBBBBK. .KBBBBBYYBBBBBK.
.KbBBBByyBBBBbK. .KbBBBByyBBBBbK.
.KbbbbbbbbbbbbK. .KbbbbbbbbbbbbK.
..KKKKKKKKKKKK.. ..KKKKKKKKKKKK..
................ ................
)";

// Also serves as the back view once the eyes, nose and muzzle are repainted in fur colour. A new
// letter used on the face must therefore be added to the Back palette in sheets() as well, or it
// will show from behind.
constexpr const char* kWolfDown = R"(
................ ................
..KK........KK.. ................
.KGgK......KgGK. ..KK........KK..
.KGHgKKKKKKgHGK. .KGgK......KgGK.
..KGGGGGGGGGGK.. .KGHgKKKKKKgHGK.
.KGGGGGGGGGGGgK. ..KGGGGGGGGGGK..
.KGGEKGGGGEKGgK. .KGGGGGGGGGGGgK.
.KGGGGTTTTGGGgK. .KGGEKGGGGEKGgK.
..KGGTTNNTTGgK.. .KGGGGTTTTGGGgK.
..KKGTTTTTTgKK.. ..KGGTTNNTTGgK..
.KGGKKTTTTKKggK. .KKKGTTTTTTgKKK.
KGGGGKKKKKKGgggK KGGGKKTTTTKKgggK
KGgGGGGGGGGGgggK KGgGGKKKKKKGgggK
.KKgKKgggKKgKKK. .KKgggKKKKgggKK.
..KKK.KKK.KKK... .KKKKK....KKKKK.
................ ................
)";

// Head and body drop one row in the second frame while the paws stay on the same bottom row,
// matching the bob of the front view. Keep the two in step so that turning doesn't make the wolf
// jump.
constexpr const char* kWolfRight = R"(
................ ................
.....KK.KK...... ................
....KGgKGgK..... .....KK.KK......
....KGHKGHK..... ....KGgKGgK.....
...KGGGGGGGK.... ....KGHKGHK.....
...KGGGGGEKGK... ...KGGGGGGGK....
..KGGGGGGGGTTK.. ...KGGGGGEKGK...
..KgGGGGGGTTTNK. ..KGGGGGGGGTTK..
.KggGGGGGGKKKK.. ..KgGGGGGGTTTNK.
KgKgGGGGGGGK.... .KggGGGGGGKKKK..
KKKgGGGGGGGGK... KgKgGGGGGGGK....
.KgggGGGGGGGgK.. KKKgGGGGGGGGK...
.KgggggGGGGGgK.. .KgggggGGGGGgK..
..KggKKggKKggK.. ..KggKKKggKKgK..
..KKK..KK..KKK.. ...KKK.KKK.KKK..
................ ................
)";

// Each eye is a 2 x 2 socket of three W pixels and one E, a dark hollow with a spark in it. The
// first frame fills rows 0 to 15, so it has no spare row to move into.
constexpr const char* kSkeletonDown = R"(
.....KKKKKK..... ................
....KHBBBBbK.... .....KKKKKK.....
...KHBBBBBBbK... ....KHBBBBbK....
...KBWWBBWWbK... ...KHBBBBBBbK...
...KBWEBBWEbK... ...KBWWBBWWbK...
...KBBBKKBBbK... ...KBWEBBWEbK...
....KBKBKBKK.... ...KBBBKKBBbK...
.....KKKKKK..... ....KBKBKBKK....
...KKbKBBKbKK... .....KKKKKK.....
..KbKKBKKBKKbK.. ...KKbKBBKbKK...
..KbKBKBBKBKbK.. ..KbKKBKKBKKbK..
..KKKKBKKBKKKK.. ..KbKBKBBKBKbK..
....KDKKKKDK.... ..KKKKBKKBKKKK..
....KbK..KbK.... ....KDK..KDK....
...KKBK..KBKK... ...KKbK..KbKK...
...KKKK..KKKK... ...KKKK..KKKK...
)";

// The stride shows in the feet: four pixels apart in the first frame, touching in the second. The
// skull drops one row as they close, and one socket is visible from the side.
constexpr const char* kSkeletonRight = R"(
.....KKKKKK..... ................
....KHBBBBBK.... .....KKKKKK.....
...KHBBBBBBBK... ....KHBBBBBK....
...KBBBBBWWBK... ...KHBBBBBBBK...
...KBBBBBWEBK... ...KBBBBBWWBK...
...KbBBBBBKKK... ...KBBBBBWEBK...
....KbBBKBKBK... ...KbBBBBBKKK...
.....KKKKKKK.... ....KbBBKBKBK...
.....KBKKBK..... .....KKKKKKK....
....KbKBBKBK.... .....KBKKBK.....
....KbKKKKBK.... ....KbKBBKBK....
....KKBKKBKK.... ....KbKKKKBK....
.....KDKKDK..... ....KKBKKBKK....
....KbK..KbK.... .....KDKKDK.....
...KBK....KBK... .....KbKKbK.....
...KKK....KKK... ....KKKKKKK.....
)";

// Hat, face and beard drop one row in the second frame, but the hands stay on the same row and the
// feet step apart. S paints both face and hands, so the Back palette's change to S reaches the
// hands too.
constexpr const char* kWizardDown = R"(
.......KK....... ................
......KRHK...... .......KK.......
.....KRRYHK..... ......KRHK......
.....KRRRHK..... .....KRRYHK.....
....KRRRRRHK.... .....KRRRHK.....
..KKKKKKKKKKKK.. ....KRRRRRHK....
...KSWESSWESK... ..KKKKKKKKKKKK..
...KSSSSSSSsK... ...KSWESSWESK...
...KBBBSSBBBK... ...KSSSSSSSsK...
..KRKBBBBBBKrK.. ...KBBBSSBBBK...
.KRRRKBBBBKRrrK. ..KRKBBBBBBKrK..
.KRRRRKBBKRRrrK. .KRRRKBBBBKRrrK.
.KSKRRRKKRRrKSK. .KSKRRRKKRRrKSK.
..KKRRRRRRRrKK.. ..KKRRRRRRrrKK..
...KRRrKKrRrK... ...KRrRKKRrrK...
...KKKK..KKKK... ..KKKK....KKKK..
)";

// A single eye and the beard at the right edge give the heading. In the second frame the hat sinks
// one row and both feet shift one pixel to the left.
constexpr const char* kWizardRight = R"(
........KK...... ................
.......KRHK..... ........KK......
......KRRYHK.... .......KRHK.....
......KRRRHK.... ......KRRYHK....
.....KRRRRRHK... ......KRRRHK....
...KKKKKKKKKKKK. .....KRRRRRHK...
....KRRRSSWESK.. ...KKKKKKKKKKKK.
....KRRSSSSSSK.. ....KRRRSSWESK..
....KRRBBBBSSK.. ....KRRSSSSSSK..
...KRRRKBBBBK... ....KRRBBBBSSK..
...KRRRRKBBBK... ...KRRRKBBBBK...
...KRRRRRKKSSK.. ...KRRRRKBBBK...
...KrRRRRRRKKK.. ...KRRRRRKKSSK..
...KrrRRRRRrK... ...KrrRRRRRKKK..
....KrrKKrrK.... ...KrrKKKrrrK...
....KKKK.KKKK... ...KKKK.KKKK....
)";

// T paints the horns and the fangs, so changing that colour affects both. The second frame lowers
// horns, wings and head by one row and plants the feet wider.
constexpr const char* kDemonDown = R"(
.K............K. ................
KTK..........KTK .K............K.
KTTK........KTTK KTK..........KTK
.KTTK.KKKK.KTTK. KTTK..KKKK..KTTK
..KRRKHHRRKRRK.. .KTTKKHHRRKKTTK.
..KRHRRRRRRRrK.. ..KRRHRRRRRRrK..
KKKRWWERRWWErKKK ..KRWWERRWWErK..
KBBKRRRRRRRRKBBK KKKRRRRRRRRRKKKK
KBbbKRRTTRRKbbBK KBBKKRRTTRRKKbBK
.KbbKRTKKTRKbbK. KBbbKRTKKTRKbbBK
..KKKRRRRRRKKK.. .KbbKRRRRRRKbbK.
...KRRRRRRRrK... ..KKRRRRRRRrKK..
...KRrRRRRrrK... ...KRrRRRRrrK...
...KRrrKKrrrK... ...KrRrKKrRrK...
...KKrK..KrKK... ..KKrrK..KrrKK..
....KK....KK.... ..KKKK....KKKK..
)";

// One horn and the trailing wing show from the side. They sink one row together with the head in
// the second frame, as in the front view.
constexpr const char* kDemonRight = R"(
....K........... ................
...KTK.......... ....K...........
...KTTK..KK..... ...KTK..........
....KTTKKHRKK... ...KTTK..KK.....
.....KRRHRRRK... ....KTTKKHRKK...
....KRRRRRRRRK.. .....KRRHRRRK...
....KRRRRRWWEK.. ....KRRRRRRRRK..
.KKKKRRRRRRRRK.. ....KRRRRRWWEK..
KBBBKKRRRRTTKK.. .KKKKRRRRRRRRK..
KbbbBKRRRRKK.... KBBBKKRRRRTTKK..
.KbbbKRRRRRK.... KbbbBKRRRRKK....
..KKKRRRRRRrK... .KbbKRRRRRRK....
....KRRRRRrrK... ..KKRRRRRRRrK...
....KRrrKKrrK... ...KRRrrKKrrK...
....KrK...KrK... ...KrrK..KKrK...
....KKK...KKK... ...KKK....KKK...
)";

// Entries are matched by name, so their order is free. The fields go by position: after the
// palette come the picture for all headings, then down and right. Kinds that turn therefore pass
// nullptr first, while the others stop after one picture and let backPalette default to their own
// palette.
std::vector<EnemySheet> sheets() {
  std::vector<EnemySheet> s;
  // E and K are both ink here, but separate letters let the pupils change without touching the
  // outline.
  s.push_back({"Snail",
               Palette("Enemy/Snail", {{'K', c::kInk},
                                       {'W', c::kWhite},
                                       {'E', c::kInk},
                                       {'S', c::kPurple},
                                       {'s', c::kViolet},
                                       {'L', c::kLilac},
                                       {'B', c::kCream},
                                       {'b', c::kTan},
                                       {'m', c::kPink}}),
               kSnail});
  // N is ink like the outline and marks the stripes. The two wing tones A and a trade places in
  // the third frame, so they need to stay distinguishable.
  s.push_back({"Bee",
               Palette("Enemy/Bee", {{'K', c::kInk},
                                     {'W', c::kWhite},
                                     {'E', c::kInk},
                                     {'Y', c::kYellow},
                                     {'y', c::kGold},
                                     {'N', c::kInk},
                                     {'A', c::kSky},
                                     {'a', c::kCloud},
                                     {'R', c::kRed}}),
               kBee});
  s.push_back({"Turtle",
               Palette("Enemy/Turtle", {{'K', c::kInk},
                                        {'E', c::kInk},
                                        {'S', c::kForest},
                                        {'s', c::kPine},
                                        {'L', c::kGreen},
                                        {'H', c::kMint},
                                        {'B', c::kTan},
                                        {'b', c::kOchre}}),
               kTurtle});
  // Opacity is the last field, so the ones before it must be filled in: two null pictures and an
  // empty palette that has no back view to colour. At 0.85 the floor shows through a little.
  s.push_back({"Jelly",
               Palette("Enemy/Jelly", {{'K', c::kInk},
                                       {'W', c::kWhite},
                                       {'E', c::kInk},
                                       {'J', c::kLilac},
                                       {'j', c::kPurple},
                                       {'H', c::kSnow},
                                       {'T', c::kPink}}),
               kJelly, nullptr, nullptr, Palette("unused", {}), 0.85f});
  // W is yellow rather than white, so the letter stands for the eye's bright part and not for a
  // fixed colour.
  s.push_back({"Spider",
               Palette("Enemy/Spider", {{'K', c::kInk},
                                        {'W', c::kYellow},
                                        {'E', c::kInk},
                                        {'B', c::kViolet},
                                        {'b', c::kPlum},
                                        {'H', c::kPurple},
                                        {'R', c::kRed}}),
               kSpider});
  // Held in a variable because the back view's palette is derived from it below.
  Palette wolf("Enemy/Wolf", {{'K', c::kInk},
                              {'W', c::kWhite},
                              {'E', c::kYellow},
                              {'G', rgb(0xa0805e)},
                              {'g', rgb(0x6a5040)},
                              {'H', rgb(0xc8a882)},
                              {'N', c::kInk},
                              {'T', rgb(0xeedcc0)}});
  // The three replacements repeat the value of G, so the face merges into the fur. If G changes,
  // these must change with it.
  s.push_back(
      {"Wolf", wolf, nullptr, kWolfDown, kWolfRight,
       wolf.with("Enemy/Wolf/Back", {{'E', rgb(0xa0805e)}, {'T', rgb(0xa0805e)}, {'N', rgb(0xa0805e)}})});
  s.push_back({"Imp",
               Palette("Enemy/Imp", {{'K', c::kInk},
                                     {'W', c::kYellow},
                                     {'E', c::kInk},
                                     {'R', c::kOrange},
                                     {'r', c::kRust},
                                     {'H', c::kPeach},
                                     {'T', c::kCream},
                                     {'F', c::kRed}}),
               kImp});
  // W is ink and E red, the reverse of the usual bright eye: the socket is dark and the pupil
  // glows.
  Palette skeleton("Enemy/Skeleton", {{'K', c::kInk},
                                      {'W', c::kInk},
                                      {'E', c::kRed},
                                      {'B', rgb(0xf2e2b8)},
                                      {'b', rgb(0xc8ae80)},
                                      {'H', rgb(0xfff6dc)},
                                      {'D', rgb(0xa8905e)}});
  // Both socket letters take the bone colour of B, which closes the eyes and leaves a plain skull
  // from behind. Change them along with B.
  s.push_back({"Skeleton", skeleton, nullptr, kSkeletonDown, kSkeletonRight,
               skeleton.with("Enemy/Skeleton/Back", {{'E', rgb(0xf2e2b8)}, {'W', rgb(0xf2e2b8)}})});
  // W is red and sits beside ink pixels in the drawing, giving narrow glowing eyes against the
  // teal stone.
  s.push_back({"Gargoyle",
               Palette("Enemy/Gargoyle", {{'K', c::kInk},
                                          {'W', c::kRed},
                                          {'E', c::kInk},
                                          {'G', c::kTeal},
                                          {'g', c::kDeepTeal},
                                          {'H', c::kAqua},
                                          {'D', c::kPine}}),
               kGargoyle});
  // The robe and the hat share R, r and H, so they change colour together.
  Palette wizard("Enemy/Wizard", {{'K', c::kInk},
                                  {'W', c::kWhite},
                                  {'E', c::kAqua},
                                  {'R', c::kGreen},
                                  {'r', c::kForest},
                                  {'H', c::kMint},
                                  {'Y', c::kYellow},
                                  {'S', c::kSkin},
                                  {'s', c::kSkinShade},
                                  {'B', c::kSnow},
                                  {'b', c::kCloud}});
  // From behind, the face letters turn cloud-coloured, while the beard letters B and b take the
  // robe's green and its shadow, so the robe seems to run on over the chest.
  s.push_back({"Wizard", wizard, nullptr, kWizardDown, kWizardRight,
               wizard.with("Enemy/Wizard/Back", {{'E', c::kCloud},
                                                 {'S', c::kCloud},
                                                 {'s', c::kCloud},
                                                 {'W', c::kCloud},
                                                 {'B', c::kGreen},
                                                 {'b', c::kForest}})});
  // R and r are the body, B and b the wings, each a main tone with a second one for the inner or
  // shaded part.
  Palette demon("Enemy/Demon", {{'K', c::kInk},
                                {'W', c::kYellow},
                                {'E', c::kInk},
                                {'R', c::kCrimson},
                                {'r', c::kMaroon},
                                {'H', c::kRed},
                                {'B', c::kBasalt},
                                {'b', c::kBasaltLight},
                                {'T', c::kCream},
                                {'M', c::kCream}});
  // The eye letters take the body's crimson, the same constant as R, so they vanish into the head.
  s.push_back({"Demon", demon, nullptr, kDemonDown, kDemonRight,
               demon.with("Enemy/Demon/Back", {{'W', c::kCrimson}, {'E', c::kCrimson}, {'M', c::kCrimson}})});
  // B and b colour the wood of lid and chest alike, while r is the inside of the mouth and T the
  // tongue.
  s.push_back({"CoinMimic",
               Palette("Enemy/CoinMimic", {{'K', c::kInk},
                                           {'W', c::kWhite},
                                           {'E', c::kInk},
                                           {'Y', c::kYellow},
                                           {'y', c::kGold},
                                           {'B', c::kBrown},
                                           {'b', c::kBark},
                                           {'r', c::kCrimson},
                                           {'T', c::kPink}}),
               kCoinMimic});
  return s;
}

}  // namespace

// The sheets are built afresh for this call and are needed only while it runs. A new kind in
// kLaterEnemyKinds needs an entry in sheets() under exactly the same name.
void drawLaterEnemies(ArtBook& book) { drawEnemyRoster(book, sheets(), kLaterEnemyKinds); }

}  // namespace game::content
