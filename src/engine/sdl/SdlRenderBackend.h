// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window and its 2-D renderer (SDL2): sprites from Images uploaded on first
// use (and again when an image's revision changes), the flat-colour silhouette
// from a white copy of each picture tinted by the draw colour, text through
// SDL2_ttf. Pixel art stays crisp: nearest-neighbour scaling everywhere.
//
// A frame is drawn only where it differs from the one before. The draw calls of a
// frame are recorded, not sent; present() compares them with the last frame's and
// redraws, into a window-sized canvas texture, only the rectangles whose calls changed
// (each call clipped to them, in the same order and with the same SDL calls as a full
// draw, so the pixels are those a full draw gives), then copies the canvas to the window.
// A frame equal to the last one is not sent at all: the window keeps its picture and
// presented() says so, for the caller's pacing. With SDL's software renderer the window's
// own memory is the canvas: the changed rectangles are drawn there and only they are
// shown. Where no canvas can be had, every frame is drawn whole. Consecutive calls on one texture keep SDL's
// batching intact: the pixel art comes from one atlas image.
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/Image.h"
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
  /// Where the client area's top-left corner opens, in desktop coordinates; centred on the
  /// first screen when unset.
  std::optional<std::pair<int, int>> position;
  bool fullscreen = false;
  bool vsync = true;
  /// Which SDL renderer draws. Automatic takes the accelerated one unless its OpenGL
  /// rasterises on the CPU (Mesa's llvmpipe and the like): SDL's own software renderer
  /// then draws into the window's memory and shows only the changed rectangles, where a
  /// CPU OpenGL copies the whole window at every frame.
  enum class Drawing { Automatic, Accelerated, Software };
  Drawing drawing = Drawing::Automatic;
  /// With SDL's software renderer, pictures drawn at another size than their own or
  /// mirrored are made at that size once, sampled as a graphics card samples them, and
  /// then copied (off only to compare the two ways in tests).
  bool scaledCopies = true;
  /// TrueType files for regular and bold text.
  std::string fontPath;
  std::string boldFontPath;
  /// The window's icon; none when empty.
  Image icon;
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
  /// With a renderer that draws on the graphics card, a run of unturned sprites from one
  /// texture (a tile layer) becomes one geometry call. SDL's software renderer would split
  /// the geometry into one copy per quad again, and cuts a scaled picture badly where a
  /// redrawn area clips it: there every sprite stays its own call.
  void drawSprites(std::span<const SpriteDraw> draws) override;
  void drawText(const TextDraw& draw) override;
  Vec2 measureText(const std::string& text, float pixelSize, bool bold) override;
  void setClip(const std::optional<PixelRect>& rect) override;
  void present() override;

  /// Until the window's picture is lost (invalidate()) it shows the last frame presented.
  bool keepsPicture() const override { return !fullRedraw_; }
  /// Whether the last present() sent a frame (false: it equalled the one before).
  bool presented() const { return presented_; }
  /// Draws the next frame whole: the window's picture was lost or its size changed.
  void invalidate() { fullRedraw_ = true; }
  /// Draw calls sent and pixels redrawn by the last present() (benchmarks).
  struct FrameWork {
    int commands = 0;
    int sent = 0;
    long pixels = 0;
  };
  const FrameWork& lastWork() const { return work_; }
  /// The last frame's pixels, 0xRRGGBBAA row by row (tests).
  std::vector<std::uint32_t> readPixels();

  SDL_Window* window() const { return window_; }
  /// Whether presenting waits for the display (otherwise the caller paces frames).
  bool hasVsync() const { return vsync_; }
  void setFullscreen(bool fullscreen);
  bool fullscreen() const;

 private:
  SdlRenderBackend() = default;
  /// A texture with a number never given to another, so calls of two frames compare
  /// by what they draw even when a freed texture's address is reused.
  struct Tex {
    SDL_Texture* texture = nullptr;
    std::uint64_t id = 0;
  };
  struct ImageTextures {
    std::weak_ptr<const Image> owner;
    std::uint64_t revision = 0;
    Tex normal;
    Tex silhouette;
    long lastUsed = 0;
    /// The normal texture holds the only copy of the pixels (the image gave them up);
    /// `alpha` keeps their opacity, all a silhouette and the opacity test need.
    bool kept = false;
    std::vector<std::uint8_t> alpha;
  };
  /// Opacity of pixel (x, y) of `image` (0..255).
  static std::uint8_t alphaAt(const Image& image, const ImageTextures& textures, int x, int y);
  SDL_Texture* upload(const Image& image, ImageTextures& textures, bool silhouette);
  struct TextTexture {
    Tex tex;
    int w = 0, h = 0;
    long lastUsed = 0;
  };
  struct TextLayout {
    std::vector<std::string> lines;
    long lastUsed = 0;
  };
  /// A corner of a geometry call: window position, colour, texture position (0..1).
  struct Vertex {
    float x = 0, y = 0;
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    float u = 0, v = 0;
    bool operator==(const Vertex&) const = default;
  };
  /// One recorded draw call, with the SDL call it becomes.
  struct Command {
    enum class Kind : std::uint8_t { Fill, CopyEx, CopyExF, Copy, Geometry };
    Kind kind = Kind::Fill;
    std::uint64_t textureId = 0;
    SDL_Texture* texture = nullptr;  // this frame's only
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    int flip = 0;
    int src[4] = {0, 0, 0, 0};
    int idst[4] = {0, 0, 0, 0};
    float fdst[4] = {0, 0, 0, 0};
    double angle = 0.0;
    float center[2] = {0, 0};
    bool clipped = false;
    /// Blended over what lies below; an opaque picture at full alpha is copied.
    bool blend = true;
    int clip[4] = {0, 0, 0, 0};
    /// Window pixels the call may touch (clip applied); empty when none.
    int bounds[4] = {0, 0, 0, 0};
    /// Geometry: four corners per quad, in the order top-left, top-right, bottom-left,
    /// bottom-right.
    std::vector<Vertex> quads;
    bool drawsSame(const Command& o) const;
  };
  Tex textureFor(const Sprite& sprite, bool silhouette);
  /// One sprite of a layer as it was handed over, with what the backend read from its
  /// Sprite (a sprite dropped on the fly may leave its address to another).
  struct LayerDraw {
    SpriteDraw draw;
    const Image* image = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    bool same(const SpriteDraw& d) const;
  };
  /// A layer handed over at once and the calls it gave, kept for the next frame: a layer
  /// drawn the same again gives the same calls.
  struct Layer {
    std::vector<LayerDraw> draws;
    std::vector<Command> made;
    /// The textures' last-use marks its calls refresh.
    std::vector<long*> used;
    /// texturesGeneration_ when made (~0: never taken over).
    std::uint64_t textures = 0;
    bool clipped = false;
    int clip[4] = {0, 0, 0, 0};
  };
  /// Records the last frame's calls of the layer drawn at this place when it is drawn the
  /// same; false when it is not (nothing recorded).
  bool repeatLayer(std::span<const SpriteDraw> draws);
  void drawLayer(std::span<const SpriteDraw> draws);
  void noteUse(long& lastUsed) {
    if (touched_ && (touched_->empty() || touched_->back() != &lastUsed)) touched_->push_back(&lastUsed);
  }
  /// Whether every pixel of the sprite's rectangle is fully opaque (worked out once).
  bool opaque(const Sprite& sprite);
  /// SDL's software renderer: the picture `src` of `texture` as it covers the window
  /// pixels `cover` when drawn over the window rectangle `dest` (mirrored by `flip`),
  /// made once, so that drawing it each frame is a plain copy. Each pixel takes the texel
  /// under its centre, as a graphics card's nearest sampling does: SDL's own scaling
  /// steps in rounded fixed point and falls on the neighbouring texel wherever a pixel
  /// centre meets a texel's edge, and drops the fraction of a rectangle's corner.
  Tex scaledCopy(const Tex& texture, const int src[4], int flip, const PixelRect& dest, const int cover[4]);
  Tex makeTex(SDL_Texture* texture);
  TTF_Font* font(int pixelSize, bool bold);
  const TextTexture* lineTexture(const std::string& line, int pixelSize, bool bold);
  const std::vector<std::string>& layoutLines(const std::string& text, int pixelSize, bool bold,
                                              TTF_Font* font, float wrapWidth, bool wrap);
  void record(Command c);
  /// The draw's sprite as four corners of a geometry call, added to `c`.
  void addQuad(Command& c, const SpriteDraw& d, int textureW, int textureH);
  /// Sends the commands touching `area` (clipped to it), after clearing it, or after
  /// copying back what an earlier redraw of the same area left below the calls that
  /// changed since.
  void drawArea(const int area[4]);
  /// SDL's software renderer: a redrawn area's pixels below the first call that changed
  /// (the floor under a pulsing logo or a walking hero), kept so that the next redraw of
  /// the same area copies them back instead of drawing those calls again.
  struct Underlay {
    int area[4] = {0, 0, 0, 0};
    /// The calls drawn into it, in order: it stands for them while they draw the same.
    std::vector<Command> below;
    Tex tex;
    long lastUsed = 0;
  };
  static constexpr std::size_t kUnderlayMost = 8;
  /// Calls below a change that are worth keeping rather than drawing again.
  static constexpr std::size_t kUnderlayLeast = 2;
  const Underlay* underlayFor(const int area[4], const std::vector<std::size_t>& here);
  void keepUnderlay(const int area[4], const std::vector<std::size_t>& here, std::size_t count);
  void dropUnderlays();
  void drawAll();
  bool ensureCanvas(int w, int h);
  void purge();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
  std::string fontPath_, boldFontPath_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<const Image*, ImageTextures> images_;
  /// The entry the last draw used (reset when entries go).
  std::map<const Image*, ImageTextures>::value_type* lastImage_ = nullptr;
  struct Opacity {
    std::weak_ptr<const Image> owner;
    std::uint64_t revision = 0;
    bool opaque = false;
  };
  /// Opacity by picture and rectangle, not by Sprite: a sprite made and dropped on the fly
  /// may leave its address to another.
  struct Cut {
    const Image* image;
    int x, y, w, h;
    bool operator==(const Cut&) const = default;
  };
  struct CutHash {
    std::size_t operator()(const Cut& c) const {
      std::size_t h = std::hash<const void*>()(c.image);
      for (int v : {c.x, c.y, c.w, c.h}) h = h * 1000003u ^ static_cast<std::size_t>(v);
      return h;
    }
  };
  std::unordered_map<Cut, Opacity, CutHash> opacity_;
  /// Pictures made at their drawn size once for the software renderer, by source
  /// texture, rectangle, mirroring and the window rectangle's size and fraction; let go
  /// when not drawn for a while, and the oldest first past a budget.
  struct Scaled {
    Tex tex;
    long lastUsed = 0;
    long bytes = 0;
  };
  std::map<std::tuple<std::uint64_t, int, int, int, int, int, float, float, float, float>, Scaled> scaled_;
  long scaledBytes_ = 0;
  std::map<std::tuple<std::string, int, bool>, TextTexture> texts_;
  std::map<std::tuple<std::string, int, bool, int, bool>, TextLayout> layouts_;
  long frame_ = 0;
  std::uint64_t nextTextureId_ = 0;

  std::vector<Command> commands_, previous_;
  /// This frame's layers in the order handed over, and the last frame's.
  std::vector<Layer> layers_, lastLayers_;
  std::vector<long*>* touched_ = nullptr;
  /// Bumped whenever a texture goes: calls recorded before may name it.
  std::uint64_t texturesGeneration_ = 0;
  /// Per command of this frame: drawn otherwise than at its place in the last frame.
  std::vector<bool> changed_;
  std::vector<Underlay> underlays_;
  struct RedrawnArea {
    int area[4] = {0, 0, 0, 0};
    long frame = 0;
  };
  /// Rectangles redrawn lately, so that an underlay is kept only for one redrawn again.
  std::vector<RedrawnArea> redrawnAreas_;
  /// Two triangles per quad, shared by every geometry call.
  std::vector<int> quadIndices_;
  bool clipped_ = false;
  int clip_[4] = {0, 0, 0, 0};
  SDL_Texture* canvas_ = nullptr;
  int canvasW_ = 0, canvasH_ = 0;
  bool canvasFailed_ = false;
  /// SDL's software renderer: the window surface keeps the picture between frames.
  bool software_ = false;
  bool scaledCopies_ = true;
  /// SDL pixel format of the pictures' textures.
  std::uint32_t textureFormat_ = 0x16462004u;  // SDL_PIXELFORMAT_RGBA8888
  bool fullRedraw_ = true;
  bool presented_ = false;
  FrameWork work_;
};

}  // namespace engine
