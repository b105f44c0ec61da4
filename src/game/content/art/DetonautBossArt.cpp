#include <string>
#include <vector>

#include "game/content/art/ArtParts.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/art/BossArt.h"
#include "game/content/art/Colours.h"
#include "game/content/art/DetonautArt.h"
#include "game/content/art/EffectArt.h"
#include "game/content/art/ImageOps.h"
#include "game/content/art/PixelGrid.h"

namespace game::content {
namespace {

using engine::Image;
namespace c = colours;

// The rival detonauts: the heroes' suit with a smoked visor, red eyes and dark trim.
DetonautLook evilLook(std::string_view type) {
  Palette base = heroLook("DEFAULT1")
                     .palette.with("Boss/EvilDetonaut", {{'V', rgb(0x140a18)},
                                                         {'v', rgb(0x2a1430)},
                                                         {'H', rgb(0xff9a9a)},
                                                         {'E', rgb(0xff3a3a)},
                                                         {'A', rgb(0x2a2a38)},
                                                         {'a', rgb(0x18181f)},
                                                         {'B', rgb(0x18181f)},
                                                         {'L', c::kRed},
                                                         {'l', c::kCrimson},
                                                         {'D', c::kRed}});
  struct Suit {
    std::string_view name;
    std::uint32_t w, shade, dark;
  };
  const Suit suits[] = {
      {"BlueDetonaut", c::kBlue, c::kNavy, c::kDeepBlue},
      {"RedDetonaut", c::kRed, c::kCrimson, c::kMaroon},
      {"GreenDetonaut", c::kGreen, c::kForest, c::kPine},
      {"YellowDetonaut", c::kYellow, c::kGold, c::kOchre},
      {"WhiteDetonaut", c::kSnow, c::kCloud, c::kSteel},
      {"BlackDetonaut", rgb(0x3a3a4e), rgb(0x2a2a3a), rgb(0x1c1c28)},
  };
  for (const auto& s : suits)
    if (s.name == type) {
      Palette p =
          base.with("Boss/EvilDetonaut/" + std::string(type), {{'W', s.w}, {'w', s.shade}, {'s', s.dark}});
      if (type == "BlackDetonaut")
        p = p.with(p.name(), {{'A', c::kViolet}, {'a', c::kPlum}, {'B', c::kPurple}, {'D', c::kLilac}});
      return {p, false};
    }
  throw ArtError("no detonaut type named '" + std::string(type) + "'");
}

// A body of fire with two white-hot eyes.
std::vector<Image> fireSpirit() {
  auto fire = fireFrames();
  std::vector<Image> out;
  for (int f = 0; f < 4; ++f) {
    Image img(16, 24);
    blit(img, fire[static_cast<std::size_t>(f)], 0, 8);
    blit(img, scaledInPlace(fire[static_cast<std::size_t>((f + 2) % 4)], 0.8f, 0.8f), 0, 1);
    fillRect(img, 5, 12 - (f % 2), 2, 3, c::kInk);
    fillRect(img, 9, 12 - (f % 2), 2, 3, c::kInk);
    plot(img, 5, 12 - (f % 2), c::kWhite);
    plot(img, 9, 12 - (f % 2), c::kWhite);
    out.push_back(img);
  }
  return out;
}

// Round fireball, and its burst when it hits something.
std::vector<Image> fireBall(bool burst) {
  std::vector<Image> out;
  const std::uint32_t bands[] = {c::kCrimson, c::kLava, c::kOrange, c::kYellow, c::kCream, c::kWhite};
  for (int f = 0; f < (burst ? 4 : 2); ++f) {
    Image img(16, 16);
    float r = burst ? 5.0f + f * 2.0f : 5.5f + f * 0.5f;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        float dx = x + 0.5f - 8, dy = y + 0.5f - 8;
        float d = std::sqrt(dx * dx + dy * dy) + 0.8f * grain(x, y, f + (burst ? 10 : 0));
        if (d > r) continue;
        int band = static_cast<int>((1.0f - d / r) * 6.0f);
        if (burst) band -= f;
        if (band < 0) continue;
        img.set(x, y, bands[std::min(band, 5)]);
      }
    if (burst && f == 3)
      img = Image(16, 16);
    else if (burst)
      img = dissolved(img, 0.2f * f, f);
    out.push_back(img);
  }
  return out;
}

}  // namespace

void drawDetonautBosses(ArtBook& book) {
  const std::string e = "Sprites/Bosses/EvilDetonaut/";
  for (auto type : kDetonautTypes) addDetonaut(book, e + std::string(type), evilLook(type));

  auto spirit = fireSpirit();
  book.addFrames(e + "FireSpirit/Walk", spirit);
  // Turning into fire: the body reddens, flames climb it, then only fire is left.
  Image body = detonautFront(evilLook("RedDetonaut"));
  std::vector<Image> rise;
  rise.push_back(tinted(body, c::kLava, 0.35f));
  Image half = tinted(body, c::kOrange, 0.6f);
  blit(half, faded(spirit[0], 0.6f), 0, 6);
  rise.push_back(half);
  Image most = faded(silhouette(body, c::kYellow), 0.5f);
  blit(most, spirit[1], 0, 0);
  rise.push_back(most);
  rise.push_back(spirit[2]);
  book.addFrames(e + "FireSpirit/Rise", rise);
  book.addFrames(e + "FireBall/Fly", fireBall(false));
  book.addFrames(e + "FireBall/Burst", fireBall(true));

  const std::string b = "Sprites/Bosses/BlackDetonaut";
  DetonautLook black = evilLook("BlackDetonaut");
  addDetonaut(book, b, black);
  Image front = detonautFront(black);
  auto sparkle = sparkleFrames();
  std::vector<Image> tele{front,
                          tinted(front, c::kPurple, 0.4f),
                          dissolved(tinted(front, c::kLilac, 0.6f), 0.4f, 3),
                          dissolved(silhouette(front, c::kLilac), 0.75f, 4),
                          Image(16, 24),
                          Image(16, 24)};
  blit(tele[3], sparkle[1], 0, 4);
  blit(tele[4], sparkle[2], 0, 4);
  book.addFrames(b + "/Teleport", tele);
  book.addFrames(b + "/ForceField", bossForceField());
}

}  // namespace game::content
