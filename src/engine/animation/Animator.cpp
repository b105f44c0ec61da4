// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// Lets events at the very start of a state fire on its first update.
constexpr double kBeforeStart = -1e-9;
// Hooks that keep switching states from their enter/exit calls stop after this many rounds.
constexpr int kMaxHookRounds = 16;

// A misspelt parameter set every frame must not flood the log.
void warnOnce(const std::string& key, const std::string& message) {
  // Shared by all animators for the life of the program, so two animators with equally named
  // controllers log the same mistake once.
  static std::set<std::string> said;
  if (said.insert(key).second) log::warning(message);
}

std::string controllerName(const AnimatorController* c) { return c ? "'" + c->name + "'" : "(none)"; }

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {}

// --- controller --------------------------------------------------------------------------

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // An override table only fits the controller it was made for. Overrides set by clip or state
  // name are kept and apply to any matching names in the new controller.
  if (overrideController_ && overrideController_->base() != controller_) overrideController_.reset();
  // Runs even when the same controller is set again: parameters return to their defaults, and the
  // state being left gets no exit call.
  restart(*run_);
  showFrame();
}

bool Animator::setController(const std::string& resourcePath) {
  std::shared_ptr<const AnimatorController> c = Resources::loadAsset<AnimatorController>(resourcePath);
  if (!c) {
    log::warning("animator: no animator controller at resource path '" + resourcePath + "'");
    return false;
  }
  setController(std::move(c));
  return true;
}

void Animator::setOverrideController(std::shared_ptr<const ClipOverrides> overrides) {
  if (!overrides) {
    // Only the look changes when the table is removed or swapped for one with the same base, so
    // state, parameters and relative position stay.
    keepNormalizedTimeAcross([&] { overrideController_.reset(); });
    return;
  }
  if (overrides->base() == controller_) {
    keepNormalizedTimeAcross([&] { overrideController_ = std::move(overrides); });
    return;
  }
  // Read before the move on the next line, which leaves `overrides` empty.
  auto base = overrides->base();
  overrideController_ = std::move(overrides);
  controller_ = std::move(base);
  restart(*run_);
  showFrame();
}

// Gives the running state, restarting it first if it was never set up or was built for a different
// controller. Code that needs current parameters or the current state goes through here, so
// nothing has to be started by hand.
Animator::Playback& Animator::playback() const {
  Playback& p = *run_;
  if (!p.ready || p.builtFor != controller_.get()) restart(p);
  return p;
}

void Animator::restart(Playback& p) const {
  p.ready = true;
  p.builtFor = controller_.get();
  // Values are stored in the controller's parameter order, so a parameter's index also finds its
  // value.
  p.values.clear();
  if (controller_)
    for (auto& param : controller_->parameters()) p.values.push_back(param.defaultValue);
  // A state of -1 means there is nothing to play; the other methods test for it before indexing.
  p.state = controller_ && !controller_->states().empty() ? controller_->defaultState() : -1;
  p.time = 0.0;
  p.eventCursor = kBeforeStart;
  p.enterPending = p.state >= 0;
  p.exitPending.clear();
  // A changed generation tells loops that are calling hooks or listeners that the state they
  // started with is no longer the current one.
  ++p.generation;
}

// --- parameters ----------------------------------------------------------------------------

AnimatorParameterValue* Animator::value(std::string_view name, AnimatorParameterType type,
                                        bool forWrite) const {
  // Fetched before the lookup, because it may rebuild the values for a new controller.
  Playback& p = playback();
  const AnimatorController* c = controller_.get();
  const int i = c ? c->parameterIndex(name) : -1;
  if (i < 0) {
    warnOnce("param/" + controllerName(c) + "/" + std::string(name),
             "animator: controller " + controllerName(c) + " has no parameter '" + std::string(name) + "'");
    return nullptr;
  }
  const AnimatorParameterType actual = c->parameters()[static_cast<std::size_t>(i)].type;
  // A trigger reads like a bool; everything else must match exactly.
  const bool fits = actual == type || (!forWrite && type == AnimatorParameterType::Bool &&
                                       actual == AnimatorParameterType::Trigger);
  if (!fits) {
    warnOnce("type/" + controllerName(c) + "/" + std::string(name) + "/" + toString(type),
             "animator: parameter '" + std::string(name) + "' of controller " + controllerName(c) + " is a " +
                 toString(actual) + ", not a " + toString(type));
    return nullptr;
  }
  // Counts each write, even of an unchanged value, so that takeTransitionIfAny() looks at the
  // transitions again.
  if (forWrite) ++p.valuesRevision;
  return &p.values[static_cast<std::size_t>(i)];
}

