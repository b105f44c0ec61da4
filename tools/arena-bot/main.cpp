// SPDX-License-Identifier: GPL-3.0-or-later
// A player for the boss arenas: starts the game as the detonaut program does, walks the main
// menu to level select, picks "Stage S-8" and plays it with the arena bot of the tests
// (tests/support/ArenaBot.h) until the portal leads on, the lives run out or the frames do.
//
//   arena-bot --stage S [--window] [--seed N] [--data-dir DIR] [--trace FILE] [--record FILE]
//             [--frames N] [--direct] [--shots DIR] [--shot-every N] [--verbose]
//
// Headless, it steps frames exactly as `detonaut --headless` does, so the keys it pressed,
// written with --record as an --input script, replay the same game in the program:
//   detonaut --headless --seed N --data-dir <a copy of DIR as it was> --input FILE
// In a window (--window, with DISPLAY set) the keys go through the window's event queue,
// as a keyboard's would, and --shots saves a screenshot of the display (xwd) every
// --shot-every frames and at every boss hit.
//
// The data folder must hold a single-player record that has reached the stage (level
// select offers only levels reached); tools/arena-bot/prepare-save.sh makes one.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/AdCardView.h"
#include "engine/app/Application.h"
#include "engine/app/AssetPaths.h"
#include "engine/app/DemoScene.h"
#include "engine/app/InputScript.h"
#include "engine/audio/Audio.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/enemies/BaseBoss.h"
#include "game/menus/MenuScene.h"
#include "game/player/Bomb.h"
#include "game/player/Player.h"
#include "game/scenes/Content.h"
#include "game/scenes/SceneNotices.h"
#include "support/ArenaBot.h"

namespace {

void registerScenes() {
  engine::app::registerDemoScene();
  game::content::registerContent();
  game::registerMenuScene();
  game::content::registerScenes(engine::app::assetPath("levels"));
}

// Main menu -> "SinglePlayer" -> "Level Select" -> the stage's page -> its level 8. The
// menu's bomb animation takes about four seconds before a screen changes.
std::string menuScript(int stage) {
  std::ostringstream s;
  s << "# the way to Stage " << stage << "-8 through level select\n";
  s << "60 Return down\n62 Return up\n";
  s << "400 pointer 640 410 down\n402 pointer 640 410 up\n";
  long f = 460;
  for (int i = 1; i < stage; ++i, f += 30)
    s << f << " pointer 1110 380 down\n" << f + 2 << " pointer 1110 380 up\n";
  s << f << " pointer 910 250 down\n" << f + 2 << " pointer 910 250 up\n";
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  int stage = 2;
  bool window = false, direct = false, verbose = false;
  std::uint32_t seed = 1;
  long maxFrames = 30000;
  int shotEvery = 0;
  std::string dataDir, trace, record, shots;
  std::vector<long> dumpFrames;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--stage")
      stage = std::atoi(next().c_str());
    else if (a == "--window")
      window = true;
    else if (a == "--direct")
      direct = true;
    else if (a == "--verbose")
      verbose = true;
    else if (a == "--dump")
      dumpFrames.push_back(std::atol(next().c_str()));
    else if (a == "--seed")
      seed = static_cast<std::uint32_t>(std::atol(next().c_str()));
    else if (a == "--frames")
      maxFrames = std::atol(next().c_str());
    else if (a == "--data-dir")
      dataDir = next();
    else if (a == "--trace")
      trace = next();
    else if (a == "--record")
      record = next();
    else if (a == "--shots")
      shots = next();
    else if (a == "--shot-every")
      shotEvery = std::atoi(next().c_str());
    else {
      std::cerr << "arena-bot: unknown flag " << a << "\n";
      return 2;
    }
  }
  const std::string arena = "Stage " + std::to_string(stage) + "-8";
  const std::string after = stage < 8 ? "Stage " + std::to_string(stage + 1) + "-1" : "";

  const std::string menuText = direct ? std::string() : menuScript(stage);
  const std::string menuFile = "/tmp/arena-bot-menu-" + std::to_string(stage) + ".txt";
  { std::ofstream(menuFile) << menuText; }
  engine::app::Options options;
  options.headless = !window;
  options.seed = seed;
  options.dataDir = dataDir;
  options.traceFile = trace;
  options.scene = direct ? arena : std::string();
  // In a window the program itself plays the menu part; headless this loop does.
  if (window) options.inputFile = menuFile;

