// SPDX-License-Identifier: GPL-3.0-or-later
// The real program, whole: what a player's machine does, not a slice of it.
//
//  - BM_ProgramFrame: one frame of the game as the program runs it headless (scripted
//    input, UI events, fixed steps and physics, updates, animation, the render phase,
//    sound bookkeeping), in the main menu and in "Stage 1-1", with the game's own scenes
//    and content. Reports game seconds simulated per second of wall time.
//  - BM_StartToFirstFrame: the detonaut binary started as a new process, headless, until
//    it has run its first frame and exited (dynamic loading, store, content, scene).
//  - BM_Window* (only with a display, e.g. under `Xvfb :12 &` and DISPLAY=:12): the
//    program started with a window; how long until the window maps and until it shows the
//    menu; then the idle menu's CPU (main thread and whole process) and peak memory, and
//    a bare window of the same renderer for comparison.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/AssetPaths.h"
#include "engine/app/DemoScene.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/store/Preferences.h"
#include "game/menus/MenuScene.h"
#include "game/scenes/Content.h"
#include "game/scenes/SceneNotices.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

/// The scenes the program registers (as app/main.cpp does).
void registerProgramScenes() {
  engine::app::registerDemoScene();
  game::content::registerContent();
  game::registerMenuScene();
  game::content::registerScenes(engine::app::assetPath("levels"));
}