void Animator::setBool(std::string_view name, bool v) {
  if (auto* pv = value(name, AnimatorParameterType::Bool, true)) pv->b = v;
}
bool Animator::getBool(std::string_view name) const {
  auto* pv = value(name, AnimatorParameterType::Bool, false);
  return pv && pv->b;
}
void Animator::setInteger(std::string_view name, int v) {
  if (auto* pv = value(name, AnimatorParameterType::Int, true)) pv->i = v;
}
int Animator::getInteger(std::string_view name) const {
  auto* pv = value(name, AnimatorParameterType::Int, false);
  return pv ? pv->i : 0;
}
void Animator::setFloat(std::string_view name, float v) {
  if (auto* pv = value(name, AnimatorParameterType::Float, true)) pv->f = v;
}
float Animator::getFloat(std::string_view name) const {
  auto* pv = value(name, AnimatorParameterType::Float, false);
  return pv ? pv->f : 0.0f;
}
void Animator::setTrigger(std::string_view name) {
  // Stays set until a transition that tests it is taken, or until resetTrigger() or a restart
  // clears it.
  if (auto* pv = value(name, AnimatorParameterType::Trigger, true)) pv->b = true;
}
void Animator::resetTrigger(std::string_view name) {
  if (auto* pv = value(name, AnimatorParameterType::Trigger, true)) pv->b = false;
}
bool Animator::hasParameter(std::string_view name) const {
  // Asks the controller directly, so testing for a missing parameter logs no warning, unlike
  // reading it.
  return controller_ && controller_->parameterIndex(name) >= 0;
}

// --- states --------------------------------------------------------------------------------

bool Animator::play(std::string_view stateName, float normalizedTime) {
  const int i = controller_ ? controller_->stateIndex(stateName) : -1;
  if (i < 0) {
    log::warning("animator: controller " + controllerName(controller_.get()) + " has no state '" +
                 std::string(stateName) + "' to play");
    return false;
  }
  // Starting at 0.5 in a two-second clip sets the time to 1.0 s. The hooks are not called here;
  // they wait for the next advance(). Playing the current state again starts it over.
  enterState(playback(), i, std::max(normalizedTime, 0.0f));
  showFrame();
  return true;
}

const std::string& Animator::currentStateName() const {
  static const std::string none;
  const Playback& p = playback();
  if (!controller_ || p.state < 0) return none;
  return controller_->states()[static_cast<std::size_t>(p.state)].name;
}

bool Animator::isInState(std::string_view stateName) const {
  const Playback& p = playback();
  return controller_ && p.state >= 0 && currentStateName() == stateName;
}

float Animator::normalizedTime() const { return normalizedOf(playback()); }

AnimatorStateInfo Animator::currentStateInfo() const { return infoFor(playback()); }

// Finds the clip a state really shows. An override for the state's name wins, then one for its
// clip's name, then the override controller, and last the state's own clip. A state without a clip
// can therefore still get one, but only through its state name.
std::shared_ptr<const AnimationClip> Animator::clipOf(int i) const {
  if (!controller_ || i < 0 || i >= static_cast<int>(controller_->states().size())) return nullptr;
  const AnimatorState& st = controller_->states()[static_cast<std::size_t>(i)];
  if (auto it = stateOverrides_.find(st.name); it != stateOverrides_.end()) return it->second;
  if (st.clip) {
    if (auto it = clipOverrides_.find(st.clip->name); it != clipOverrides_.end()) return it->second;
    if (overrideController_)
      if (auto c = overrideController_->find(st.clip->name)) return c;
  }
  return st.clip;
}

