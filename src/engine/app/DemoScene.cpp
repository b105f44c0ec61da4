// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/DemoScene.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/app/AssetPaths.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/TileCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tilemap/TiledMapLoader.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPlacement.h"

namespace engine::app {
namespace {

namespace fs = std::filesystem;

/// Reads the demo's text pixel art (see assets/demo/demo_art.txt) into sprites.
std::map<std::string, std::shared_ptr<Sprite>> loadArt(const fs::path& path) {
  std::ifstream in(path);
  // Uses the map loader's error type, so a caller of buildDemoScene can handle a missing picture
  // file and a missing map alike.
  if (!in) throw TiledMapError(path.string(), "file not found");
  std::map<char, std::uint32_t> palette;
  std::map<std::string, std::vector<std::string>> rows;
  std::string line, current;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // With Windows line ends the '\r' would otherwise count as one more pixel in each row.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Applies inside a picture too, so a row cannot begin with '#', and a blank line adds no row.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "palette") {
      std::string ch, hex;
      words >> ch >> hex;
      if (ch.size() != 1 || hex.size() != 6)
        throw TiledMapError(path.string(),
                            "line " + std::to_string(number) + ": palette needs a character and RRGGBB");
      // Colours are kept as RRGGBBAA with full opacity: "FF8000" becomes 0xFF8000FF.
      palette[ch[0]] = (static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16)) << 8) | 0xFFu;
    } else if (word == "picture") {
      words >> current;
      // Creates the entry at once, so a picture without rows still yields an image, of size 0 by
      // 0.
      rows[current];
    } else if (word == "end") {
      current.clear();
    } else if (!current.empty()) {
      // The untouched line is stored, not the words split from it, so that each character stays in
      // its own column.
      rows[current].push_back(line);
    }
  }
  std::map<std::string, std::shared_ptr<Sprite>> out;
  for (auto& [name, lines] : rows) {
    int h = static_cast<int>(lines.size());
    // The first row sets the width. Longer rows are cut to it, and shorter ones leave their
    // remaining pixels as the new image had them.
    int w = h ? static_cast<int>(lines[0].size()) : 0;
    auto image = std::make_shared<Image>(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w && x < static_cast<int>(lines[static_cast<std::size_t>(y)].size()); ++x) {
        char c = lines[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        // A '.' leaves the pixel untouched. A character that is not in the palette is painted
        // opaque magenta, which makes the mistake easy to see.
        if (c != '.') image->set(x, y, palette.count(c) ? palette[c] : 0xFF00FFFFu);
      }
    out[name] = Sprite::fromImage(image, 16.0f, name);
  }
  return out;
}

std::shared_ptr<const AudioClip> clip(AudioClip c, const char* name) {
  c.name = name;
  return std::make_shared<const AudioClip>(std::move(c));
}

/// A short rising chirp with a noisy tail: the "action" sound.
std::shared_ptr<const AudioClip> chirp() {
  synth::Tone t;
  t.wave = synth::Wave::Square;
  t.frequency = 330.0f;
  t.endFrequency = 990.0f;
  t.duration = 0.12f;
  t.volume = 0.35f;
  t.duty = 0.25f;
  t.envelope = {0.002f, 0.05f, 0.6f, 0.08f};
  return clip(synth::mix({synth::tone(t), synth::noise(0.05f, 0.15f, {0.001f, 0.03f, 0.2f, 0.05f}, 0.4f)}),
              "chirp");
}

/// A low thump falling in pitch: the bump of the second action.
std::shared_ptr<const AudioClip> thump() {
  synth::Tone t;
  t.wave = synth::Wave::Triangle;
  t.frequency = 180.0f;
  t.endFrequency = 50.0f;
  t.duration = 0.18f;
  t.volume = 0.6f;
  t.envelope = {0.001f, 0.1f, 0.4f, 0.1f};
  return clip(synth::tone(t), "thump");
}

// The numbers after the colons add up to 16 in both voices, and both run at 132, so they end
// together and the loop closes evenly. Keep the sums equal when changing notes.
std::shared_ptr<const AudioClip> tune() {
  auto melody = synth::sequence(synth::parseNotes("E5:1 G5:1 A5:2 G5:1 E5:1 D5:2 C5:1 D5:1 E5:1 G5:1 E5:4"),
                                132.0f, synth::Wave::Triangle, {0.01f, 0.1f, 0.5f, 0.15f}, 0.12f);
  auto bass = synth::sequence(synth::parseNotes("C3:4 A2:4 F2:4 G2:4"), 132.0f, synth::Wave::Square,
                              {0.01f, 0.2f, 0.4f, 0.1f}, 0.06f);
  return clip(synth::mix({melody, bass}), "demo tune");
}

/// Steers the box with the raw axes and plays the sounds.
class DemoBox : public ComponentOf<DemoBox> {
 public:
  float speed = 5.0f;

