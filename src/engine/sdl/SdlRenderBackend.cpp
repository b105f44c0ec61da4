// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/SdlRenderBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Rounding.h"
#include "engine/render/Image.h"
#include "engine/sdl/GlDriverPin.h"

namespace engine {
namespace {

Uint8 byte(float v) { return static_cast<Uint8>(roundHalfAway(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Rect toRect(const PixelRect& r) {
  int x0 = static_cast<int>(roundHalfAway(r.x)), y0 = static_cast<int>(roundHalfAway(r.y));
  int x1 = static_cast<int>(roundHalfAway(r.x + r.w)), y1 = static_cast<int>(roundHalfAway(r.y + r.h));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Decides in drawSprite between an integer copy with exact bounds and a float copy with padded
// ones; an x of 10.5 takes the float path.
bool isWholePixels(const PixelRect& r) {
  return r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.w == std::floor(r.w) && r.h == std::floor(r.h);
}

// Rectangles as {x, y, w, h} in window pixels.
void setRect(int out[4], int x0, int y0, int x1, int y1) {
  out[0] = x0;
  out[1] = y0;
  out[2] = std::max(0, x1 - x0);
  out[3] = std::max(0, y1 - y0);
}
bool isEmpty(const int r[4]) { return r[2] <= 0 || r[3] <= 0; }
void intersect(const int a[4], const int b[4], int out[4]) {
  setRect(out, std::max(a[0], b[0]), std::max(a[1], b[1]), std::min(a[0] + a[2], b[0] + b[2]),
          std::min(a[1] + a[3], b[1] + b[3]));
}
bool overlaps(const int a[4], const int b[4]) {
  return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
}
/// Pixels a float rectangle may touch: whole pixels around it, one more for rounding.
void coverF(int out[4], float x0, float y0, float x1, float y1) {
  setRect(out, static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
          static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1);
}
SDL_Rect sdl(const int r[4]) { return {r[0], r[1], r[2], r[3]}; }
/// Unturned pictures are placed this much right of and below their rectangle (a 256th of a
/// pixel, which a rasteriser's sub-pixel grid holds exactly), on every renderer. At a
/// size that is no whole multiple, some pixel centres fall exactly on a texel's edge, and
/// a graphics card's rounding takes the texel on either side as it happens; just past the
/// edge, every renderer takes the same one.
constexpr float kSampleNudge = 1.0f / 256.0f;

/// The first pixel whose centre lies at or past `v`: a rectangle from a to b covers the
/// pixels pixelEdge(a) up to pixelEdge(b), as a graphics card fills it.
int pixelEdge(float v) { return static_cast<int>(std::ceil(v - 0.5f)); }

/// Redrawn areas of a frame: few rectangles, overlapping ones merged.
class Areas {
 public:
  static constexpr std::size_t kMost = 8;
  // Keeps the list free of overlaps: the new rectangle swallows an area it meets or nearly meets,
  // and the union is then tested against the rest again, since it may have grown into a third one.
  void add(const int r[4]) {
    if (isEmpty(r)) return;
    std::array<int, 4> a{r[0], r[1], r[2], r[3]};
    for (bool merged = true; merged;) {
      merged = false;
      for (auto it = list_.begin(); it != list_.end(); ++it) {
        // Near neighbours merge too: one larger pass costs less than two small ones.
        int grown[4] = {(*it)[0] - 8, (*it)[1] - 8, (*it)[2] + 16, (*it)[3] + 16};
        // The margin in numbers: an area covering x 0 to 10 grows to -8 to 18, so a rectangle
        // starting at 17 merges and one starting at 18 stays separate, given that their rows meet.
        if (!overlaps(grown, a.data())) continue;
        int x0 = std::min(a[0], (*it)[0]), y0 = std::min(a[1], (*it)[1]);
        int x1 = std::max(a[0] + a[2], (*it)[0] + (*it)[2]), y1 = std::max(a[1] + a[3], (*it)[1] + (*it)[3]);
        setRect(a.data(), x0, y0, x1, y1);
        // The erase invalidates the iterator, so the search stops here and starts over with the
        // larger rectangle.
        list_.erase(it);
        merged = true;
        break;
      }
    }
    list_.push_back(a);
    // A ninth separate area folds the list into one bounding box. This caps how often present has
    // to walk the command list, as each area is a pass of its own.
    if (list_.size() > kMost) {
      int x0 = a[0], y0 = a[1], x1 = a[0] + a[2], y1 = a[1] + a[3];
      for (auto& b : list_) {
        x0 = std::min(x0, b[0]);
        y0 = std::min(y0, b[1]);
        x1 = std::max(x1, b[0] + b[2]);
        y1 = std::max(y1, b[1] + b[3]);
      }
      list_.clear();
      std::array<int, 4> all{};
      setRect(all.data(), x0, y0, x1, y1);
      list_.push_back(all);
    }
  }
  const std::vector<std::array<int, 4>>& list() const { return list_; }
  /// Grows each area until it holds whole every rectangle `cuts` says it may not cut,
  /// among those it touches.
  template <class Cuts>
  void growOver(const std::vector<std::array<int, 4>>& boxes, Cuts&& mayNotCut) {
    // The list is emptied first because add rebuilds it: a grown area may now meet one that was
    // put back before it, and add merges the two. The merged box may cut other pictures, so
    // present calls this repeatedly.
    auto areas = std::move(list_);
    list_.clear();
    for (auto a : areas) {
      // Growing to hold one picture can reach into another that was already checked, so the scan
      // repeats until a pass changes nothing. It ends because an area only grows, and at most to
      // the box around itself and all the boxes.
      for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
          const auto& b = boxes[i];
          if (!mayNotCut(i) || !overlaps(a.data(), b.data())) continue;
          if (b[0] >= a[0] && b[1] >= a[1] && b[0] + b[2] <= a[0] + a[2] && b[1] + b[3] <= a[1] + a[3])
            continue;
          int x0 = std::min(a[0], b[0]), y0 = std::min(a[1], b[1]);
          int x1 = std::max(a[0] + a[2], b[0] + b[2]), y1 = std::max(a[1] + a[3], b[1] + b[3]);
          setRect(a.data(), x0, y0, x1, y1);
          grew = true;
        }
      }
      add(a.data());
    }
  }
  long pixels() const {
    long n = 0;
    // Areas in the list do not overlap, so the plain sum counts no pixel twice.
    for (auto& a : list_) n += static_cast<long>(a[2]) * a[3];
    return n;
  }

 private:
  std::vector<std::array<int, 4>> list_;
};

/// Whether the machine shows a graphics device an OpenGL driver could use (on Linux a
/// DRM node or NVIDIA's own); assumed so elsewhere.
/// Whether `held` still names `image` (and not an earlier picture at its address), without
/// the atomic counting a lock() would cost on every draw.
bool sameOwner(const std::weak_ptr<const Image>& held, const std::shared_ptr<const Image>& image) {
  // Two pointers share an owner when neither orders before the other. The weak pointer keeps the
  // old control block from being reused, so a new image at an old address differs. A fresh cache
  // entry holds an empty pointer, which counts as expired and so as a mismatch.
  return !held.owner_before(image) && !image.owner_before(held) && !held.expired();
}

bool hasGraphicsDevice() {
#ifdef __linux__
  // The overloads that take an error code do not throw when a path is missing or unreadable; a
  // missing directory fails the first test, and the single device nodes are tried next.
  std::error_code error;
  if (std::filesystem::is_directory("/dev/dri", error) && !std::filesystem::is_empty("/dev/dri", error))
    return true;
  return std::filesystem::exists("/dev/nvidiactl", error) || std::filesystem::exists("/dev/nvidia0", error);
#else
  return true;
#endif
}

/// True for an OpenGL renderer whose driver rasterises on the CPU.
bool rasterisesOnCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // The prefix also matches SDL's OpenGL ES renderers, such as opengles2. Other renderers leave
  // here, since the query below needs an OpenGL context.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
      std::string_view(info.name).rfind("opengl", 0) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned int);
  // Looked up through SDL at run time, so this code needs no link to an OpenGL library. It relies
  // on the context the new renderer has just made current.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString(kGlRenderer);
  if (!name) return false;
  std::string_view n(reinterpret_cast<const char*>(name));
  // Searched for inside the string, because drivers add details after the name.
  for (std::string_view cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (n.find(cpu) != std::string_view::npos) return true;
  return false;
}

}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::create(const WindowOptions& options, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    return nullptr;
  };
  if (!TTF_WasInit() && TTF_Init() != 0)
    return fail(std::string("cannot start text rendering: ") + TTF_GetError());
  // Probe the fonts before a window flashes up.
  for (const std::string* path : {&options.fontPath, &options.boldFontPath}) {
    TTF_Font* probe = TTF_OpenFont(path->c_str(), 16);
    if (!probe) return fail("cannot open font " + *path + ": " + TTF_GetError());
    TTF_CloseFont(probe);
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest: crisp pixel art
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int x = options.position ? options.position->first : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = options.position ? options.position->second : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height, flags);
  if (!window) return fail(std::string("cannot open a window: ") + SDL_GetError());
  if (!options.icon.pixels.empty()) {
    // Image pixels are 0xRRGGBBAA words, which is SDL's RGBA8888.
    auto* pixels = const_cast<std::uint32_t*>(options.icon.pixels.data());
    if (SDL_Surface* icon =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels, options.icon.width, options.icon.height, 32,
                                               options.icon.width * 4, SDL_PIXELFORMAT_RGBA8888)) {
      SDL_SetWindowIcon(window, icon);
      SDL_FreeSurface(icon);
    }
  }
  Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  using Drawing = WindowOptions::Drawing;
  // A renderer the user asked for by SDL's own hint is kept as it is.
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool automatic = options.drawing == Drawing::Automatic && !(asked && *asked);
  // Without a graphics device OpenGL can only rasterise on the CPU: it is not even loaded then.
  const bool software = options.drawing == Drawing::Software || (automatic && !hasGraphicsDevice());
  SDL_Renderer* renderer = software ? nullptr : SDL_CreateRenderer(window, -1, rflags);
  const bool cpuGl = renderer && automatic && rasterisesOnCpu(renderer);
  if (software || cpuGl) {
    if (renderer) SDL_DestroyRenderer(renderer);
    // The window's own memory, shown as it is (not through another OpenGL texture).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, rflags);
  }
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::string message = std::string("cannot draw into the window: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    return fail(message);
  }
  pinGlDriverForLeakCheck();
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetWindowMinimumSize(window, 320, 180);