// Keeps the result of clipOf() for each state, so that a frame costs no name lookups. The
// controller must not be null. The table is rebuilt when the controller, its number of states, the
// override controller or that one's revision changes; overrideClip() and clearOverrides() change
// none of these and must clear `valid` themselves.
const Animator::ResolvedClips& Animator::resolvedClips() const {
  ResolvedClips& r = run_->resolved;
  const std::uint64_t revision = overrideController_ ? overrideController_->revision() : 0;
  if (!r.valid || r.controller != controller_.get() || r.states != controller_->states().size() ||
      r.overrides != overrideController_.get() || r.overridesRevision != revision) {
    r.valid = true;
    r.controller = controller_.get();
    r.states = controller_->states().size();
    r.overrides = overrideController_.get();
    r.overridesRevision = revision;
    // showFrame() compares this number, so a rebuilt table makes it choose the picture afresh.
    ++r.builds;
    r.clips.resize(r.states);
    for (std::size_t k = 0; k < r.states; ++k) r.clips[k] = clipOf(static_cast<int>(k));
  }
  return r;
}

// The plain pointer lasts only as long as the table or another owner holds the clip. Code that
// calls listeners while using the clip needs sharedClipAt() instead.
const AnimationClip* Animator::clipAt(int i) const {
  if (!controller_ || i < 0 || i >= static_cast<int>(controller_->states().size())) return nullptr;
  return resolvedClips().clips[static_cast<std::size_t>(i)].get();
}

std::shared_ptr<const AnimationClip> Animator::sharedClipAt(int i) const {
  if (!controller_ || i < 0 || i >= static_cast<int>(controller_->states().size())) return nullptr;
  return resolvedClips().clips[static_cast<std::size_t>(i)];
}

double Animator::lengthOf(int i) const {
  const AnimationClip* clip = clipAt(i);
  // One second without a clip, the same as a clip without frames, so dividing by the length stays
  // possible.
  return clip ? static_cast<double>(clip->length()) : 1.0;
}

float Animator::normalizedOf(const Playback& p) const {
  if (p.state < 0) return 0.0f;
  const AnimationClip* clip = clipAt(p.state);
  const double len = lengthOf(p.state);
  const bool loop = clip && clip->loop;
  if (!loop && p.time >= len) return 1.0f;  // exactly 1, so "has it finished?" never misses by rounding
  // Whole passes are counted too: 1.25 s into a looping clip of 0.5 s gives 2.5.
  return static_cast<float>(p.time / len);
}

float Animator::effectiveSpeed(int i) const {
  // A negative animator speed counts as zero. The result is multiplied by the state's own speed,
  // so 2 and 0.5 play at normal pace.
  const float own = std::max(speed, 0.0f);
  if (!controller_ || i < 0 || i >= static_cast<int>(controller_->states().size())) return own;
  return own * controller_->states()[static_cast<std::size_t>(i)].speed;
}

AnimatorStateInfo Animator::infoFor(const Playback& p) const {
  AnimatorStateInfo info;
  if (!controller_ || p.state < 0) return info;
  const AnimationClip* clip = clipAt(p.state);
  info.name = controller_->states()[static_cast<std::size_t>(p.state)].name;
  info.index = p.state;
  info.normalizedTime = normalizedOf(p);
  info.length = static_cast<float>(lengthOf(p.state));
  info.speed = effectiveSpeed(p.state);
  info.loop = clip && clip->loop;
  info.clip = clip;
  return info;
}

