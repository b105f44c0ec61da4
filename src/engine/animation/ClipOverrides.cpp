// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/animation/ClipOverrides.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

// Holds the clip replacements laid over one base controller, keyed by the original clip's name.
// setFromResource loads a clip and passes it to set, which checks it against the base, stores it
// and raises the revision; find only looks up.
ClipOverrides::ClipOverrides(std::shared_ptr<const AnimatorController> baseController,
                             std::string overrideName)
    : name(std::move(overrideName)), base_(std::move(baseController)) {
  // Tests the member because baseController has already been moved from.
  if (!base_) throw std::invalid_argument("animator override '" + name + "': needs a base controller");
}

void ClipOverrides::set(const std::string& originalClipName, std::shared_ptr<const AnimationClip> clip) {
  if (!clip)
    throw std::invalid_argument("animator override '" + name + "': null clip for '" + originalClipName + "'");
  bool known = false;
  // Dereferences each entry, so it relies on clips() returning no null pointers.
  for (auto& c : base_->clips()) known = known || c->name == originalClipName;
  if (!known)
    throw std::invalid_argument("animator override '" + name + "': controller '" + base_->name +
                                "' plays no clip '" + originalClipName + "'");
  overrides_[originalClipName] = std::move(clip);
  // Goes up even when the same clip is set again.
  ++revision_;
}

bool ClipOverrides::setFromResource(const std::string& originalClipName, const std::string& resourcePath) {
  auto clip = AnimationClip::load(resourcePath);
  if (!clip) {
    log::warning("animator override '" + name + "': no animation clip at resource path '" + resourcePath +
                 "'; keeping '" + originalClipName + "'");
    // Returns before set(), so overrides and revision stay unchanged.
    return false;
  }
  set(originalClipName, std::move(clip));
  return true;
}

std::shared_ptr<const AnimationClip> ClipOverrides::find(const std::string& originalClipName) const {
  auto it = overrides_.find(originalClipName);
  return it == overrides_.end() ? nullptr : it->second;
}

}  // namespace engine