  engine::app::AppConfig config;
  config.defaultScene = game::kMenuSceneName;
  config.registerScenes = registerScenes;
  engine::app::Application app(config);
  if (int status = app.start(options); status != 0) return status;

  engine::app::InputScript menu;
  std::string error;
  if (!menu.parse(menuText, "menu", &error)) {
    std::cerr << error << "\n";
    return 2;
  }

  test_support::ArenaBot bot(seed);
  test_support::BotKeyboard keyboard;
  std::vector<std::string> lines;
  std::istringstream menuLines(menuText);
  for (std::string l; std::getline(menuLines, l);) lines.push_back(l);

  int phase = direct ? 1 : 0;  // 0 menu, 1 arena, 2 after the portal
  long wonAt = -1;
  int deaths = 0;
  bool lostAll = false;
  int lastLives = -1;
  std::string lastThought;
  int lastHits = 0;
  bool portalSeen = false;
  std::map<std::string, int> sights;
  std::map<std::string, bool> showing;

  auto shoot = [&](long frame, const char* why) {
    if (!window || shots.empty()) return;
    const char* display = std::getenv("DISPLAY");
    std::string cmd = "xwd -root -display " + std::string(display ? display : ":0") + " | convert xwd:- " +
                      shots + "/shot-" + std::to_string(frame) + "-" + why + ".png &";
    if (std::system(cmd.c_str()) != 0) std::cerr << "screenshot failed\n";
  };

