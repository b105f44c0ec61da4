// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/SdlInput.h"

#include <SDL2/SDL.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

// Key numbers are keyboard usage codes, which are SDL's scancodes: a key event's scancode
// is the Key as it stands.
static_assert(static_cast<int>(Key::A) == SDL_SCANCODE_A && static_cast<int>(Key::Z) == SDL_SCANCODE_Z);
// These checks sample each group of keys, so that handle() can cast a scancode to Key without a
// table.
static_assert(static_cast<int>(Key::Num0) == SDL_SCANCODE_0 &&
              static_cast<int>(Key::F12) == SDL_SCANCODE_F12);
static_assert(static_cast<int>(Key::Enter) == SDL_SCANCODE_RETURN &&
              static_cast<int>(Key::Up) == SDL_SCANCODE_UP);
static_assert(static_cast<int>(Key::KeypadEnter) == SDL_SCANCODE_KP_ENTER);
// With equal counts, a loop up to kKeyCount, like the one that releases held keys on focus loss,
// covers SDL's whole scancode range.
static_assert(static_cast<int>(Key::RightAlt) == SDL_SCANCODE_RALT && kKeyCount == SDL_NUM_SCANCODES);

// Translates button by button, so PadButton's numbering need not follow SDL's. For -1, handle()
// injects nothing but still reports the event as input.
int padButtonFromSdl(int sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A:
      return static_cast<int>(PadButton::A);
    case SDL_CONTROLLER_BUTTON_B:
      return static_cast<int>(PadButton::B);
    case SDL_CONTROLLER_BUTTON_X:
      return static_cast<int>(PadButton::X);
    case SDL_CONTROLLER_BUTTON_Y:
      return static_cast<int>(PadButton::Y);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return static_cast<int>(PadButton::LeftShoulder);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return static_cast<int>(PadButton::RightShoulder);
    case SDL_CONTROLLER_BUTTON_BACK:
      return static_cast<int>(PadButton::Back);
    case SDL_CONTROLLER_BUTTON_START:
      return static_cast<int>(PadButton::Start);
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return static_cast<int>(PadButton::LeftStick);
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return static_cast<int>(PadButton::RightStick);
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return static_cast<int>(PadButton::DpadUp);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return static_cast<int>(PadButton::DpadDown);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return static_cast<int>(PadButton::DpadLeft);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return static_cast<int>(PadButton::DpadRight);
    default:
      return -1;
  }
}

// Starts the subsystem only if it is not running yet. A failure is logged and the object stays
// usable: keyboard, mouse and touch do not depend on it, and pads_ simply stays empty.
SdlInput::SdlInput() {
  if (!(SDL_WasInit(SDL_INIT_GAMECONTROLLER) & SDL_INIT_GAMECONTROLLER) &&
      SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log::warning(std::string("game pads are off: ") + SDL_GetError());
    return;
  }
  // Pads present at start arrive as SDL_CONTROLLERDEVICEADDED events too.
}

// Must run while SDL is still up, since it closes controllers; SdlPlatform's destructor therefore
// resets its input before SDL_Quit().
SdlInput::~SdlInput() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  pads_.clear();
  Input::setPadCount(0);
}

// Maps SDL's 64-bit finger id to a small pointer number, the lowest one free, and keeps it until
// the finger lifts. With fingers 1 and 2 down, lifting 1 frees that number, so the next touch
// becomes 1 again while the other finger stays 2.
int SdlInput::fingerNumber(std::int64_t fingerId) {
  auto it = fingers_.find(fingerId);
  if (it != fingers_.end()) return it->second;
  std::set<int> used;
  for (auto& [f, n] : fingers_) used.insert(n);
  int n = 1;  // finger 0 is the mouse
  while (used.count(n)) ++n;
  fingers_[fingerId] = n;
  return n;
}