  std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
  b->window_ = window;
  b->renderer_ = renderer;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    b->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    b->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    b->scaledCopies_ = options.scaledCopies;
    // Drawn by the CPU, pictures blit fastest in the window's own layout (with alpha).
    if (b->software_) {
      const Uint32 layout = SDL_GetWindowPixelFormat(window);
      if (layout == SDL_PIXELFORMAT_RGB888 || layout == SDL_PIXELFORMAT_ARGB8888)
        b->textureFormat_ = SDL_PIXELFORMAT_ARGB8888;
    }
    log::debug(std::string("renderer: ") + info.name);
  }
  b->fontPath_ = options.fontPath;
  b->boldFontPath_ = options.boldFontPath;
  return b;
}

SdlRenderBackend::~SdlRenderBackend() {
  for (auto& [k, e] : images_) {
    if (e.normal.texture) SDL_DestroyTexture(e.normal.texture);
    if (e.silhouette.texture) SDL_DestroyTexture(e.silhouette.texture);
  }
  for (auto& [k, t] : texts_) SDL_DestroyTexture(t.tex.texture);
  for (auto& [k, t] : scaled_) SDL_DestroyTexture(t.tex.texture);
  dropUnderlays();
  for (auto& [k, f] : fonts_) TTF_CloseFont(f);
  if (canvas_) SDL_DestroyTexture(canvas_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

std::pair<int, int> SdlRenderBackend::outputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {w, h};
}

void SdlRenderBackend::beginFrame() {
  ++frame_;
  if (frame_ % 120 == 0) purge();
  commands_.clear();
  std::swap(lastLayers_, layers_);
  layers_.clear();
  clipped_ = false;
}

// Fixes the current clip into the command, so a later setClip leaves it alone. Bounds shrink to
// the clip: a sprite from x 0 to 50 under a clip from 30 to 100 marks only 30 to 50. A command
// clipped to nothing stays in the list, which keeps later ones at their index for the comparison
// in present.
void SdlRenderBackend::record(Command c) {
  c.clipped = clipped_;
  std::copy(clip_, clip_ + 4, c.clip);
  if (c.clipped) intersect(c.bounds, c.clip, c.bounds);
  commands_.push_back(std::move(c));
}

void SdlRenderBackend::fillRect(const PixelRect& rect, Color c) {
  Command cmd;
  cmd.kind = Command::Kind::Fill;
  cmd.r = byte(c.r);
  cmd.g = byte(c.g);
  cmd.b = byte(c.b);
  cmd.a = byte(c.a);
  cmd.fdst[0] = rect.x;
  cmd.fdst[1] = rect.y;
  cmd.fdst[2] = rect.w;
  cmd.fdst[3] = rect.h;
  coverF(cmd.bounds, rect.x, rect.y, rect.x + rect.w, rect.y + rect.h);
  record(cmd);
}

SdlRenderBackend::Tex SdlRenderBackend::makeTex(SDL_Texture* texture) {
  // SDL may hand out a freed texture's address again, but the id counts up. That is how drawsSame
  // notices new contents behind an old address.
  return texture ? Tex{texture, ++nextTextureId_} : Tex{};
}

SdlRenderBackend::Tex SdlRenderBackend::textureFor(const Sprite& sprite, bool silhouette) {
  const auto& image = sprite.image;
  if (!image || image->width <= 0 || image->height <= 0) return {};
  // Consecutive draws mostly come from one atlas page: the last entry is tried first.
  if (!lastImage_ || lastImage_->first != image.get()) lastImage_ = &*images_.try_emplace(image.get()).first;
  auto& e = lastImage_->second;
  if (!sameOwner(e.owner, image) || e.revision != image->revision) {
    // New picture, a reused address, or changed pixels: upload again.
    if (e.normal.texture) SDL_DestroyTexture(e.normal.texture);
    if (e.silhouette.texture) SDL_DestroyTexture(e.silhouette.texture);
    ++texturesGeneration_;
    e = ImageTextures{};
    e.owner = image;
    e.revision = image->revision;
  }
  e.lastUsed = frame_;
  noteUse(e.lastUsed);
  Tex& slot = silhouette ? e.silhouette : e.normal;
  if (!slot.texture) slot = makeTex(upload(*image, e, silhouette));
  return slot;
}

// Opacity is the low byte of an RGBA8888 pixel. Once upload has emptied an image's pixels it comes
// from the kept copy, so code that needs opacity must ask here instead of indexing the pixels.
std::uint8_t SdlRenderBackend::alphaAt(const Image& image, const ImageTextures& textures, int x, int y) {
  const auto i = static_cast<std::size_t>(y) * image.width + x;
  return textures.kept ? textures.alpha[i] : static_cast<std::uint8_t>(image.pixels[i] & 0xFFu);
}

SDL_Texture* SdlRenderBackend::upload(const Image& image, ImageTextures& textures, bool silhouette) {
  // SDL's software renderer keeps textures in ordinary memory: there a picture that never
  // changes needs no second copy in the image. Its opacity stays, a quarter of the size,
  // for the silhouette made later and the opacity test.
  const bool keep = software_ && !silhouette && image.renderMayKeepPixels && !textures.kept;
  if (!textures.kept && image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
    return nullptr;
  // On SDL's software renderer a streaming texture is the same memory as a static one, and
  // locking it reads it: pictures made at their drawn size are taken from there.
  SDL_Texture* t = SDL_CreateTexture(renderer_, textureFormat_,
                                     software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                     image.width, image.height);
  if (!t) return nullptr;
  // In bands of rows, so a page never needs a second full copy on its way in.
  constexpr int kBand = 64;
  std::vector<std::uint32_t> band(static_cast<std::size_t>(image.width) * kBand);
  for (int y0 = 0; y0 < image.height; y0 += kBand) {
    const int rows = std::min(kBand, image.height - y0);
    for (int y = 0; y < rows; ++y) {
      std::uint32_t* to = band.data() + static_cast<std::size_t>(y) * image.width;
      if (silhouette)
        for (int x = 0; x < image.width; ++x) to[x] = 0xFFFFFF00u | alphaAt(image, textures, x, y0 + y);
      else
        std::copy_n(image.pixels.data() + static_cast<std::size_t>(y0 + y) * image.width, image.width, to);
    }
    // Turned into the window's layout here, not by SDL_ConvertPixels: SDL 2.26 converts
    // RGBA to ARGB byte by byte and, in place, reads the alpha back after the blue has
    // overwritten it, which drew every picture see-through.
    if (textureFormat_ == SDL_PIXELFORMAT_ARGB8888)
      for (std::uint32_t& p : std::span(band.data(), static_cast<std::size_t>(image.width) * rows))
        p = std::rotr(p, 8);
    SDL_Rect r{0, y0, image.width, rows};
    SDL_UpdateTexture(t, &r, band.data(), image.width * 4);
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  if (keep) {
    textures.alpha.resize(image.pixels.size());
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
      textures.alpha[i] = static_cast<std::uint8_t>(image.pixels[i] & 0xFFu);
    textures.kept = true;
    std::vector<std::uint32_t>().swap(const_cast<Image&>(image).pixels);
  }
  return t;
}

// The answer is cached for each cut of a picture and worked out again when the image or its
// revision changes. It depends on drawSprite calling textureFor first, which makes the images_
// entry that is looked up here present and current.
bool SdlRenderBackend::opaque(const Sprite& sprite) {
  const auto& image = sprite.image;
  Opacity& o = opacity_[Cut{image.get(), sprite.x, sprite.y, sprite.w, sprite.h}];
  if (!sameOwner(o.owner, image) || o.revision != image->revision) {
    o.owner = image;
    o.revision = image->revision;
    // A cut reaching outside the picture is not opaque. Testing this first also keeps the pixel
    // loops inside the array; a single pixel below 255 ends both of them.
    o.opaque = sprite.w > 0 && sprite.h > 0 && sprite.x >= 0 && sprite.y >= 0 &&
               sprite.x + sprite.w <= image->width && sprite.y + sprite.h <= image->height;
    auto found = images_.find(image.get());
    if (o.opaque && found != images_.end()) {
      for (int y = sprite.y; o.opaque && y < sprite.y + sprite.h; ++y)
        for (int x = sprite.x; o.opaque && x < sprite.x + sprite.w; ++x)
          o.opaque = alphaAt(*image, found->second, x, y) == 0xFFu;
    } else {
      o.opaque = false;
    }
  }
  return o.opaque;
}

void SdlRenderBackend::drawSprite(const SpriteDraw& d) {
  if (!d.sprite || d.dest.w == 0 || d.dest.h == 0) return;
  Tex t = textureFor(*d.sprite, d.silhouette);
  if (!t.texture) return;
  Command c;
  c.textureId = t.id;
  c.texture = t.texture;
  c.r = byte(d.color.r);
  c.g = byte(d.color.g);
  c.b = byte(d.color.b);
  c.a = byte(d.color.a);
  c.src[0] = d.srcX;
  c.src[1] = d.srcY;
  c.src[2] = d.srcW;
  c.src[3] = d.srcH;
  c.flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
  // A floor tile covers what lies below it whole: copying it costs less than blending.
  c.blend = !(c.a == 255 && !d.silhouette && d.angle == 0.0f && opaque(*d.sprite));
  // The software renderer scales and mirrors a picture pixel by pixel at every draw, and
  // samples it otherwise than a graphics card: a picture drawn at another size or mirrored
  // is made as the card would draw it, once, and then copied as it is (and, unscaled, may
  // be cut anywhere by a redrawn area).
  int cover[4] = {0, 0, 0, 0};
  const bool sameSize = isWholePixels(d.dest) && d.dest.w == static_cast<float>(d.srcW) &&
                        d.dest.h == static_cast<float>(d.srcH) && c.flip == 0;
  if (software_ && scaledCopies_ && d.angle == 0.0f && !sameSize && d.dest.w > 0 && d.dest.h > 0) {
    // The pixels whose centres the rectangle holds.
    const PixelRect at{d.dest.x + kSampleNudge, d.dest.y + kSampleNudge, d.dest.w, d.dest.h};
    setRect(cover, pixelEdge(at.x), pixelEdge(at.y), pixelEdge(at.x + at.w), pixelEdge(at.y + at.h));
    if (isEmpty(cover)) return;
    if (Tex made = scaledCopy(t, c.src, c.flip, at, cover); made.texture) {
      c.kind = Command::Kind::CopyEx;
      c.textureId = made.id;
      c.texture = made.texture;
      c.flip = 0;
      setRect(c.src, 0, 0, cover[2], cover[3]);
      std::copy(cover, cover + 4, c.idst);
      setRect(c.bounds, cover[0], cover[1], cover[0] + cover[2], cover[1] + cover[3]);
      record(c);
      return;
    }
  }
  if (d.angle == 0.0f && isWholePixels(d.dest)) {
    c.kind = Command::Kind::CopyEx;
    SDL_Rect dst = toRect(d.dest);
    c.idst[0] = dst.x;
    c.idst[1] = dst.y;
    c.idst[2] = dst.w;
    c.idst[3] = dst.h;
    setRect(c.bounds, dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
  } else {
    c.kind = Command::Kind::CopyExF;
    // SDL's software renderer drops a rectangle's fractions (toward zero): there the nudge
    // is in the pictures made at their drawn size, not in their place.
    const float nudge = d.angle == 0.0f && !software_ ? kSampleNudge : 0.0f;
    c.fdst[0] = d.dest.x + nudge;
    c.fdst[1] = d.dest.y + nudge;
    c.fdst[2] = d.dest.w;
    c.fdst[3] = d.dest.h;
    c.angle = d.angle;
    c.center[0] = d.center.x;
    c.center[1] = d.center.y;
    // Turned about its centre: the box round the turned corners.
    const double turn = static_cast<double>(d.angle) * 3.14159265358979323846 / 180.0;
    const double cs = std::cos(turn), sn = std::sin(turn);
    const double px = d.dest.x + d.center.x, py = d.dest.y + d.center.y;
    double x0 = px, y0 = py, x1 = px, y1 = py;
    for (int k = 0; k < 4; ++k) {
      const double cx = d.dest.x + ((k & 1) ? d.dest.w : 0.0f) - px;
      const double cy = d.dest.y + ((k & 2) ? d.dest.h : 0.0f) - py;
      const double rx = px + cx * cs - cy * sn, ry = py + cx * sn + cy * cs;
      x0 = std::min(x0, rx);
      y0 = std::min(y0, ry);
      x1 = std::max(x1, rx);
      y1 = std::max(y1, ry);
    }
    coverF(c.bounds, static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1),
           static_cast<float>(y1));
  }
  record(c);
}

void SdlRenderBackend::addQuad(Command& c, const SpriteDraw& d, int textureW, int textureH) {
  const float u0 = static_cast<float>(d.srcX) / textureW, u1 = static_cast<float>(d.srcX + d.srcW) / textureW;
  const float v0 = static_cast<float>(d.srcY) / textureH, v1 = static_cast<float>(d.srcY + d.srcH) / textureH;
  // A mirrored picture swaps the corners' places, not their texture positions, as SDL's
  // own mirrored copy does: the two triangles then split the quad the same way, so every
  // pixel samples the texel a copy would.
  float x0 = d.dest.x + kSampleNudge, y0 = d.dest.y + kSampleNudge;
  float x1 = x0 + d.dest.w, y1 = y0 + d.dest.h;
  if (d.flipX) std::swap(x0, x1);
  if (d.flipY) std::swap(y0, y1);
  const std::uint8_t r = byte(d.color.r), g = byte(d.color.g), b = byte(d.color.b), a = byte(d.color.a);
  c.quads.push_back({x0, y0, r, g, b, a, u0, v0});
  c.quads.push_back({x1, y0, r, g, b, a, u1, v0});
  c.quads.push_back({x0, y1, r, g, b, a, u0, v1});
  c.quads.push_back({x1, y1, r, g, b, a, u1, v1});
  int box[4];
  coverF(box, std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
  if (isEmpty(c.bounds)) {
    std::copy(box, box + 4, c.bounds);
  } else {
    setRect(c.bounds, std::min(c.bounds[0], box[0]), std::min(c.bounds[1], box[1]),
            std::max(c.bounds[0] + c.bounds[2], box[0] + box[2]),
            std::max(c.bounds[1] + c.bounds[3], box[1] + box[3]));
  }
}

bool SdlRenderBackend::LayerDraw::same(const SpriteDraw& d) const {
  const SpriteDraw& o = draw;
  if (d.sprite != o.sprite || !d.sprite) return false;
  const Sprite& s = *d.sprite;
  return s.image.get() == image && s.x == x && s.y == y && s.w == w && s.h == h && d.srcX == o.srcX &&
         d.srcY == o.srcY && d.srcW == o.srcW && d.srcH == o.srcH && d.dest.x == o.dest.x &&
         d.dest.y == o.dest.y && d.dest.w == o.dest.w && d.dest.h == o.dest.h && d.angle == o.angle &&
         d.center.x == o.center.x && d.center.y == o.center.y && d.flipX == o.flipX && d.flipY == o.flipY &&
         d.color.r == o.color.r && d.color.g == o.color.g && d.color.b == o.color.b &&
         d.color.a == o.color.a && d.silhouette == o.silhouette;
}

bool SdlRenderBackend::repeatLayer(std::span<const SpriteDraw> draws) {
  const std::size_t k = layers_.size();
  if (k >= lastLayers_.size()) return false;
  Layer& last = lastLayers_[k];
  if (last.textures != texturesGeneration_ || last.draws.size() != draws.size() || last.clipped != clipped_ ||
      (clipped_ && !std::equal(clip_, clip_ + 4, last.clip)))
    return false;
  const Image* checked = nullptr;
  for (std::size_t i = 0; i < draws.size(); ++i) {
    const SpriteDraw& d = draws[i];
    if (!last.draws[i].same(d)) return false;
    // The same picture at the same address may be another one (or have new pixels): its
    // textures would be made again, and the calls recorded for it are stale.
    const Image* image = d.sprite->image.get();
    if (image && image != checked) {
      auto it = images_.find(image);
      if (it == images_.end() || !sameOwner(it->second.owner, d.sprite->image) ||
          it->second.revision != image->revision)
        return false;
      checked = image;
    }
  }
  for (long* used : last.used) *used = frame_;
  commands_.insert(commands_.end(), last.made.begin(), last.made.end());
  layers_.push_back(std::move(last));
  return true;
}

void SdlRenderBackend::drawSprites(std::span<const SpriteDraw> draws) {
  // A layer drawn as it was in the last frame (a floor standing still) gives the same
  // calls: they are taken over, not made again.
  if (repeatLayer(draws)) return;
  Layer layer;
  layer.textures = texturesGeneration_;
  layer.clipped = clipped_;
  std::copy(clip_, clip_ + 4, layer.clip);
  layer.draws.reserve(draws.size());
  for (const SpriteDraw& d : draws) {
    LayerDraw k;
    k.draw = d;
    if (d.sprite) {
      k.image = d.sprite->image.get();
      k.x = d.sprite->x;
      k.y = d.sprite->y;
      k.w = d.sprite->w;
      k.h = d.sprite->h;
    }
    layer.draws.push_back(k);
  }
  const std::size_t first = commands_.size();
  touched_ = &layer.used;
  drawLayer(draws);
  touched_ = nullptr;
  // Textures went while it was drawn: its calls cannot be taken over next time.
  if (layer.textures != texturesGeneration_) layer.textures = ~0ull;
  layer.made.assign(commands_.begin() + static_cast<std::ptrdiff_t>(first), commands_.end());
  layers_.push_back(std::move(layer));
}

void SdlRenderBackend::drawLayer(std::span<const SpriteDraw> draws) {
  if (software_) {
    for (const SpriteDraw& d : draws) drawSprite(d);
    return;
  }
  auto joins = [](const SpriteDraw& d) {
    return d.sprite && d.sprite->image && d.dest.w != 0 && d.dest.h != 0 && d.angle == 0.0f;
  };
  std::size_t i = 0;
  while (i < draws.size()) {
    const SpriteDraw& first = draws[i];
    const Tex t = joins(first) ? textureFor(*first.sprite, first.silhouette) : Tex{};
    std::size_t end = i + 1;
    if (t.texture)
      while (end < draws.size() && joins(draws[end]) &&
             textureFor(*draws[end].sprite, draws[end].silhouette).id == t.id)
        ++end;
    if (end - i < 2) {  // nothing to join: an ordinary copy
      drawSprite(first);
      ++i;
      continue;
    }
    Command c;
    c.kind = Command::Kind::Geometry;
    c.textureId = t.id;
    c.texture = t.texture;
    c.quads.reserve((end - i) * 4);
    for (; i < end; ++i) addQuad(c, draws[i], draws[i].sprite->image->width, draws[i].sprite->image->height);
    record(std::move(c));
  }
}

SdlRenderBackend::Tex SdlRenderBackend::scaledCopy(const Tex& texture, const int src[4], int flip,
                                                   const PixelRect& dest, const int cover[4]) {
  // The rectangle's fraction past the covered pixels decides which texel each one takes.
  const float phaseX = dest.x - static_cast<float>(cover[0]), phaseY = dest.y - static_cast<float>(cover[1]);
  const auto key =
      std::make_tuple(texture.id, src[0], src[1], src[2], src[3], flip, phaseX, phaseY, dest.w, dest.h);
  auto found = scaled_.find(key);
  if (found != scaled_.end()) {
    found->second.lastUsed = frame_;
    noteUse(found->second.lastUsed);
    return found->second.tex;
  }
  const int w = cover[2], h = cover[3];
  const long bytes = static_cast<long>(w) * h * 4;
  constexpr long kBudget = 6L << 20;
  if (bytes > kBudget / 8 || src[2] <= 0 || src[3] <= 0) return {};
  int textureW = 0, textureH = 0;
  SDL_QueryTexture(texture.texture, nullptr, nullptr, &textureW, &textureH);
  if (src[0] < 0 || src[1] < 0 || src[0] + src[2] > textureW || src[1] + src[3] > textureH) return {};
  while (scaledBytes_ + bytes > kBudget && !scaled_.empty()) {
    auto oldest = std::min_element(scaled_.begin(), scaled_.end(), [](const auto& a, const auto& b) {
      return a.second.lastUsed < b.second.lastUsed;
    });
    SDL_DestroyTexture(oldest->second.tex.texture);
    ++texturesGeneration_;
    scaledBytes_ -= oldest->second.bytes;
    scaled_.erase(oldest);
  }
  // Which texel column and row each pixel takes: the one under the pixel's centre,
  // measured from the far edge when mirrored (a mirrored draw turns the rectangle round,
  // not the picture inside it).
  auto texelsUnder = [](int pixels, int texels, float phase, float length, bool mirrored) {
    std::vector<int> at(static_cast<std::size_t>(pixels));
    for (int i = 0; i < pixels; ++i) {
      const double centre = mirrored ? static_cast<double>(length) + phase - i - 0.5 : i + 0.5 - phase;
      const int t = static_cast<int>(std::floor(centre * texels / length));
      at[static_cast<std::size_t>(i)] = std::clamp(t, 0, texels - 1);
    }
    return at;
  };
  const auto columns = texelsUnder(w, src[2], phaseX, dest.w, (flip & SDL_FLIP_HORIZONTAL) != 0);
  const auto rows = texelsUnder(h, src[3], phaseY, dest.h, (flip & SDL_FLIP_VERTICAL) != 0);
  // The software renderer's pictures are its own memory: locking one reads it.
  const SDL_Rect from{src[0], src[1], src[2], src[3]};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture.texture, &from, &pixels, &pitch) != 0) return {};
  std::vector<std::uint32_t> made(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels) +
                                                             static_cast<std::ptrdiff_t>(rows[y]) * pitch);
    std::uint32_t* to = made.data() + static_cast<std::size_t>(y) * w;
    for (int x = 0; x < w; ++x) to[x] = row[columns[static_cast<std::size_t>(x)]];
  }
  SDL_UnlockTexture(texture.texture);
  SDL_Texture* big = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!big) return {};
  SDL_UpdateTexture(big, nullptr, made.data(), w * 4);
  SDL_SetTextureBlendMode(big, SDL_BLENDMODE_BLEND);
  Scaled entry{makeTex(big), frame_, bytes};
  scaledBytes_ += bytes;
  Scaled& kept = scaled_[key] = entry;
  noteUse(kept.lastUsed);
  return kept.tex;
}