  for (;;) {
    const long frame = static_cast<long>(engine::Time::frameCount()) + 1;
    if (frame > maxFrames) break;
    engine::Scene& scene = engine::SceneManager::activeScene();
    if (phase == 0 && scene.name() == arena) phase = 1;
    if (phase == 1 && scene.name() != arena) {
      phase = 2;
      wonAt = frame;
      shoot(frame, "next");
    }
    if (phase == 2 && frame == wonAt + 150) shoot(frame, "next-stage");
    if (phase == 2 && frame > wonAt + 240) break;

    if (std::find(dumpFrames.begin(), dumpFrames.end(), frame) != dumpFrames.end()) {
      for (const char* tag : {"Player", "Boss", "Enemy", "Untagged", "Bomb", "Explosion"})
        for (engine::GameObject* o : scene.findGameObjectsWithTag(tag)) {
          if (std::string(tag) == "Untagged" && !o->getComponent<game::BaseEnemy>()) continue;
          const auto p = o->transform().position();
          std::printf("%6ld  %-9s %-24s (%.2f, %.2f)", frame, tag, o->name.c_str(), static_cast<double>(p.x),
                      static_cast<double>(p.y));
          if (auto* b = o->getComponent<game::Bomb>())
            std::printf("  timer %.2f of %.2f%s", static_cast<double>(b->bombTimer),
                        static_cast<double>(b->timeToExplode), b->destroy ? " chained" : "");
          std::printf("\n");
        }
    }
    if (std::find(dumpFrames.begin(), dumpFrames.end(), -frame) != dumpFrames.end()) {
      // Everything near a bomb, whatever its tag.
      for (engine::GameObject* bomb : scene.findGameObjectsWithTag("Bomb"))
        scene.forEachObject([&](engine::GameObject& o) {
          const auto p = o.transform().position();
          if (engine::Vec2::distance(p, bomb->transform().position()) > 1.6f || &o == bomb) return;
          std::printf("%6ld  near bomb (%.1f, %.1f): %s tag %s layer %d active %d (%.2f, %.2f)\n", frame,
                      static_cast<double>(bomb->transform().position().x),
                      static_cast<double>(bomb->transform().position().y), o.name.c_str(), o.tag.c_str(),
                      static_cast<int>(o.layer), o.activeInHierarchy() ? 1 : 0, static_cast<double>(p.x),
                      static_cast<double>(p.y));
        });
    }
    // What to press this frame.
    std::vector<std::pair<engine::Key, bool>> changes;
    if (phase == 1) {
      changes = keyboard.press(bot.think(scene));
      if (verbose && (bot.thought() != lastThought || frame % 120 == 0)) {
        lastThought = bot.thought();
        if (auto* h = scene.findWithTag("Player")) {
          auto p = h->transform().position();
          std::printf("%6ld  hero (%.2f, %.2f)  %s\n", frame, static_cast<double>(p.x),
                      static_cast<double>(p.y), lastThought.c_str());
        }
      }
      if (auto* h = scene.findWithTag("Player"))
        if (auto* p = h->getComponent<game::Player>()) {
          if (lastLives >= 0 && p->life < lastLives) {
            ++deaths;
            shoot(frame, "hit");
          }
          lastLives = p->life;
        }
      int hits = 0;
      for (auto* o : scene.findGameObjectsWithTag("Boss"))
        if (auto* b = o->getComponent<game::BaseBoss>(); b && b->isAnimOfDamagePlayed) ++hits;
      if (hits > lastHits) shoot(frame, "boss-hit");
      lastHits = hits;
      if (shotEvery > 0 && frame % shotEvery == 0) shoot(frame, "fight");
      // The sights of each fight, the first few times they show: a flickering boss, a
      // raised force field, boss fire, fireballs, a fire spirit, boss bombs.
      auto sight = [&](const char* what, bool now) {
        int& seen = sights[what];
        bool& was = showing[what];
        if (now && !was && seen < 2) {
          ++seen;
          shoot(frame, what);
        }
        was = now;
      };
      // Only what the camera shows counts.
      engine::Camera* camera = engine::Camera::main(&scene);
      auto inView = [&](engine::GameObject& o) {
        if (!camera) return true;
        const engine::Vec2 d = o.transform().position() - camera->transform().position();
        const engine::Vec2 half = camera->halfExtents();
        return std::abs(d.x) < half.x - 0.5f && std::abs(d.y) < half.y - 0.5f;
      };
      bool flicker = false, field = false, fire = false, ball = false, spirit = false;
      for (engine::GameObject* o : scene.findGameObjectsWithTag("Untagged"))
        if (o->getComponent<game::BaseBoss>() && inView(*o)) flicker = true;
      for (const char* tag : {"Boss", "Enemy"})
        for (engine::GameObject* o : scene.findGameObjectsWithTag(tag)) {
          if (!inView(*o)) continue;
          if (engine::GameObject* f = o->findChild("Force Field"); f && f->activeSelf()) field = true;
          if (o->name.find("Fire Cross") != std::string::npos) fire = true;
          if (o->name == "Fire Ball") ball = true;
          if (o->name == "Fire Spirit") spirit = true;
        }
      sight("flicker", flicker);
      sight("force-field", field);
      sight("fire-cross", fire);
      sight("fireball", ball);
      sight("fire-spirit", spirit);
      const bool portal = scene.findWithTag("Finish") != nullptr;
      if (portal && !portalSeen) shoot(frame, "portal");
      portalSeen = portal;
    } else {
      changes = keyboard.press({});
    }
    if (phase == 1 && scene.name() == "MenuGame") {
      lostAll = true;
      break;
    }
    for (auto [key, down] : changes)
      lines.push_back(std::to_string(frame) + " " + engine::keyName(key) + (down ? " down" : " up"));

    if (window) {
      auto push = [](engine::Key key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = static_cast<SDL_Scancode>(key);
        e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
        SDL_PushEvent(&e);
      };
      for (auto [key, down] : changes) push(key, down);
      // Held to about sixty frames a second, as a player sees them.
      const Uint64 start = SDL_GetPerformanceCounter();
      if (!app.stepFrame()) break;
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
      if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
    } else {
      // Exactly the program's headless frame, with the bot's keys among the scripted ones.
      engine::Input::beginFrame();
      menu.apply(frame);
      for (auto [key, down] : changes) engine::Input::injectKey(key, down);
      if (engine::app::adCardTakesInput())
        engine::Input::beginFrame();
      else
        engine::EventSystem::processFrame(engine::SceneManager::activeScene());
      engine::FrameLoop::runFrame(engine::Time::kFrameTime);
      engine::Audio::update(engine::Time::kFrameTime);
    }
  }
  const long frames = static_cast<long>(engine::Time::frameCount());
  app.shutdown();
  if (!record.empty()) {
    std::ofstream out(record);
    out << "# arena-bot --stage " << stage << " --seed " << seed << (window ? " --window" : "") << "\n";
    for (const std::string& l : lines) out << l << "\n";
  }
  std::printf("%s: %s after %ld frames, %d hits taken\n", arena.c_str(),
              wonAt > 0 ? "passed the portal" : (lostAll ? "lost every life" : "not won"), frames, deaths);
  return wonAt > 0 ? 0 : 1;
}