bool SdlInput::handle(const SDL_Event& e, const Letterbox& box, int windowW, int windowH) {
  // Mouse events come in window coordinates, the letterbox works in output pixels. With an
  // 800-point-wide window drawn at 1600 pixels, ratioX_ is 2 and an event at x = 100 is looked up
  // at pixel 200.
  auto toLogical = [&](float x, float y) { return box.windowToLogical(x * ratioX_, y * ratioY_); };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Repeats of a held key are swallowed but still count as input, so Input sees one press and
      // one release.
      if (e.key.repeat) return true;
      Input::injectKey(static_cast<Key>(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
      return true;
    case SDL_TEXTINPUT:
      Input::injectText(e.text.text);
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // the touch itself is handled
      Input::injectMouseMove(toLogical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Skips the mouse click SDL makes up from a touch; the finger events below already deliver
      // it, and it would otherwise arrive twice.
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      Vec2 p = toLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      // The left button is a pointer like a finger, so presses by mouse and by touch take the same
      // path into Input.
      if (e.button.button == SDL_BUTTON_LEFT) {
        Input::injectPointer(Input::kMousePointerId, p, down ? PointerAction::Down : PointerAction::Up);
      } else {
        // injectMouseButton() takes no position, so the pointer is moved to the place of the click
        // first.
        Input::injectMouseMove(p);
        // Right is 1; the middle button and any further ones all become 2.
        Input::injectMouseButton(e.button.button == SDL_BUTTON_RIGHT ? 1 : 2, down);
      }
      return true;
    }
    case SDL_MOUSEWHEEL: {
      float dy = static_cast<float>(e.wheel.y);
      float dx = static_cast<float>(e.wheel.x);
      // With flipped scrolling SDL reports the opposite signs; negating both axes gives the same
      // directions as a normal wheel.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        dx = -dx;
        dy = -dy;
      }
      Input::injectScroll({dx, dy});
      return true;
    }
    // The fractions are scaled by the output size in pixels, so toLogical() is not used here: it
    // would apply the pixel ratio a second time.
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touch positions are fractions of the window.
      Vec2 p = box.windowToLogical(e.tfinger.x * static_cast<float>(windowW),
                                   e.tfinger.y * static_cast<float>(windowH));
      int id = fingerNumber(e.tfinger.fingerId);
      PointerAction a = e.type == SDL_FINGERDOWN ? PointerAction::Down
                        : e.type == SDL_FINGERUP ? PointerAction::Up
                                                 : PointerAction::Move;
      Input::injectPointer(id, p, a);
      // Forgotten only after the Up is injected, so that Up carries the same number as its Down.
      if (a == PointerAction::Up) fingers_.erase(e.tfinger.fingerId);
      return true;
    }
    // In this event `which` is a device index, good only for opening the pad; the other controller
    // events carry the instance id. That id is the key of pads_ and what Input is given.
    case SDL_CONTROLLERDEVICEADDED: {
      if (SDL_IsGameController(e.cdevice.which)) {
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
          SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
          // A pad may be announced again while it is open. SDL counts the opens of a controller,
          // so this close only gives back the extra one and the stored handle stays valid.
          if (pads_.count(id)) {
            SDL_GameControllerClose(pad);
          } else {
            pads_[id] = pad;
            Input::setPadConnected(id, true);
            log::info(std::string("game pad connected: ") +
                      (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
          }
        }
      }
      Input::setPadCount(static_cast<int>(pads_.size()));
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      // Looked up by instance id; a device that was never opened as a pad is not found, and only
      // the count is set again.
      auto it = pads_.find(e.cdevice.which);
      if (it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
        Input::removePad(e.cdevice.which);
      }
      Input::setPadCount(static_cast<int>(pads_.size()));
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      int b = padButtonFromSdl(e.cbutton.button);
      if (b >= 0) Input::injectPadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN, e.cbutton.which);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // Scales the 16-bit axis value so that 32767 becomes 1.0. SDL's vertical axes grow
      // downwards, so both Y axes are negated below: a stick pushed up to -32767 gives v = -1.0
      // and is injected as +1.0.
      float v = static_cast<float>(e.caxis.value) / 32767.0f;
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          Input::injectPadAxis(PadAxis::LeftX, v, e.caxis.which);
          break;
        case SDL_CONTROLLER_AXIS_LEFTY:
          Input::injectPadAxis(PadAxis::LeftY, -v, e.caxis.which);
          break;  // up is +
        case SDL_CONTROLLER_AXIS_RIGHTX:
          Input::injectPadAxis(PadAxis::RightX, v, e.caxis.which);
          break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
          Input::injectPadAxis(PadAxis::RightY, -v, e.caxis.which);
          break;
        // Axes other than the two sticks', such as the triggers, are dropped, though the event
        // still counts as input.
        default:
          break;
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
