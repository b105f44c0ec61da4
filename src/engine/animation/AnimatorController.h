// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The state machine an animator runs: parameters with defaults, states, transitions
// and the default state. One controller is shared by every copy of a template
// (Resources::registerAsset<AnimatorController>); each Animator keeps its own
// parameter values and current state.
//
//   auto c = std::make_shared<AnimatorController>("Door");
//   c->addBool("isOpen");
//   c->addState("Closed", closedClip);
//   c->addState("Opening", openingClip).addHook(endHook);
//   c->addTransition("Closed", "Opening").whenTrue("isOpen");
//
// Build a controller completely before animators use it; the builders throw
// std::invalid_argument for unknown names, duplicates and mismatched tests.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorTransition.h"

namespace engine {

class AnimatorController {
 public:
  explicit AnimatorController(std::string controllerName = {});
  AnimatorController(const AnimatorController&) = delete;
  AnimatorController& operator=(const AnimatorController&) = delete;

  std::string name;

  AnimatorParameter& addBool(const std::string& parameter, bool defaultValue = false);
  AnimatorParameter& addInt(const std::string& parameter, int defaultValue = 0);
  AnimatorParameter& addFloat(const std::string& parameter, float defaultValue = 0.0f);
  AnimatorParameter& addTrigger(const std::string& parameter);

  /// Adds a state; the first state added is the default state until setDefaultState.
  AnimatorState& addState(const std::string& stateName, std::shared_ptr<const AnimationClip> clip = nullptr,
                          float speed = 1.0f);
  /// A transition between two existing states.
  AnimatorTransition& addTransition(const std::string& fromState, const std::string& toState);
  /// A transition from whatever state plays; these are tested before the current state's own.
  AnimatorTransition& addAnyStateTransition(const std::string& toState);
  void setDefaultState(const std::string& stateName);

  const std::deque<AnimatorParameter>& parameters() const { return parameters_; }
  const std::deque<AnimatorState>& states() const { return states_; }
  /// Transitions in the order they were added (any-state ones have from == -1).
  const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
  int defaultState() const { return defaultState_; }

  /// Index of a state or parameter by name, -1 when there is none.
  int stateIndex(std::string_view stateName) const;
  int parameterIndex(std::string_view parameter) const;
  const AnimatorParameter* findParameter(std::string_view parameter) const;
  /// Every distinct clip the states play, in state order (what a skin swap replaces).
  std::vector<std::shared_ptr<const AnimationClip>> clips() const;

 private:
  AnimatorParameter& addParameter(const std::string& parameter, AnimatorParameterType type,
                                  AnimatorParameterValue value);
  int requireState(const std::string& stateName) const;

  std::deque<AnimatorParameter> parameters_;
  std::deque<AnimatorState> states_;
  std::deque<AnimatorTransition> transitions_;
  int defaultState_ = -1;
};

}  // namespace engine