TTF_Font* SdlRenderBackend::font(int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, 4, 400);
  auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont((bold ? boldFontPath_ : fontPath_).c_str(), pixelSize);
  if (!f) log::warning(std::string("font: ") + TTF_GetError());
  // A failed open is stored as null too, so the warning comes once for a size and weight and the
  // file is not tried at every draw. Callers have to test for null. Sizes were clamped before the
  // lookup, so 2 and 3 share the entry for 4.
  fonts_[key] = f;
  return f;
}

const SdlRenderBackend::TextTexture* SdlRenderBackend::lineTexture(const std::string& line, int pixelSize,
                                                                   bool bold) {
  auto key = std::make_tuple(line, pixelSize, bold);
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* f = font(pixelSize, bold);
  if (!f) return nullptr;
  // White text, tinted per draw, so a colour change needs no new texture.
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  // The size is read from the surface before it is freed. Without a texture nothing is stored, and
  // the line is rendered again at the next draw.
  TextTexture entry{makeTex(t), s->w, s->h, frame_};
  SDL_FreeSurface(s);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return &(texts_[key] = entry);
}

const std::vector<std::string>& SdlRenderBackend::layoutLines(const std::string& text, int pixelSize,
                                                              bool bold, TTF_Font* f, float wrapWidth,
                                                              bool wrap) {
  // The same text in the same box breaks the same way: measured once while it is drawn.
  auto key = std::make_tuple(text, pixelSize, bold,
                             wrap ? static_cast<int>(std::floor(wrapWidth * 64.0f)) : 0, wrap);
  auto found = layouts_.find(key);
  if (found != layouts_.end() && wrap && wrapWidth <= 0) found = layouts_.end();
  if (found != layouts_.end()) {
    found->second.lastUsed = frame_;
    return found->second.lines;
  }
  TextLayout& entry = layouts_[key];
  entry.lastUsed = frame_;
  std::vector<std::string>& lines = entry.lines;
  std::size_t start = 0;
  // The comparison includes the end of the text, so a text ending in a newline still yields its
  // last, empty line.
  while (start <= text.size()) {
    std::size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!wrap || wrapWidth <= 0) {
      lines.push_back(para);
    } else {
      std::string current;
      std::size_t i = 0;
      while (i <= para.size()) {
        // Splits at single spaces. Two spaces in a row give an empty word and come back as two
        // spaces within a line, while spaces that open a paragraph vanish, because an empty line
        // takes the next word alone.
        std::size_t sp = para.find(' ', i);
        std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
        std::string candidate = current.empty() ? word : current + " " + word;
        int w = 0, h = 0;
        TTF_SizeUTF8(f, candidate.c_str(), &w, &h);
        // Lines fill greedily: when the candidate is too wide, the line so far is stored and the
        // word opens the next one. In a box of 100, words 60 wide end up one to a line. A word
        // wider than the box is not split, since an empty line accepts it as it is.
        if (w > wrapWidth && !current.empty()) {
          lines.push_back(current);
          current = word;
        } else {
          current = candidate;
        }
        if (sp == std::string::npos) break;
        i = sp + 1;
      }
      // No further word pushes the last line out, so it is stored here. An empty paragraph stores
      // an empty line, which keeps its height in drawText.
      lines.push_back(current);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

void SdlRenderBackend::drawText(const TextDraw& d) {
  int px = static_cast<int>(roundHalfAway(d.pixelSize));
  TTF_Font* f = font(px, d.bold);
  if (!f || d.text.empty()) return;
  // The reference leads into layouts_, which the loop below leaves alone while it adds line
  // textures.
  const auto& lines = layoutLines(d.text, px, d.bold, f, d.rect.w, d.wrap);
  int skip = TTF_FontLineSkip(f);
  // Three lines with a skip of 20 make a block of 60: in a box 100 high it starts 20 down for the
  // middle row and 40 down for the lower. A block taller than the box gets a negative offset and
  // sticks out at the top.
  float blockH = static_cast<float>(skip * static_cast<int>(lines.size()));
  // Alignment counts through a grid of three by three, row by row: 5 gives column 2 and row 1, the
  // right end of the middle row.
  int column = static_cast<int>(d.alignment) % 3;  // 0 left, 1 centre, 2 right
  int row = static_cast<int>(d.alignment) / 3;     // 0 upper, 1 middle, 2 lower
  float y = d.rect.y;
  if (row == 1) y += (d.rect.h - blockH) / 2.0f;
  if (row == 2) y += d.rect.h - blockH;
  for (const auto& line : lines) {
    if (!line.empty()) {
      if (const TextTexture* t = lineTexture(line, px, d.bold)) {
        float x = d.rect.x;
        if (column == 1) x += (d.rect.w - t->w) / 2.0f;
        if (column == 2) x += d.rect.w - t->w;
        Command c;
        c.kind = Command::Kind::Copy;
        c.textureId = t->tex.id;
        c.texture = t->tex.texture;
        c.r = byte(d.color.r);
        c.g = byte(d.color.g);
        c.b = byte(d.color.b);
        c.a = byte(d.color.a);
        c.idst[0] = static_cast<int>(roundHalfAway(x));
        c.idst[1] = static_cast<int>(roundHalfAway(y));
        c.idst[2] = t->w;
        c.idst[3] = t->h;
        setRect(c.bounds, c.idst[0], c.idst[1], c.idst[0] + t->w, c.idst[1] + t->h);
        record(c);
      }
    }
    y += static_cast<float>(skip);
  }
}

// Measures the text as a single line without wrapping, and returns a default Vec2 when the font
// cannot be opened.
Vec2 SdlRenderBackend::measureText(const std::string& text, float pixelSize, bool bold) {
  TTF_Font* f = font(static_cast<int>(roundHalfAway(pixelSize)), bold);
  if (!f) return {};
  int w = 0, h = 0;
  TTF_SizeUTF8(f, text.c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderBackend::setClip(const std::optional<PixelRect>& rect) {
  // Only the flag switches clipping off. clip_ then keeps its old numbers, which is why drawsSame
  // compares clips for clipped commands only.
  clipped_ = rect.has_value();
  if (!rect) return;
  SDL_Rect r = toRect(*rect);
  setRect(clip_, r.x, r.y, r.x + r.w, r.y + r.h);
}

bool SdlRenderBackend::Command::drawsSame(const Command& o) const {
  // Bounds are left out because they follow from the other fields, and the id stands for the
  // texture. A new field that affects drawing has to be compared here, or a change in it would not
  // be redrawn.
  return kind == o.kind && textureId == o.textureId && r == o.r && g == o.g && b == o.b && a == o.a &&
         flip == o.flip && std::equal(src, src + 4, o.src) && std::equal(idst, idst + 4, o.idst) &&
         std::equal(fdst, fdst + 4, o.fdst) && angle == o.angle && center[0] == o.center[0] &&
         center[1] == o.center[1] && clipped == o.clipped && blend == o.blend && quads == o.quads &&
         (!clipped || std::equal(clip, clip + 4, o.clip));
}

bool SdlRenderBackend::ensureCanvas(int w, int h) {
  // Returns true although canvas_ stays null, so present also tests canvas_ before it switches the
  // target.
  if (software_) {
    // The window surface is the canvas; a new size means a new, empty one.
    if (canvasW_ != w || canvasH_ != h) fullRedraw_ = true;
    canvasW_ = w;
    canvasH_ = h;
    return true;
  }
  if (canvasFailed_) return false;
  // The canvas still holds the last frame, which the window's back buffer need not do after a
  // present; partial redraws depend on it. A new canvas has no picture yet, hence the full redraw
  // below.
  if (canvas_ && canvasW_ == w && canvasH_ == h) return true;
  if (canvas_) SDL_DestroyTexture(canvas_);
  canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!canvas_) {
    // No render targets here: every frame is drawn whole, straight into the window.
    log::debug(std::string("no canvas texture, drawing whole frames: ") + SDL_GetError());
    canvasFailed_ = true;
    return false;
  }
  SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
  canvasW_ = w;
  canvasH_ = h;
  fullRedraw_ = true;
  return true;
}

void SdlRenderBackend::drawArea(const int area[4]) {
  // The calls that draw here, in order.
  std::vector<std::size_t> here;
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    const Command& c = commands_[i];
    if (!overlaps(c.bounds, area)) continue;
    int want[4];
    if (c.clipped) {
      intersect(c.clip, area, want);
      if (isEmpty(want)) continue;
    }
    here.push_back(i);
  }
  SDL_Rect a = sdl(area);
  SDL_RenderSetClipRect(renderer_, &a);
  std::size_t from = 0;
  if (const Underlay* u = underlayFor(area, here)) {
    // What lies below the calls that changed is as it was drawn before: copied back.
    SDL_RenderCopy(renderer_, u->tex.texture, nullptr, &a);
    from = u->below.size();
    ++work_.sent;
  } else {
    // The frame starts black, as a whole frame would.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &a);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  // Where to keep what is drawn so far: below the first call that changed, when a
  // picture was drawn there.
  std::size_t keepAt = here.size();
  if (software_ && from == 0)
    for (std::size_t j = 0; j < here.size(); ++j)
      if (changed_[here[j]]) {
        keepAt = j;
        break;
      }
  if (keepAt < kUnderlayLeast || keepAt == here.size()) keepAt = here.size() + 1;
  int current[4] = {area[0], area[1], area[2], area[3]};
  for (std::size_t j = from; j < here.size(); ++j) {
    if (j == keepAt) keepUnderlay(area, here, keepAt);
    const Command& c = commands_[here[j]];
    int want[4];
    if (c.clipped)
      intersect(c.clip, area, want);
    else
      std::copy(area, area + 4, want);
    if (!std::equal(want, want + 4, current)) {
      std::copy(want, want + 4, current);
      SDL_Rect r = sdl(want);
      SDL_RenderSetClipRect(renderer_, &r);
    }
    ++work_.sent;
    switch (c.kind) {
      case Command::Kind::Fill: {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        if (software_) {
          // SDL's software renderer drops the fractions of the corner and of the size; a
          // graphics card fills the pixels whose centres the rectangle holds.
          const int x0 = pixelEdge(c.fdst[0]), y0 = pixelEdge(c.fdst[1]);
          const int x1 = pixelEdge(c.fdst[0] + c.fdst[2]), y1 = pixelEdge(c.fdst[1] + c.fdst[3]);
          if (x1 <= x0 || y1 <= y0) break;
          SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
          SDL_RenderFillRect(renderer_, &r);
          break;
        }
        SDL_FRect r{c.fdst[0], c.fdst[1], c.fdst[2], c.fdst[3]};
        SDL_RenderFillRectF(renderer_, &r);
        break;
      }
      case Command::Kind::CopyEx: {
        SDL_SetTextureBlendMode(c.texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        SDL_Rect src = sdl(c.src);
        const float nudge = software_ ? 0.0f : kSampleNudge;
        const SDL_FRect dst{static_cast<float>(c.idst[0]) + nudge, static_cast<float>(c.idst[1]) + nudge,
                            static_cast<float>(c.idst[2]), static_cast<float>(c.idst[3])};
        SDL_RenderCopyExF(renderer_, c.texture, &src, &dst, 0.0, nullptr,
                          static_cast<SDL_RendererFlip>(c.flip));
        break;
      }
      case Command::Kind::CopyExF: {
        SDL_SetTextureBlendMode(c.texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        SDL_Rect src = sdl(c.src);
        SDL_FRect dst{c.fdst[0], c.fdst[1], c.fdst[2], c.fdst[3]};
        SDL_FPoint centre{c.center[0], c.center[1]};
        SDL_RenderCopyExF(renderer_, c.texture, &src, &dst, c.angle, &centre,
                          static_cast<SDL_RendererFlip>(c.flip));
        break;
      }
      case Command::Kind::Copy: {
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        SDL_Rect dst = sdl(c.idst);
        SDL_RenderCopy(renderer_, c.texture, nullptr, &dst);
        break;
      }
      case Command::Kind::Geometry: {
        // The corners carry the colour: the texture itself draws untinted.
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(c.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(c.texture, 255);
        const int quads = static_cast<int>(c.quads.size() / 4);
        for (int q = static_cast<int>(quadIndices_.size() / 6); q < quads; ++q)
          for (int k : {0, 1, 2, 2, 1, 3}) quadIndices_.push_back(q * 4 + k);
        const Vertex* v = c.quads.data();
        constexpr int stride = static_cast<int>(sizeof(Vertex));
        SDL_RenderGeometryRaw(renderer_, c.texture, &v->x, stride, reinterpret_cast<const SDL_Color*>(&v->r),
                              stride, &v->u, stride, quads * 4, quadIndices_.data(), quads * 6, sizeof(int));
        break;
      }
    }
  }
}

const SdlRenderBackend::Underlay* SdlRenderBackend::underlayFor(const int area[4],
                                                                const std::vector<std::size_t>& here) {
  for (Underlay& u : underlays_) {
    if (!std::equal(area, area + 4, u.area) || u.below.size() > here.size()) continue;
    bool same = true;
    for (std::size_t j = 0; j < u.below.size() && same; ++j) same = commands_[here[j]].drawsSame(u.below[j]);
    if (!same) continue;
    u.lastUsed = frame_;
    if (std::getenv("DBG_U"))
      std::fprintf(stderr, "reuse %d %d %d %d below %zu of %zu\n", area[0], area[1], area[2], area[3],
                   u.below.size(), here.size());
    return &u;
  }
  return nullptr;
}

void SdlRenderBackend::keepUnderlay(const int area[4], const std::vector<std::size_t>& here,
                                    std::size_t count) {
  auto [w, h] = outputSize();
  const long pixels = static_cast<long>(area[2]) * area[3];
  if (pixels * 10 > static_cast<long>(w) * h) return;  // a tenth of the window at most
  // Only a rectangle redrawn again and again is worth the copy: the first time it is
  // only noted.
  auto seen = std::find_if(redrawnAreas_.begin(), redrawnAreas_.end(),
                           [&](const RedrawnArea& r) { return std::equal(area, area + 4, r.area); });
  if (seen == redrawnAreas_.end()) {
    if (redrawnAreas_.size() >= 2 * kUnderlayMost)
      redrawnAreas_.erase(std::min_element(redrawnAreas_.begin(), redrawnAreas_.end(),
                                           [](const auto& x, const auto& y) { return x.frame < y.frame; }));
    RedrawnArea r;
    std::copy(area, area + 4, r.area);
    r.frame = frame_;
    redrawnAreas_.push_back(r);
    return;
  }
  seen->frame = frame_;
  // One per rectangle; the least recently used goes past the budget.
  std::erase_if(underlays_, [&](const Underlay& u) {
    if (!std::equal(area, area + 4, u.area)) return false;
    SDL_DestroyTexture(u.tex.texture);
    return true;
  });
  constexpr long kBudget = 512L << 10;
  auto used = [&] {
    long n = 0;
    for (const Underlay& u : underlays_) n += static_cast<long>(u.area[2]) * u.area[3] * 4;
    return n;
  };
  while (!underlays_.empty() && (used() + pixels * 4 > kBudget || underlays_.size() >= kUnderlayMost)) {
    auto oldest =
        std::min_element(underlays_.begin(), underlays_.end(),
                         [](const Underlay& x, const Underlay& y) { return x.lastUsed < y.lastUsed; });
    SDL_DestroyTexture(oldest->tex.texture);
    underlays_.erase(oldest);
  }
  const Uint32 format = SDL_GetWindowPixelFormat(window_);
  SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, area[2], area[3]);
  if (!t) return;
  void* to = nullptr;
  int pitch = 0;
  SDL_Rect a = sdl(area);
  // Read straight into the texture; reading flushes the calls queued so far, so the
  // pixels are those drawn below `count`.
  bool read = SDL_LockTexture(t, nullptr, &to, &pitch) == 0;
  if (read) {
    read = SDL_RenderReadPixels(renderer_, &a, format, to, pitch) == 0;
    SDL_UnlockTexture(t);
  }
  if (!read) {
    SDL_DestroyTexture(t);
    return;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  Underlay u;
  std::copy(area, area + 4, u.area);
  u.tex = makeTex(t);
  u.lastUsed = frame_;
  u.below.reserve(count);
  for (std::size_t j = 0; j < count; ++j) u.below.push_back(commands_[here[j]]);
  underlays_.push_back(std::move(u));
}

void SdlRenderBackend::dropUnderlays() {
  for (const Underlay& u : underlays_) SDL_DestroyTexture(u.tex.texture);
  underlays_.clear();
  redrawnAreas_.clear();
}

std::vector<std::uint32_t> SdlRenderBackend::readPixels() {
  auto [w, h] = outputSize();
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h);
  // With a canvas the picture is read from there, since the window's back buffer need not hold it
  // after a present.
  if (canvas_) SDL_SetRenderTarget(renderer_, canvas_);
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA8888, out.data(), w * 4);
  if (canvas_) SDL_SetRenderTarget(renderer_, nullptr);
  return out;
}

void SdlRenderBackend::present() {
  work_ = FrameWork{};
  work_.commands = static_cast<int>(commands_.size());
  auto [w, h] = outputSize();
  int whole[4] = {0, 0, w, h};
  const bool canvas = ensureCanvas(w, h);
  Areas areas;
  changed_.assign(commands_.size(), false);
  if (!canvas || fullRedraw_) {
    // Whatever was kept from the window's last picture may be gone with it.
    dropUnderlays();
    changed_.assign(commands_.size(), true);
    areas.add(whole);
  } else {
    // What changed since the last frame, where it was and where it is now.
    const std::size_t common = std::min(commands_.size(), previous_.size());
    for (std::size_t i = 0; i < common; ++i)
      if (!commands_[i].drawsSame(previous_[i])) {
        areas.add(previous_[i].bounds);
        areas.add(commands_[i].bounds);
        changed_[i] = true;
      }
    for (std::size_t i = common; i < commands_.size(); ++i) {
      areas.add(commands_[i].bounds);
      changed_[i] = true;
    }
    for (std::size_t i = common; i < previous_.size(); ++i) areas.add(previous_[i].bounds);
  }
  if (software_ && !areas.list().empty()) {
    // SDL's software renderer samples a scaled, mirrored or turned picture from where a
    // clip cuts it, so a picture cut by an area would come out shifted: areas take such
    // pictures whole. Fills and unscaled text cut cleanly.
    std::vector<std::array<int, 4>> boxes;
    boxes.reserve(commands_.size());
    for (const Command& c : commands_) boxes.push_back({c.bounds[0], c.bounds[1], c.bounds[2], c.bounds[3]});
    auto mayNotCut = [&](std::size_t i) {
      const Command& c = commands_[i];
      if (c.kind == Command::Kind::Fill || c.kind == Command::Kind::Copy) return false;
      return !(c.kind == Command::Kind::CopyEx && c.flip == 0 && c.src[2] == c.idst[2] &&
               c.src[3] == c.idst[3]);
    };
    // Merged areas may cut pictures again at their new corners: grow until nothing changes.
    for (int round = 0;; ++round) {
      auto before = areas.list();
      areas.growOver(boxes, mayNotCut);
      if (areas.list() == before) break;
      if (round == 8) {
        areas = Areas{};
        areas.add(whole);
        break;
      }
    }
  }
  fullRedraw_ = false;
  presented_ = !areas.list().empty();
  if (!presented_) {
    std::swap(previous_, commands_);
    return;
  }
  if (canvas && canvas_) SDL_SetRenderTarget(renderer_, canvas_);
  // A large change costs less drawn whole than in pieces.
  if (areas.pixels() * 10 > static_cast<long>(w) * h * 6) {
    work_.pixels = static_cast<long>(w) * h;
    drawArea(whole);
  } else {
    work_.pixels = areas.pixels();
    for (const auto& a : areas.list()) {
      int clipped[4];
      intersect(a.data(), whole, clipped);
      if (!isEmpty(clipped)) drawArea(clipped);
    }
  }
  if (software_) {
    // Only the redrawn rectangles go to the screen.
    SDL_RenderFlush(renderer_);
    std::vector<SDL_Rect> shown;
    if (work_.pixels == static_cast<long>(w) * h) {
      shown.push_back(sdl(whole));
    } else {
      for (const auto& a : areas.list()) {
        int clipped[4];
        intersect(a.data(), whole, clipped);
        if (!isEmpty(clipped)) shown.push_back(sdl(clipped));
      }
    }
    SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
    std::swap(previous_, commands_);
    return;
  }
  if (canvas) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_);
  std::swap(previous_, commands_);  // the next beginFrame starts a fresh list
}

void SdlRenderBackend::setFullscreen(bool on) {
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlRenderBackend::fullscreen() const {
  // SDL's desktop flag includes the plain full-screen bit, so either kind of full screen counts.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlRenderBackend::purge() {
  lastImage_ = nullptr;
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    if (frame_ - it->second.lastUsed > 600) {
      SDL_DestroyTexture(it->second.tex.texture);
      ++texturesGeneration_;
      scaledBytes_ -= it->second.bytes;
      it = scaled_.erase(it);
    } else {
      ++it;
    }
  }
  // Pictures that are gone, and text not drawn for a while, give their memory back.
  for (auto it = images_.begin(); it != images_.end();) {
    // A kept texture holds the only copy of its pixels: it goes only with its image.
    if (it->second.owner.expired() || (!it->second.kept && frame_ - it->second.lastUsed > 600)) {
      if (it->second.normal.texture) SDL_DestroyTexture(it->second.normal.texture);
      if (it->second.silhouette.texture) SDL_DestroyTexture(it->second.silhouette.texture);
      ++texturesGeneration_;
      it = images_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > 120) {
      SDL_DestroyTexture(it->second.tex.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(layouts_, [&](const auto& e) { return frame_ - e.second.lastUsed > 120; });
}

}  // namespace engine
