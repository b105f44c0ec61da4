// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

// Builds the graph of parameters, states and transitions that an Animator plays. Names are turned
// into list indices while building, so states must be added before the transitions that join them,
// and parameters before the conditions that test them. A name that is empty, repeated or unknown
// throws std::invalid_argument before the matching list is changed. The transition builders reach
// back to their controller through owner_ and return the transition itself, so calls can be
// chained.
AnimatorController::AnimatorController(std::string controllerName) : name(std::move(controllerName)) {}

AnimatorParameter& AnimatorController::addParameter(const std::string& parameter, AnimatorParameterType type,
                                                    AnimatorParameterValue value) {
  if (parameter.empty())
    throw std::invalid_argument("animator controller '" + name + "': parameter without a name");
  // The look-up ignores the type, so a bool and a trigger cannot share a name either.
  if (findParameter(parameter))
    throw std::invalid_argument("animator controller '" + name + "': parameter '" + parameter +
                                "' declared twice");
  parameters_.push_back(AnimatorParameter{parameter, type, value});
  return parameters_.back();
}

AnimatorParameter& AnimatorController::addBool(const std::string& parameter, bool defaultValue) {
  AnimatorParameterValue v;
  // Only the member that belongs to the declared type is written; the others keep their initial
  // values.
  v.b = defaultValue;
  return addParameter(parameter, AnimatorParameterType::Bool, v);
}

AnimatorParameter& AnimatorController::addInt(const std::string& parameter, int defaultValue) {
  AnimatorParameterValue v;
  v.i = defaultValue;
  return addParameter(parameter, AnimatorParameterType::Int, v);
}

AnimatorParameter& AnimatorController::addFloat(const std::string& parameter, float defaultValue) {
  AnimatorParameterValue v;
  v.f = defaultValue;
  return addParameter(parameter, AnimatorParameterType::Float, v);
}

AnimatorParameter& AnimatorController::addTrigger(const std::string& parameter) {
  return addParameter(parameter, AnimatorParameterType::Trigger, {});
}

AnimatorState& AnimatorController::addState(const std::string& stateName,
                                            std::shared_ptr<const AnimationClip> clip, float speed) {
  if (stateName.empty())
    throw std::invalid_argument("animator controller '" + name + "': state without a name");
  if (stateIndex(stateName) >= 0)
    throw std::invalid_argument("animator controller '" + name + "': state '" + stateName + "' added twice");
  // Written as a negated comparison so that NaN is refused along with negative speeds; 0 is
  // accepted.
  if (!(speed >= 0.0f))
    throw std::invalid_argument("animator controller '" + name + "': state '" + stateName +
                                "' needs a speed >= 0");
  states_.push_back(AnimatorState{stateName, std::move(clip), speed, {}});
  // The first state added becomes the default, so setDefaultState is needed only to pick another
  // one. A negative index means that no state has been chosen yet.
  if (defaultState_ < 0) defaultState_ = 0;
  return states_.back();
}

// Turns the -1 of stateIndex into an exception, so callers can store the result without checking
// it.
int AnimatorController::requireState(const std::string& stateName) const {
  int i = stateIndex(stateName);
  if (i < 0) throw std::invalid_argument("animator controller '" + name + "': no state '" + stateName + "'");
  return i;
}

AnimatorTransition& AnimatorController::addTransition(const std::string& fromState,
                                                      const std::string& toState) {
  AnimatorTransition t;
  // Both names are resolved before the push, so an unknown one leaves the transition list as it
  // was.
  t.from = requireState(fromState);
  t.to = requireState(toState);
  // Lets add() find the controller's parameters when conditions are chained on later.
  t.owner_ = this;
  transitions_.push_back(std::move(t));
  return transitions_.back();
}

AnimatorTransition& AnimatorController::addAnyStateTransition(const std::string& toState) {
  AnimatorTransition t;
  // -1 is no valid state index and marks a transition that has no single source state.
  t.from = -1;
  t.to = requireState(toState);
  t.owner_ = this;
  transitions_.push_back(std::move(t));
  return transitions_.back();
}

