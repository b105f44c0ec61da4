// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays an AnimatorController on one object: keeps this object's parameter values,
// current state and time, follows transitions, runs state hooks and clip events, and
// shows the current frame in the object's SpriteRenderer.
//
// The controller and the clip overrides are configured values: copies of a template
// share the controller and get its overrides. Parameter values, the current state and
// event listeners belong to one live object; a copy starts at the default state with
// the controller's default values.
//
// The animator advances in lateUpdate(), after every component's update() and the
// frame's sequences, so a parameter set anywhere during the frame is seen the same frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/ClipOverrides.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace engine {

class SpriteRenderer;
struct Sprite;

class Animator : public ComponentOf<Animator> {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  /// Multiplies every state's speed; 0 holds the animation, negative values count as 0.
  float speed = 1.0f;
  /// Advance with the unscaled frame time (menus and pop-ups that play while the game is paused).
  bool unscaledTime = false;

  // --- controller ----------------------------------------------------------------------

  /// Uses `controller` from now on: parameters go back to their defaults and the default
  /// state starts. A shared override controller whose base differs is dropped.
  void setController(std::shared_ptr<const AnimatorController> controller);
  /// Loads the controller stored in Resources at `resourcePath`; false (logged) when none.
  bool setController(const std::string& resourcePath);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  /// Plays `overrides`' base controller with its clips swapped in (see setController).
  void setOverrideController(std::shared_ptr<const ClipOverrides> overrides);
  const std::shared_ptr<const ClipOverrides>& overrideController() const { return overrideController_; }

  // --- parameters ----------------------------------------------------------------------
  // An unknown name or a parameter of another type is logged once and ignored; getters
  // then return false / 0.

  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  /// Sets a trigger; it stays set until a transition that tests it is taken, or resetTrigger.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  /// Whether a trigger is set (getBool also works).
  bool isTriggerSet(std::string_view name) const { return getBool(name); }
  bool hasParameter(std::string_view name) const;

  // --- states --------------------------------------------------------------------------

  /// Switches to `stateName` at once and restarts it at `normalizedTime` (0 = the start)
  /// even when it is already playing. Exit and enter hooks run in the next update.
  /// Returns false (logged) for an unknown state; nothing changes then.
  bool play(std::string_view stateName, float normalizedTime = 0.0f);
  /// Name of the current state; empty without a controller.
  const std::string& currentStateName() const;
  bool isInState(std::string_view stateName) const;
  /// Passes of the current state played so far (see AnimatorStateInfo::normalizedTime):
  /// a once clip reaches exactly 1 at its end and stays there.
  float normalizedTime() const;
  AnimatorStateInfo currentStateInfo() const;

  // --- clips and overrides ---------------------------------------------------------------

  /// The controller's own clips, each once, in state order: what a skin or look replaces.
  std::vector<std::shared_ptr<const AnimationClip>> clips() const;
  /// The clip the current state plays, overrides included; nullptr without one.
  std::shared_ptr<const AnimationClip> currentClip() const;
  /// The clip `stateName` would play, overrides included.
  std::shared_ptr<const AnimationClip> clipForState(std::string_view stateName) const;
  /// Replaces, for this animator, the clip named `clipOrState` wherever the controller
  /// plays it, or else the clip of the state of that name, with the clip stored in
  /// Resources at `resourcePath`. A state playing it keeps its normalised time. Returns
  /// false (logged) when no clip is stored there or nothing matches; the old clip stays.
  bool overrideClip(const std::string& clipOrState, const std::string& resourcePath);
  /// Same with a clip at hand.
  bool overrideClip(const std::string& clipOrState, std::shared_ptr<const AnimationClip> clip);
  /// Drops this animator's own overrides (a shared override controller stays).
  void clearOverrides();

  // --- events --------------------------------------------------------------------------

  /// Calls `listener` whenever a clip event called `eventName` passes, on this animator
  /// only. Listeners are not copied into clones. Components of the object that implement
  /// AnimationEventReceiver get every event as well.
  void onEvent(const std::string& eventName, std::function<void(const std::string& eventName)> listener);
  void clearEventListeners(const std::string& eventName);

  // --- driving ---------------------------------------------------------------------------

  /// Moves the animation on by `seconds` of clip time before speeds: delivers pending
  /// hooks, fires events, shows the frame, runs onStateUpdate, then takes at most one
  /// transition. lateUpdate() calls it with the frame time.
  void advance(float seconds);

  void awake() override;
  void lateUpdate() override;