struct TempDir {
  fs::path path;
  TempDir() {
    std::string p = (fs::temp_directory_path() / "detonaut-bench-XXXXXX").string();
    if (mkdtemp(p.data())) path = p;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
};

/// The detonaut binary beside this benchmark.
fs::path programPath() {
  std::error_code error;
  return fs::read_symlink("/proc/self/exe", error).parent_path() / "detonaut";
}

void BM_ProgramFrame(benchmark::State& state, const char* scene) {
  TempDir dir;
  engine::app::AppConfig config;
  config.defaultScene = game::kMenuSceneName;
  config.registerScenes = registerProgramScenes;
  engine::app::Options options;
  options.headless = true;
  options.scene = scene;
  options.seed = 7;
  options.dataDir = dir.path.string();
  engine::app::Application app(config);
  if (app.start(options) != 0) {
    state.SkipWithError("the program did not start");
    return;
  }
  for (auto _ : state) {
    if (!app.stepFrame()) {
      state.SkipWithError("the program stopped");
      break;
    }
  }
  const double gameSeconds =
      static_cast<double>(state.iterations()) * engine::app::Application::kHeadlessFrameTime;
  state.counters["realtime_x"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.SetItemsProcessed(state.iterations());
  app.shutdown();
  engine::store::Preferences::instance().close();
}
BENCHMARK_CAPTURE(BM_ProgramFrame, menu, "MenuGame")->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_ProgramFrame, stage_1_1, "Stage 1-1")->Unit(benchmark::kMicrosecond)->MinTime(2.0);

/// Starts `args` as a child process (its output silenced, `soundDriver` as SDL's audio
/// driver when given); it dies with this one.
pid_t launch(const std::vector<std::string>& args, const char* soundDriver = nullptr) {
  pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (soundDriver) setenv("SDL_AUDIODRIVER", soundDriver, 1);
    int nul = open("/dev/null", O_WRONLY);
    dup2(nul, 1);
    dup2(nul, 2);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

void BM_StartToFirstFrame(benchmark::State& state) {
  const fs::path program = programPath();
  if (!fs::exists(program)) {
    state.SkipWithError("no detonaut binary beside the benchmark");
    return;
  }
  for (auto _ : state) {
    TempDir dir;
    auto t0 = Clock::now();
    pid_t pid = launch({program.string(), "--headless", "--frames", "1", "--scene", "Stage 1-1", "--data-dir",
                        dir.path.string()});
    int status = 0;
    waitpid(pid, &status, 0);
    state.SetIterationTime(millisSince(t0) / 1000.0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program failed");
      break;
    }
  }
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// ---- with a window ------------------------------------------------------------------------
// Xlib is opened at run time, so the benchmarks need no X development files to build and
// skip where there is no display.

struct Xlib {
  using Display = void;
  using Window = unsigned long;
  struct Event {
    int type;
    unsigned long serial;
    int sendEvent;
    Display* display;
    Window event, window;
    long pad[20];
  };
  struct Attributes {
    int x, y, width, height, border, depth;
    long pad[20];
  };
  struct Image;
  using ImageFunctions = struct {
    void* create;
    int (*destroy)(Image*);
    unsigned long (*getPixel)(Image*, int, int);
  };
  struct Image {
    int width, height, xoffset, format;
    char* data;
    int byteOrder, bitmapUnit, bitmapBitOrder, bitmapPad, depth, bytesPerLine, bitsPerPixel;
    unsigned long redMask, greenMask, blueMask;
    void* obdata;
    ImageFunctions f;
  };
  void* lib = nullptr;
  Display* (*openDisplay)(const char*) = nullptr;
  int (*closeDisplay)(Display*) = nullptr;
  Window (*defaultRoot)(Display*) = nullptr;
  int (*selectInput)(Display*, Window, long) = nullptr;
  int (*sync)(Display*, int) = nullptr;
  int (*pending)(Display*) = nullptr;
  int (*nextEvent)(Display*, Event*) = nullptr;
  int (*fetchName)(Display*, Window, char**) = nullptr;
  int (*freeMemory)(void*) = nullptr;
  int (*getAttributes)(Display*, Window, Attributes*) = nullptr;
  int (*translate)(Display*, Window, Window, int, int, int*, int*, Window*) = nullptr;
  Image* (*getImage)(Display*, Window, int, int, unsigned, unsigned, unsigned long, int) = nullptr;
  int (*setErrorHandler)(int (*)(Display*, void*)) = nullptr;

  bool load() {
    lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return false;
    auto sym = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
    };
    sym(openDisplay, "XOpenDisplay");
    sym(closeDisplay, "XCloseDisplay");
    sym(defaultRoot, "XDefaultRootWindow");
    sym(selectInput, "XSelectInput");
    sym(sync, "XSync");
    sym(pending, "XPending");
    sym(nextEvent, "XNextEvent");
    sym(fetchName, "XFetchName");
    sym(freeMemory, "XFree");
    sym(getAttributes, "XGetWindowAttributes");
    sym(translate, "XTranslateCoordinates");
    sym(getImage, "XGetImage");
    sym(setErrorHandler, "XSetErrorHandler");
    return openDisplay && closeDisplay && defaultRoot && selectInput && sync && pending && nextEvent &&
           fetchName && freeMemory && getAttributes && translate && getImage && setErrorHandler;
  }
};

constexpr long kSubstructureNotifyMask = 1L << 19;
constexpr int kMapNotify = 19;
constexpr int kZPixmap = 2;

struct WindowStart {
  double mappedMs = -1, shownMs = -1;
};

/// Starts the program with a window and watches the display: when the "Detonaut" window
/// maps, and when it first shows a picture that is not one flat colour.
WindowStart watchStart(Xlib& x, void* display, pid_t& pid, const std::vector<std::string>& args,
                       const char* soundDriver = nullptr) {
  WindowStart out;
  Xlib::Window root = x.defaultRoot(display);
  x.selectInput(display, root, kSubstructureNotifyMask);
  x.sync(display, 0);
  auto t0 = Clock::now();
  pid = launch(args, soundDriver);
  Xlib::Window window = 0;
  while (millisSince(t0) < 5000 && out.shownMs < 0) {
    while (x.pending(display)) {
      Xlib::Event e{};
      x.nextEvent(display, &e);
      if (e.type != kMapNotify || window) continue;
      char* name = nullptr;
      if (x.fetchName(display, e.window, &name) && name) {
        if (std::strcmp(name, "Detonaut") == 0) {
          window = e.window;
          out.mappedMs = millisSince(t0);
        }
        x.freeMemory(name);
      }
    }
    if (!window) {
      std::this_thread::sleep_for(std::chrono::microseconds(500));
      continue;
    }
    Xlib::Attributes a{};
    if (!x.getAttributes(display, window, &a) || a.width <= 0) continue;
    int rx = 0, ry = 0;
    Xlib::Window child = 0;
    x.translate(display, window, root, 0, 0, &rx, &ry, &child);
    Xlib::Image* image = x.getImage(display, root, rx, ry, static_cast<unsigned>(a.width),
                                    static_cast<unsigned>(a.height), ~0UL, kZPixmap);
    if (!image) continue;
    const unsigned long first = image->f.getPixel(image, a.width / 2, a.height / 3);
    bool varied = false;
    for (int py = 0; py < a.height && !varied; py += 37)
      for (int px = 0; px < a.width && !varied; px += 41) varied = image->f.getPixel(image, px, py) != first;
    image->f.destroy(image);
    if (varied) out.shownMs = millisSince(t0);
  }
  return out;
}

long cpuTicks(const std::string& statPath) {
  std::ifstream f(statPath);
  std::string line;
  std::getline(f, line);
  auto close = line.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream in(line.substr(close + 2));
  std::string field;
  long user = 0, system = 0;
  for (int i = 3; i <= 15 && in >> field; ++i) {
    if (i == 14) user = std::stol(field);
    if (i == 15) system = std::stol(field);
  }
  return user + system;
}

long peakKiB(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

void stop(pid_t pid) {
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
}

bool haveDisplay(benchmark::State& state, Xlib& x, void*& display) {
  if (!std::getenv("DISPLAY") || !x.load() || !(display = x.openDisplay(nullptr))) {
    state.SkipWithError("no X display (run under Xvfb with DISPLAY set)");
    return false;
  }
  x.setErrorHandler([](void*, void*) { return 0; });
  return true;
}

void BM_WindowStart(benchmark::State& state) {
  Xlib x;
  void* display = nullptr;
  if (!haveDisplay(state, x, display)) return;
  double mapped = 0, shown = 0;
  int runs = 0;
  for (auto _ : state) {
    TempDir dir;
    pid_t pid = 0;
    WindowStart s = watchStart(x, display, pid, {programPath().string(), "--data-dir", dir.path.string()});
    stop(pid);
    if (s.shownMs < 0) {
      state.SkipWithError("the window never showed the menu");
      break;
    }
    state.SetIterationTime(s.shownMs / 1000.0);
    mapped += s.mappedMs;
    shown += s.shownMs;
    ++runs;
  }
  if (runs) {
    state.counters["mapped_ms"] = mapped / runs;
    state.counters["menu_shown_ms"] = shown / runs;
  }
  x.closeDisplay(display);
}
BENCHMARK(BM_WindowStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

/// The idle main menu, two seconds after it shows, for twenty seconds: without a sound
/// device, and with SDL's dummy one (a machine with sound: the clips are made and mixed).
void BM_WindowIdleMenu(benchmark::State& state, const char* soundDriver) {
  Xlib x;
  void* display = nullptr;
  if (!haveDisplay(state, x, display)) return;
  const double seconds = 20.0;  // the clock ticks a hundred times a second: 0.05 % resolution
  const long hz = sysconf(_SC_CLK_TCK);
  for (auto _ : state) {
    TempDir dir;
    pid_t pid = 0;
    watchStart(x, display, pid, {programPath().string(), "--data-dir", dir.path.string()}, soundDriver);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const std::string proc = "/proc/" + std::to_string(pid);
    const long main0 = cpuTicks(proc + "/task/" + std::to_string(pid) + "/stat"),
               all0 = cpuTicks(proc + "/stat");
    auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double span = millisSince(t0) / 1000.0;
    const long main1 = cpuTicks(proc + "/task/" + std::to_string(pid) + "/stat"),
               all1 = cpuTicks(proc + "/stat");
    state.counters["main_thread_core_pct"] = 100.0 * static_cast<double>(main1 - main0) / hz / span;
    state.counters["process_core_pct"] = 100.0 * static_cast<double>(all1 - all0) / hz / span;
    state.counters["peak_MiB"] = static_cast<double>(peakKiB(pid)) / 1024.0;
    stop(pid);
  }
  x.closeDisplay(display);
}
BENCHMARK_CAPTURE(BM_WindowIdleMenu, no_sound, "none")->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_WindowIdleMenu, with_sound, "dummy")->Unit(benchmark::kSecond)->Iterations(1);

/// A window with nothing in it, through the same backend and renderer choice, presenting
/// empty frames: what memory a window costs before the game puts anything in it. It runs
/// as a fresh process of this program (started again with DETONAUT_BENCH_BARE_WINDOW set),
/// so its memory is its own: a forked child would also count every page the benchmark
/// process had touched before.
void runBareWindow() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) _exit(1);
  engine::WindowOptions w;
  w.fontPath = engine::app::fontPath(false).string();
  w.boldFontPath = engine::app::fontPath(true).string();
  std::string error;
  auto backend = engine::SdlRenderBackend::create(w, &error);
  if (!backend) _exit(1);
  for (int frame = 0; frame < 180; ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    backend->beginFrame();
    backend->fillRect({0, 0, 64, 64}, {0.1f, 0.1f, 0.1f, static_cast<float>(frame % 2)});
    backend->present();
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  _exit(0);
}
[[maybe_unused]] const bool kBareWindowChild = [] {
  if (std::getenv("DETONAUT_BENCH_BARE_WINDOW")) runBareWindow();
  return false;
}();

void BM_WindowBare(benchmark::State& state) {
  Xlib x;
  void* display = nullptr;
  if (!haveDisplay(state, x, display)) return;
  x.closeDisplay(display);
  for (auto _ : state) {
    pid_t pid = fork();
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      setenv("DETONAUT_BENCH_BARE_WINDOW", "1", 1);
      char self[] = "/proc/self/exe";
      char* argv[] = {self, nullptr};
      execv(self, argv);
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    state.counters["peak_MiB"] = static_cast<double>(peakKiB(pid)) / 1024.0;
    int status = 0;
    waitpid(pid, &status, 0);
  }
}
BENCHMARK(BM_WindowBare)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