// Switches the state at once but only notes the hook calls, which deliverPendingHooks() makes
// later. The exit entry therefore holds a snapshot of the old state's info and a copy of its
// hooks, both taken before the state index changes.
void Animator::enterState(Playback& p, int stateIndex, float normalizedStart) {
  // A state whose enter hooks never ran gets no exit call either.
  if (!p.enterPending && p.state >= 0 && controller_)
    p.exitPending.push_back({infoFor(p), controller_->states()[static_cast<std::size_t>(p.state)].hooks});
  p.state = stateIndex;
  const double len = lengthOf(stateIndex);
  const AnimationClip* clip = clipAt(stateIndex);
  p.time = static_cast<double>(normalizedStart) * len;
  if (!(clip && clip->loop)) p.time = std::min(p.time, len);
  // Events fire when they lie after the cursor, so it is set just before the start time: entering
  // at 1.0 s fires an event at 1.0 s but none of the earlier ones.
  p.eventCursor = p.time > 0.0 ? p.time - 1e-9 : kBeforeStart;
  p.enterPending = true;
  ++p.generation;
}

// Calls the noted exit hooks and then the enter hooks of the current state. Hooks may switch
// states themselves, which notes new calls, so rounds repeat until nothing is left or the limit is
// reached.
void Animator::deliverPendingHooks(Playback& p) {
  for (int round = 0; p.enterPending || !p.exitPending.empty(); ++round) {
    if (round == kMaxHookRounds) {
      log::warning("animator on '" + gameObject().name + "': state hooks keep switching states; stopped");
      p.exitPending.clear();
      p.enterPending = false;
      return;
    }
    // Taken out of the list first, so that entries added by an exit hook go to the next round and
    // do not disturb this loop.
    auto exits = std::move(p.exitPending);
    p.exitPending.clear();
    for (auto& e : exits)
      for (auto& h : e.hooks) h->onStateExit(*this, e.info);
    if (p.enterPending && controller_ && p.state >= 0) {
      // Cleared before the hooks run: if one of them plays another state, enterState() then sees
      // this state as entered and notes its exit.
      p.enterPending = false;
      // A copy, so the hooks stay alive and the loop stays valid even if one of them replaces the
      // controller.
      auto hooks = controller_->states()[static_cast<std::size_t>(p.state)].hooks;
      const auto info = infoFor(p);
      const auto generation = p.generation;
      for (auto& h : hooks) {
        h->onStateEnter(*this, info);
        if (p.generation != generation) break;  // the hook moved on to another state
      }
    }
    // An enter call with no state to enter could never be made, and keeping it would only run the
    // loop to its limit.
    p.enterPending = p.enterPending && controller_ && p.state >= 0;
  }
}

// --- clips and overrides -------------------------------------------------------------------

std::vector<std::shared_ptr<const AnimationClip>> Animator::clips() const {
  return controller_ ? controller_->clips() : std::vector<std::shared_ptr<const AnimationClip>>{};
}

std::shared_ptr<const AnimationClip> Animator::currentClip() const { return clipOf(playback().state); }

std::shared_ptr<const AnimationClip> Animator::clipForState(std::string_view stateName) const {
  return controller_ ? clipOf(controller_->stateIndex(stateName)) : nullptr;
}

void Animator::keepNormalizedTimeAcross(const std::function<void()>& change) {
  Playback& p = playback();
  // Measured before the change, while the old clip's length still applies. Half way through a
  // one-second clip becomes 1.0 s in a two-second one.
  const float before = normalizedOf(p);
  change();
  if (p.state >= 0) {
    p.time = static_cast<double>(before) * lengthOf(p.state);
    p.eventCursor = p.time;  // a swapped look does not replay the events already passed
  }
  showFrame();
}

bool Animator::overrideClip(const std::string& clipOrState, const std::string& resourcePath) {
  auto clip = AnimationClip::load(resourcePath);
  if (!clip) {
    log::warning("animator: no animation clip at resource path '" + resourcePath + "' to replace '" +
                 clipOrState + "'; the old clip stays");
    return false;
  }
  return overrideClip(clipOrState, std::move(clip));
}