void AnimatorController::setDefaultState(const std::string& stateName) {
  defaultState_ = requireState(stateName);
}

int AnimatorController::stateIndex(std::string_view stateName) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::parameterIndex(std::string_view parameter) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == parameter) return static_cast<int>(i);
  return -1;
}

const AnimatorParameter* AnimatorController::findParameter(std::string_view parameter) const {
  int i = parameterIndex(parameter);
  return i < 0 ? nullptr : &parameters_[static_cast<std::size_t>(i)];
}

std::vector<std::shared_ptr<const AnimationClip>> AnimatorController::clips() const {
  std::vector<std::shared_ptr<const AnimationClip>> out;
  // Clips are compared by pointer, not by content, and states without a clip are skipped. States
  // playing idle, run, idle give the list idle, run.
  for (auto& s : states_)
    if (s.clip && std::find(out.begin(), out.end(), s.clip) == out.end()) out.push_back(s.clip);
  return out;
}

// --- transition builders -------------------------------------------------------------

AnimatorTransition& AnimatorTransition::add(const std::string& parameter, AnimatorConditionMode mode,
                                            float threshold) {
  const std::string where =
      owner_ ? "animator controller '" + owner_->name + "'" : std::string("animator transition");
  // A transition without an owner has no parameters to search, so it ends in the exception below
  // and owner_ is never null further down.
  const AnimatorParameter* p = owner_ ? owner_->findParameter(parameter) : nullptr;
  if (!p)
    throw std::invalid_argument(where + ": no parameter '" + parameter + "' (declare parameters first)");
  // Refuses a mismatch while building, such as whenEquals on a float parameter.
  if (!AnimatorCondition::modeFits(mode, p->type))
    throw std::invalid_argument(where + ": this test does not fit the " + toString(p->type) + " parameter '" +
                                parameter + "'");
  // Stores the parameter's position beside its name. With parameters speed, jump declared in that
  // order, a test of jump gets slot 1.
  conditions.push_back(AnimatorCondition{parameter, mode, threshold, owner_->parameterIndex(parameter)});
  return *this;
}

AnimatorTransition& AnimatorTransition::whenTrue(const std::string& p) {
  // This mode compares with no threshold, so 0 is just a filler.
  return add(p, AnimatorConditionMode::If, 0);
}
AnimatorTransition& AnimatorTransition::whenFalse(const std::string& p) {
  return add(p, AnimatorConditionMode::IfNot, 0);
}
AnimatorTransition& AnimatorTransition::whenEquals(const std::string& p, int value) {
  return add(p, AnimatorConditionMode::Equals, static_cast<float>(value));
}
AnimatorTransition& AnimatorTransition::whenNotEqual(const std::string& p, int value) {
  return add(p, AnimatorConditionMode::NotEqual, static_cast<float>(value));
}
AnimatorTransition& AnimatorTransition::whenGreater(const std::string& p, float threshold) {
  return add(p, AnimatorConditionMode::Greater, threshold);
}
AnimatorTransition& AnimatorTransition::whenLess(const std::string& p, float threshold) {
  return add(p, AnimatorConditionMode::Less, threshold);
}
AnimatorTransition& AnimatorTransition::withExitTime(float normalizedExitTime) {
  // The negated test also refuses NaN. Values above 1 pass: 1.5 means halfway through the second
  // pass of the state.
  if (!(normalizedExitTime >= 0.0f))
    throw std::invalid_argument("animator transition: exit time must be >= 0");
  // A separate flag is needed because 0 is itself a valid exit time and cannot stand for none.
  hasExitTime = true;
  exitTime = normalizedExitTime;
  return *this;
}
AnimatorTransition& AnimatorTransition::allowTransitionToSelf(bool allow) {
  canTransitionToSelf = allow;
  return *this;
}

}  // namespace engine
