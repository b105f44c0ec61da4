#pragma once
// The window and its 2-D renderer (SDL2): sprites from Images uploaded on first
// use (and again when an image's revision changes), the flat-colour silhouette
// from a white copy of each picture tinted by the draw colour, text through
// SDL2_ttf. Pixel art stays crisp: nearest-neighbour scaling everywhere.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct Image;

struct WindowOptions {
  std::string title;
  /// Client size in pixels at start (the window is resizable).
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  /// TrueType files for regular and bold text.
  std::string fontPath;
  std::string boldFontPath;
};

class SdlRenderBackend : public RenderBackend {
 public:
  /// Opens the window, the renderer and the fonts. Null, with `error` set to one line,
  /// when any of them cannot be had. SDL's video subsystem must be initialised.
  static std::unique_ptr<SdlRenderBackend> create(const WindowOptions& options, std::string* error);
  ~SdlRenderBackend() override;

  std::pair<int, int> outputSize() const override;
  void beginFrame() override;
  void fillRect(const PixelRect& rect, Color color) override;
  void drawSprite(const SpriteDraw& draw) override;
  void drawText(const TextDraw& draw) override;
  Vec2 measureText(const std::string& text, float pixelSize, bool bold) override;
  void setClip(const std::optional<PixelRect>& rect) override;
  void present() override;

  SDL_Window* window() const { return window_; }
  /// Whether presenting waits for the display (otherwise the caller paces frames).
  bool hasVsync() const { return vsync_; }
  void setFullscreen(bool fullscreen);
  bool fullscreen() const;

 private:
  SdlRenderBackend() = default;
  struct ImageTextures {
    std::weak_ptr<const Image> owner;
    std::uint64_t revision = 0;
    SDL_Texture* normal = nullptr;
    SDL_Texture* silhouette = nullptr;
    long lastUsed = 0;
  };
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    long lastUsed = 0;
  };
  SDL_Texture* textureFor(const Sprite& sprite, bool silhouette);
  TTF_Font* font(int pixelSize, bool bold);
  const TextTexture* lineTexture(const std::string& line, int pixelSize, bool bold);
  std::vector<std::string> layoutLines(const std::string& text, TTF_Font* font, float wrapWidth, bool wrap);
  void purge();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
  std::string fontPath_, boldFontPath_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<const Image*, ImageTextures> images_;
  std::map<std::tuple<std::string, int, bool>, TextTexture> texts_;
  long frame_ = 0;
};

}  // namespace engine