bool Animator::overrideClip(const std::string& clipOrState, std::shared_ptr<const AnimationClip> clip) {
  if (!clip) {
    log::warning("animator: null clip given to replace '" + clipOrState + "'");
    return false;
  }
  if (!controller_) {
    log::warning("animator: no controller, so nothing to replace '" + clipOrState + "' in");
    return false;
  }
  // A name that fits both a clip and a state is taken as the clip's, which affects each state
  // using that clip unless it has an override of its own.
  bool isClipName = false;
  for (auto& c : controller_->clips()) isClipName = isClipName || c->name == clipOrState;
  if (!isClipName && controller_->stateIndex(clipOrState) < 0) {
    log::warning("animator: controller " + controllerName(controller_.get()) + " has no clip or state '" +
                 clipOrState + "' to replace");
    return false;
  }
  keepNormalizedTimeAcross([&] {
    if (isClipName)
      clipOverrides_[clipOrState] = std::move(clip);
    else
      stateOverrides_[clipOrState] = std::move(clip);
    // Must happen inside the change, because the position is worked out from the new clip's length
    // right afterwards.
    run_->resolved.valid = false;
  });
  return true;
}

void Animator::clearOverrides() {
  keepNormalizedTimeAcross([&] {
    clipOverrides_.clear();
    stateOverrides_.clear();
    run_->resolved.valid = false;
  });
}

// --- events --------------------------------------------------------------------------------

void Animator::onEvent(const std::string& eventName, std::function<void(const std::string&)> listener) {
  if (listener) run_->listeners[eventName].push_back(std::move(listener));
}

void Animator::clearEventListeners(const std::string& eventName) { run_->listeners.erase(eventName); }

// Calls the listeners registered for this name first, then the receivers on the object, which get
// every event and choose by name.
void Animator::dispatchEvent(const std::string& eventName) {
  if (auto it = run_->listeners.find(eventName); it != run_->listeners.end()) {
    auto listeners = it->second;  // a listener may add or clear listeners
    for (auto& l : listeners) l(eventName);
  }
  for (auto* receiver : gameObject().getComponents<AnimationEventReceiver>())
    receiver->onAnimationEvent(eventName, *this);
}

// Fires the events after `from` up to and including `to`, so consecutive calls neither repeat nor
// miss one at the border. Returns false when a listener switched states, in which case the cursor
// already belongs to the new state.
bool Animator::fireEvents(Playback& p, double from, double to) {
  const AnimationClip* resolved = clipAt(p.state);
  if (!resolved || resolved->events.empty() || to <= from) {
    p.eventCursor = std::max(p.eventCursor, to);
    return true;
  }
  // Listeners may swap clips: the one whose events are walked stays alive meanwhile.
  auto clip = sharedClipAt(p.state);
  const double len = clip->length();
  const auto generation = p.generation;
  long firstPass = 0, lastPass = 0;
  if (clip->loop) {
    firstPass = from <= 0.0 ? 0 : static_cast<long>(std::floor(from / len));
    lastPass = static_cast<long>(std::floor(to / len));
  }
  // Times in a looping clip keep growing, so each pass is checked. In a one-second clip with an
  // event at 0.25, going from 0.9 to 2.3 covers passes 0 to 2 and fires at 1.25 and 2.25.
  for (long pass = firstPass; pass <= lastPass; ++pass) {
    for (auto& e : clip->events) {
      const double at = static_cast<double>(pass) * len + static_cast<double>(e.time);
      if (at <= from || at > to) continue;
      // Moved before the call, since a listener that switches states sets a new cursor that must
      // not be overwritten.
      p.eventCursor = at;
      dispatchEvent(e.name);
      if (p.generation != generation) return false;  // a listener switched states
    }
  }
  p.eventCursor = to;
  return true;
}

// --- driving -------------------------------------------------------------------------------

