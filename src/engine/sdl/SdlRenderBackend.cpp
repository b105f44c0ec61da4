#include "engine/sdl/SdlRenderBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Rect toRect(const PixelRect& r) {
  int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool isWholePixels(const PixelRect& r) {
  return r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.w == std::floor(r.w) && r.h == std::floor(r.h);
}

SDL_Texture* upload(SDL_Renderer* renderer, const Image& image, bool silhouette) {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC,
                                     image.width, image.height);
  if (!t) return nullptr;
  if (silhouette) {
    std::vector<std::uint32_t> mask(image.pixels.size());
    for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = 0xFFFFFF00u | (image.pixels[i] & 0xFFu);
    SDL_UpdateTexture(t, nullptr, mask.data(), image.width * 4);
  } else {
    SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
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
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  if (!window) return fail(std::string("cannot open a window: ") + SDL_GetError());
  Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, rflags);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::string message = std::string("cannot draw into the window: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    return fail(message);
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetWindowMinimumSize(window, 320, 180);

  std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
  b->window_ = window;
  b->renderer_ = renderer;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    b->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    log::debug(std::string("renderer: ") + info.name);
  }
  b->fontPath_ = options.fontPath;
  b->boldFontPath_ = options.boldFontPath;
  return b;
}

SdlRenderBackend::~SdlRenderBackend() {
  for (auto& [k, e] : images_) {
    if (e.normal) SDL_DestroyTexture(e.normal);
    if (e.silhouette) SDL_DestroyTexture(e.silhouette);
  }
  for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
  for (auto& [k, f] : fonts_) TTF_CloseFont(f);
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
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderBackend::fillRect(const PixelRect& rect, Color c) {
  SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderFillRectF(renderer_, &r);
}

SDL_Texture* SdlRenderBackend::textureFor(const Sprite& sprite, bool silhouette) {
  const auto& image = sprite.image;
  if (!image || image->width <= 0 || image->height <= 0) return nullptr;
  auto& e = images_[image.get()];
  auto owner = e.owner.lock();
  if (owner != image || e.revision != image->revision) {
    // New picture, a reused address, or changed pixels: upload again.
    if (e.normal) SDL_DestroyTexture(e.normal);
    if (e.silhouette) SDL_DestroyTexture(e.silhouette);
    e = ImageTextures{};
    e.owner = image;
    e.revision = image->revision;
  }
  e.lastUsed = frame_;
  SDL_Texture*& slot = silhouette ? e.silhouette : e.normal;
  if (!slot) slot = upload(renderer_, *image, silhouette);
  return slot;
}

void SdlRenderBackend::drawSprite(const SpriteDraw& d) {
  if (!d.sprite || d.dest.w == 0 || d.dest.h == 0) return;
  SDL_Texture* t = textureFor(*d.sprite, d.silhouette);
  if (!t) return;
  SDL_SetTextureColorMod(t, byte(d.color.r), byte(d.color.g), byte(d.color.b));
  SDL_SetTextureAlphaMod(t, byte(d.color.a));
  SDL_Rect src{d.srcX, d.srcY, d.srcW, d.srcH};
  int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
  if (d.angle == 0.0f && isWholePixels(d.dest)) {
    SDL_Rect dst = toRect(d.dest);
    SDL_RenderCopyEx(renderer_, t, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
  } else {
    SDL_FRect dst{d.dest.x, d.dest.y, d.dest.w, d.dest.h};
    SDL_FPoint centre{d.center.x, d.center.y};
    SDL_RenderCopyExF(renderer_, t, &src, &dst, d.angle, &centre, static_cast<SDL_RendererFlip>(flip));
  }
}

TTF_Font* SdlRenderBackend::font(int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, 4, 400);
  auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont((bold ? boldFontPath_ : fontPath_).c_str(), pixelSize);
  if (!f) log::warning(std::string("font: ") + TTF_GetError());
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
  TextTexture entry{t, s->w, s->h, frame_};
  SDL_FreeSurface(s);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return &(texts_[key] = entry);
}

std::vector<std::string> SdlRenderBackend::layoutLines(const std::string& text, TTF_Font* f, float wrapWidth,
                                                       bool wrap) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!wrap || wrapWidth <= 0) {
      lines.push_back(para);
    } else {
      std::string current;
      std::size_t i = 0;
      while (i <= para.size()) {
        std::size_t sp = para.find(' ', i);
        std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
        std::string candidate = current.empty() ? word : current + " " + word;
        int w = 0, h = 0;
        TTF_SizeUTF8(f, candidate.c_str(), &w, &h);
        if (w > wrapWidth && !current.empty()) {
          lines.push_back(current);
          current = word;
        } else {
          current = candidate;
        }
        if (sp == std::string::npos) break;
        i = sp + 1;
      }
      lines.push_back(current);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

void SdlRenderBackend::drawText(const TextDraw& d) {
  int px = static_cast<int>(std::lround(d.pixelSize));
  TTF_Font* f = font(px, d.bold);
  if (!f || d.text.empty()) return;
  auto lines = layoutLines(d.text, f, d.rect.w, d.wrap);
  int skip = TTF_FontLineSkip(f);
  float blockH = static_cast<float>(skip * static_cast<int>(lines.size()));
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
        SDL_SetTextureColorMod(t->texture, byte(d.color.r), byte(d.color.g), byte(d.color.b));
        SDL_SetTextureAlphaMod(t->texture, byte(d.color.a));
        SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), t->w, t->h};
        SDL_RenderCopy(renderer_, t->texture, nullptr, &dst);
      }
    }
    y += static_cast<float>(skip);
  }
}

Vec2 SdlRenderBackend::measureText(const std::string& text, float pixelSize, bool bold) {
  TTF_Font* f = font(static_cast<int>(std::lround(pixelSize)), bold);
  if (!f) return {};
  int w = 0, h = 0;
  TTF_SizeUTF8(f, text.c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderBackend::setClip(const std::optional<PixelRect>& rect) {
  if (!rect) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r = toRect(*rect);
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderBackend::present() { SDL_RenderPresent(renderer_); }

void SdlRenderBackend::setFullscreen(bool on) {
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlRenderBackend::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlRenderBackend::purge() {
  // Pictures that are gone, and text not drawn for a while, give their memory back.
  for (auto it = images_.begin(); it != images_.end();) {
    if (it->second.owner.expired() || frame_ - it->second.lastUsed > 600) {
      if (it->second.normal) SDL_DestroyTexture(it->second.normal);
      if (it->second.silhouette) SDL_DestroyTexture(it->second.silhouette);
      it = images_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > 120) {
      SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