  void update() override {
    Vec2 dir{Input::getAxisRaw("Horizontal"), Input::getAxisRaw("Vertical")};
    // Normalising keeps diagonal steps from being faster: (1, 1) becomes about (0.71, 0.71) before
    // it is multiplied by the speed.
    if (auto* body = gameObject().getComponent<Body>()) body->setVelocity(dir.normalized() * speed);
    auto* sprite = gameObject().getComponent<SpriteRenderer>();
    // Without sideways input the box keeps the way it last faced.
    if (dir.x != 0 && sprite) sprite->flipX = dir.x < 0;
    if (Input::getKeyDown(Key::Space) || Input::getButtonDown(PadButton::A)) act(0);
    if (Input::getKeyDown(Key::Z) || Input::getButtonDown(PadButton::B)) act(1);
    if (Input::getKeyDown(Key::Escape) || Input::getButtonDown(PadButton::Back)) Application::quit();
    // act() only sets the timer; the silhouette is switched on here and off again in the frame in
    // which the time runs out. Keys are handled above, so a flash they start shows in the same
    // update.
    if (*flash_ > 0.0f) {
      *flash_ -= Time::deltaTime();
      if (sprite) sprite->silhouette = *flash_ > 0.0f;
    }
    // Looked up by name in every update, so the box also works in a scene without that label. An
    // object called "Status" must carry a Label, because the result is used untested.
    if (auto* label = scene()->find("Status")) {
      Vec2 p = transform().position();
      char text[96];
      std::snprintf(text, sizeof text, "box at (%.2f, %.2f)   sounds played: %d", static_cast<double>(p.x),
                    static_cast<double>(p.y), *played_);
      label->getComponent<Label>()->text = text;
    }
  }

  /// Plays sound 0 (chirp) or 1 (thump) and flashes the box white.
  void act(int which) {
    // The index relies on the order in which buildDemoScene adds the sources: chirp first, then
    // thump.
    auto sources = gameObject().getComponents<AudioSource>();
    if (which < static_cast<int>(sources.size())) sources[static_cast<std::size_t>(which)]->play();
    // Counts the call even when there is no source at that index.
    ++*played_;
    *flash_ = 0.1f;
    // This tint stays until the next call, unlike the flash, which ends by its timer.
    if (auto* sprite = gameObject().getComponent<SpriteRenderer>())
      sprite->color = which ? Color{1, 1, 1, 1} : Color{1, 0.9f, 0.6f, 1};
  }

 private:
  // Seconds of flash left; update() counts it down by the frame time.
  Runtime<float> flash_;
  Runtime<int> played_;
};

// Creates a child of `parent` holding a placement and a label. The label is returned so that
// callers can set what has no parameter, such as the colour.
Label& addLabel(Scene& scene, GameObject& parent, const std::string& name, const std::string& text,
                Vec2 anchor, Vec2 position, Vec2 size, float fontSize, TextAlignment align,
                bool bold = false) {
  auto& o = scene.createObject(name, &parent);
  auto& rt = o.addComponent<UiPlacement>();
  rt.sizeDelta = size;
  rt.setAnchor(anchor);
  rt.setAnchoredPosition(position);
  auto& l = o.addComponent<Label>();
  l.text = text;
  l.fontSize = fontSize;
  l.alignment = align;
  l.bold = bold;
  return l;
}

}  // namespace