 private:
  struct PendingExit {
    AnimatorStateInfo info;
    std::vector<std::shared_ptr<StateHook>> hooks;
  };
  /// The clip each state plays with the overrides applied, so a frame resolves no
  /// names; rebuilt when the controller, an override or the shared overrides change.
  struct ResolvedClips {
    bool valid = false;
    const AnimatorController* controller = nullptr;
    std::size_t states = 0;
    const ClipOverrides* overrides = nullptr;
    std::uint64_t overridesRevision = 0;
    std::uint64_t builds = 0;
    std::vector<std::shared_ptr<const AnimationClip>> clips;
  };
  /// What showFrame last put on the renderer, so a frame that shows the same picture again
  /// does no look-ups.
  struct Shown {
    const AnimationClip* clip = nullptr;
    double time = -1.0;
    std::uint64_t generation = 0;
    std::uint64_t clipTableBuild = 0;
    const SpriteRenderer* renderer = nullptr;
    const Sprite* sprite = nullptr;
  };
  /// The object's sprite renderer, looked up again only after components came or went.
  struct RendererCache {
    std::uint64_t hierarchyRevision = ~0ull;
    SpriteRenderer* renderer = nullptr;
  };
  struct Playback {
    bool ready = false;
    const AnimatorController* builtFor = nullptr;
    std::vector<AnimatorParameterValue> values;  // parallel to the controller's parameters
    int state = -1;
    double time = 0.0;          // seconds into the current state, after speeds
    double eventCursor = 0.0;   // clip time up to which events have fired
    bool enterPending = false;  // enter hooks of `state` not delivered yet
    std::vector<PendingExit> exitPending;
    std::uint64_t generation = 0;      // bumped on every state change
    std::uint64_t valuesRevision = 0;  // bumped on every parameter write
    /// When a look at the transitions found none to take, and none of them waits for an
    /// exit time: until the state or a parameter changes the next look finds none either.
    struct Quiet {
      std::uint64_t generation = ~0ull;
      std::uint64_t valuesRevision = ~0ull;
      std::size_t transitions = 0;
    } quiet;
    std::map<std::string, std::vector<std::function<void(const std::string&)>>, std::less<>> listeners;
    ResolvedClips resolved;
    Shown shown;
    RendererCache renderer;
  };

  Playback& playback() const;
  void restart(Playback& p) const;
  AnimatorParameterValue* value(std::string_view name, AnimatorParameterType type, bool forWrite) const;
  std::shared_ptr<const AnimationClip> clipOf(int stateIndex) const;
  /// clipOf without the shared pointer, from the resolved table. Valid until an override
  /// or the controller changes: hold clipOf's result across calls into other code.
  const AnimationClip* clipAt(int stateIndex) const;
  /// clipOf from the resolved table: a shared copy without name look-ups.
  std::shared_ptr<const AnimationClip> sharedClipAt(int stateIndex) const;
  const ResolvedClips& resolvedClips() const;
  SpriteRenderer* spriteRenderer() const;
  double lengthOf(int stateIndex) const;
  float normalizedOf(const Playback& p) const;
  float effectiveSpeed(int stateIndex) const;
  AnimatorStateInfo infoFor(const Playback& p) const;
  void enterState(Playback& p, int stateIndex, float normalizedStart);
  void deliverPendingHooks(Playback& p);
  void dispatchEvent(const std::string& eventName);
  bool fireEvents(Playback& p, double from, double to);
  void takeTransition(Playback& p, const AnimatorController& ctrl);
  /// takeTransition unless the last look found nothing and nothing it reads has changed.
  void takeTransitionIfAny(Playback& p, const AnimatorController& ctrl);
  void keepNormalizedTimeAcross(const std::function<void()>& change);
  void showFrame();
  /// showFrame with the state's clip already resolved.
  void showFrame(Playback& p, const AnimationClip* clip);
  /// The frame's advance when no other code can run in it; false when it cannot be
  /// taken so (nothing was done).
  bool advanceQuietly(Playback& p, float seconds);

  std::shared_ptr<const AnimatorController> controller_;
  std::shared_ptr<const ClipOverrides> overrideController_;
  std::map<std::string, std::shared_ptr<const AnimationClip>> clipOverrides_;   // by original clip name
  std::map<std::string, std::shared_ptr<const AnimationClip>> stateOverrides_;  // by state name
  mutable Runtime<Playback> run_;
  Runtime<bool> awake_;  // frames are shown only on live objects
};

}  // namespace engine