void Animator::takeTransition(Playback& p, const AnimatorController& ctrl) {
  const float norm = normalizedOf(p);
  auto fires = [&](const AnimatorTransition& t) {
    // A `from` of -1 matches whatever state is current. Without this test such a transition could
    // restart its own target each time its conditions hold.
    if (t.from == -1 && t.to == p.state && !t.canTransitionToSelf) return false;
    if (!t.hasExitTime && t.conditions.empty()) {
      warnOnce("bare/" + ctrl.name + "/" + std::to_string(t.from) + ">" + std::to_string(t.to),
               "animator controller '" + ctrl.name +
                   "': a transition without conditions or exit time is never taken");
      return false;
    }
    // Compared with the total position, so in a looping clip an exit time of 0.75 is still met at
    // 1.2.
    if (t.hasExitTime && norm < t.exitTime) return false;
    // All conditions must hold, and one naming an unknown parameter blocks the transition. The
    // stored slot saves the lookup by name.
    for (auto& c : t.conditions) {
      const int i = c.parameterSlot >= 0 ? c.parameterSlot : ctrl.parameterIndex(c.parameter);
      if (i < 0) return false;
      const auto& param = ctrl.parameters()[static_cast<std::size_t>(i)];
      if (!c.holds(param.type, p.values[static_cast<std::size_t>(i)])) return false;
    }
    return true;
  };
  // Transitions from any state are tried before those of the current state; within each group the
  // first one in list order wins.
  const AnimatorTransition* chosen = nullptr;
  for (auto& t : ctrl.transitions())
    if (t.from == -1 && fires(t)) {
      chosen = &t;
      break;
    }
  if (!chosen)
    for (auto& t : ctrl.transitions())
      if (t.from == p.state && fires(t)) {
        chosen = &t;
        break;
      }
  if (!chosen) return;
  // Only the triggers tested by the chosen transition are used up. This comes before the hooks
  // run, so a trigger set again by a hook is kept.
  for (auto& c : chosen->conditions) {
    const int i = c.parameterSlot >= 0 ? c.parameterSlot : ctrl.parameterIndex(c.parameter);
    if (ctrl.parameters()[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger)
      p.values[static_cast<std::size_t>(i)].b = false;
  }
  enterState(p, chosen->to, 0.0f);
  deliverPendingHooks(p);
}

void Animator::takeTransitionIfAny(Playback& p, const AnimatorController& ctrl) {
  const Playback::Quiet& q = p.quiet;
  // Nothing that decides a transition has changed since the last look found none, so the search is
  // skipped.
  if (q.generation == p.generation && q.valuesRevision == p.valuesRevision &&
      q.transitions == ctrl.transitions().size())
    return;
  const auto generation = p.generation;
  takeTransition(p, ctrl);
  // The remaining lines would judge the state that was just left, and the new one has not been
  // looked at yet.
  if (p.generation != generation) return;
  // None was taken. Only an exit time makes the same look come out otherwise later.
  for (auto& t : ctrl.transitions())
    if ((t.from == -1 || t.from == p.state) && t.hasExitTime) return;
  // Remembered until a state change, a parameter write or an added transition makes one of the
  // three numbers differ.
  p.quiet = {p.generation, p.valuesRevision, ctrl.transitions().size()};
}

bool Animator::advanceQuietly(Playback& p, float seconds) {
  // Nothing to deliver, no events to fire, no hooks to call, and the last look at the
  // transitions found none that could be taken now: no other code runs during this
  // frame's advance, so it comes down to moving the time and showing its frame.
  if (p.enterPending || !p.exitPending.empty() || p.state < 0) return false;
  // advance() has already made sure that there is a controller.
  const AnimatorController& ctrl = *controller_;
  const Playback::Quiet& q = p.quiet;
  if (q.generation != p.generation || q.valuesRevision != p.valuesRevision ||
      q.transitions != ctrl.transitions().size())
    return false;
  const auto s = static_cast<std::size_t>(p.state);
  const ResolvedClips& table = resolvedClips();
  const AnimationClip* clip = table.clips[s].get();
  if ((clip && !clip->events.empty()) || !ctrl.states()[s].hooks.empty()) return false;
  const bool loop = clip && clip->loop;
  const double len = clip ? static_cast<double>(clip->length()) : 1.0;
  double to = p.time + static_cast<double>(std::max(seconds, 0.0f)) *
                           static_cast<double>(std::max(speed, 0.0f) * ctrl.states()[s].speed);
  if (!loop) to = std::min(to, len);
  p.time = to;
  // Kept in step although this clip has no events, so that a later full advance does not start
  // from an old position.
  p.eventCursor = std::max(p.eventCursor, to);
  showFrame(p, clip);
  return true;
}

// Moves the animator on by one frame: pending hooks first, then time and events, the picture, the
// update hooks, and transitions last. After each step that calls outside code it checks whether
// the state was changed, and if so shows the new state and leaves the rest for the next frame.
void Animator::advance(float seconds) {
  if (!controller_) return;
  Playback& p = playback();
  if (advanceQuietly(p, seconds)) return;
  auto ctrl = controller_;  // kept alive even if a hook swaps controllers
  deliverPendingHooks(p);
  if (p.state < 0 || controller_ != ctrl) {
    showFrame();
    return;
  }
  const int s = p.state;
  const auto generation = p.generation;
  const AnimationClip* clip = clipAt(s);
  const bool loop = clip && clip->loop;
  const double len = clip ? static_cast<double>(clip->length()) : 1.0;
  const double from = p.time;
  double to = from + static_cast<double>(std::max(seconds, 0.0f)) * static_cast<double>(effectiveSpeed(s));
  if (!loop) to = std::min(to, len);
  // Set before the events fire, so listeners that ask for the position get this frame's.
  p.time = to;
  // Starts from the cursor and not from the old time, because a newly entered state's cursor lies
  // just before its start and an event there would otherwise be missed.
  if (!fireEvents(p, std::max(p.eventCursor, kBeforeStart), to)) {
    showFrame();
    return;
  }
  showFrame();

  // `ctrl` keeps the hooks alive; they are walked by index, as a hook may add one.
  const auto& hooks = ctrl->states()[static_cast<std::size_t>(s)].hooks;
  if (!hooks.empty()) {
    const auto info = infoFor(p);
    for (std::size_t k = 0; k < hooks.size(); ++k) {
      std::shared_ptr<StateHook> hook = hooks[k];
      hook->onStateUpdate(*this, info);
      if (p.generation != generation) {  // the hook played another state or swapped the controller
        showFrame();
        return;
      }
    }
  }
  // A state entered here begins at its start time and first moves on in the next call.
  takeTransitionIfAny(p, *ctrl);
  showFrame();
}

SpriteRenderer* Animator::spriteRenderer() const {
  RendererCache& cache = run_->renderer;
  const std::uint64_t revision = GameObject::hierarchyRevision();
  // The lookup is repeated only when the hierarchy revision changes; a missing renderer is
  // remembered in the same way.
  if (cache.hierarchyRevision != revision) {
    cache.hierarchyRevision = revision;
    cache.renderer = gameObject().getComponent<SpriteRenderer>();
  }
  return cache.renderer;
}

void Animator::showFrame() {
  // Calls such as play() may come before awake(); they set the state, and awake() then shows it.
  if (!*awake_) return;
  Playback& p = playback();
  showFrame(p, clipAt(p.state));
}

void Animator::showFrame(Playback& p, const AnimationClip* clip) {
  if (!*awake_) return;
  if (!clip || clip->frames.empty()) return;
  SpriteRenderer* renderer = spriteRenderer();
  if (!renderer) return;
  // The same clip at the same time on the same state shows the same frame; unless somebody
  // else changed the picture since, there is nothing to do.
  Shown& shown = p.shown;
  if (shown.clip == clip && shown.time == p.time && shown.generation == p.generation &&
      shown.clipTableBuild == p.resolved.builds && shown.renderer == renderer &&
      shown.sprite == renderer->sprite.get())
    return;
  const auto& frame = clip->frames[clip->frameIndexAt(static_cast<float>(p.time))];
  // The comparison spares a shared-pointer assignment when the picture is already right.
  if (renderer->sprite != frame) renderer->sprite = frame;
  // Records what was written, so a picture changed by other code is noticed and replaced by the
  // clip's frame at the next call.
  shown = {clip, p.time, p.generation, p.resolved.builds, renderer, frame.get()};
}

void Animator::awake() {
  *awake_ = true;
  // Needs the flag set above, as showFrame() does nothing without it.
  showFrame();
}

void Animator::lateUpdate() { advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace engine