void buildDemoScene(Scene& scene, const fs::path& mapPath) {
  // The level file is what a broken install most likely lacks; name it first.
  if (!fs::is_regular_file(mapPath)) throw TiledMapError(mapPath.string(), "cannot open file (not found)");
  // The pictures are read from the folder of the map, so a map elsewhere needs its own
  // demo_art.txt beside it.
  auto art = loadArt(mapPath.parent_path() / "demo_art.txt");
  // A picture called Box is registered as "Demo/Box".
  for (auto& [name, sprite] : art) Resources::registerAsset<Sprite>("Demo/" + name, sprite);

  TiledMap map = TiledMapLoader::load(mapPath.string());

  auto& cameraObject = scene.createObject("Main Camera");
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.addComponent<Camera>();
  // Half the height of the view: 14.5 units are visible, so the band above the maze is 14.5 minus
  // the map's height.
  camera.orthographicSize = 7.25f;
  camera.backgroundColor = {0.09f, 0.1f, 0.16f, 1.0f};
  // Centred on the maze across; its bottom edge on the view's bottom edge, which leaves a
  // band above it for the labels (the maze spans y from topEdge - height to topEdge).
  cameraObject.transform().setPosition(
      {map.leftEdge + map.width / 2.0f, map.topEdge - map.height + camera.orthographicSize});

  map.createGrid(scene, "Grid", nullptr,
                 [](GameObject& layerObject, Tilemap& tilemap, const TiledLayer& layer) {
                   auto& r = layerObject.addComponent<TilemapRenderer>();
                   // The layer's name decides: only "Walls" gets a collider and is drawn in the
                   // Default layer, and other layers become ground. Renaming it in the map would
                   // let the box pass through.
                   if (layer.name == "Walls") {
                     r.sortingLayer = SortingLayer::Default;
                     std::vector<Vec3i> solid;
                     tilemap.forEachTile([&](Vec3i cell, const Tilemap::Cell&) {
                       // Even in this layer, only tiles whose collider type is Grid become solid.
                       // The cells are gathered first and handed over in a single setCells call.
                       if (tilemap.getTileData(cell).colliderType == TileColliderType::Grid)
                         solid.push_back(cell);
                     });
                     layerObject.addComponent<TileCollider>().setCells(solid);
                   } else {
                     r.sortingLayer = SortingLayer::Ground;
                   }
                 });

  auto& box = scene.createObject("Box");
  // The middle of the second cell from the left and from the top, just inside a wall one cell
  // thick.
  box.transform().setPosition({map.leftEdge + 1.5f, map.topEdge - 1.5f});
  auto& sprite = box.addComponent<SpriteRenderer>();
  // The count() test avoids adding an empty entry to the map; without the picture the box has no
  // sprite.
  sprite.sprite = art.count("Box") ? art["Box"] : nullptr;
  sprite.sortingLayer = SortingLayer::Objects;
  box.addComponent<Body>(BodyType::Dynamic);
  // Slightly smaller than a cell, which leaves 0.05 on each side when the box moves through a gap
  // one cell wide.
  box.addComponent<BoxCollider>(Vec2{0.9f, 0.9f});
  // Must be added before the thump source, since DemoBox::act picks the sound by its position.
  auto& chirpSource = box.addComponent<AudioSource>();
  chirpSource.clip = chirp();
  auto& thumpSource = box.addComponent<AudioSource>();
  thumpSource.clip = thump();
  box.addComponent<DemoBox>();

  auto& music = scene.createObject("Music");
  auto& tuneSource = music.addComponent<AudioSource>();
  tuneSource.clip = tune();
  tuneSource.loop = true;
  tuneSource.volume = 0.5f;
  tuneSource.play();

  Canvas& canvas = Canvas::create(scene, "Canvas");
  auto& root = canvas.gameObject();
  // The title comes from the map's "title" property when it has one.
  addLabel(scene, root, "Title", map.properties.getString("title", "Engine demo"), {0.0f, 1.0f}, {16, -6},
           {600, 40}, 32.0f, TextAlignment::UpperLeft, true);
  // DemoBox::update finds this label by the name "Status" and fills in its text, so the two names
  // must match.
  auto& status = addLabel(scene, root, "Status", "", {0.0f, 1.0f}, {16, -46}, {700, 24}, 18.0f,
                          TextAlignment::UpperLeft);
  status.color = {0.8f, 0.9f, 1.0f, 1.0f};
  addLabel(scene, root, "Help",
           "Arrows / WASD / pad: move     Space, Z: sound\nF3: frame times     Esc: quit", {1.0f, 1.0f},
           {-16, -8}, {640, 60}, 20.0f, TextAlignment::UpperRight);

  auto& buttonObject = scene.createObject("Sound Button", &root);
  auto& brt = buttonObject.addComponent<UiPlacement>();
  brt.sizeDelta = {104, 56};
  brt.setAnchor({1.0f, 0.0f});
  brt.setAnchoredPosition({-8, 24});
  auto& image = buttonObject.addComponent<UiImage>();
  image.color = {0.95f, 0.6f, 0.2f, 1.0f};
  auto& button = buttonObject.addComponent<Button>();
  // The listener holds a reference that can be tested instead of a bare pointer, so a click after
  // the box is gone does nothing.
  auto boxRef = ObjectRef(box);
  button.onClick.addListener([boxRef] {
    if (auto* b = boxRef.alive())
      if (auto* d = b->getComponent<DemoBox>()) d->act(1);
  });
  // A child of the button with the button's own size, so the centred text sits in its middle.
  auto& caption = addLabel(scene, buttonObject, "Caption", "Thump!", {0.5f, 0.5f}, {0, 0}, {104, 56}, 22.0f,
                           TextAlignment::MiddleCenter, true);
  caption.color = {0.15f, 0.08f, 0.02f, 1.0f};
}

// Only stores the builder. The asset path is worked out and the files are read when the scene is
// built, so a missing map shows up then and not at registration.
void registerDemoScene() {
  SceneManager::registerBuilder(kDemoSceneName,
                                [](Scene& scene) { buildDemoScene(scene, assetPath("demo/demo.tmj")); });
}

}  // namespace engine::app
