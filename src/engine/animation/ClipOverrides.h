// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A shared set of clip replacements over a base controller: one per skin or block look,
// registered once (Resources::registerAsset<ClipOverrides>) and handed to
// every animator that wears that look. Replacements are keyed by the original clip's name.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/animation/AnimatorController.h"

namespace engine {

class ClipOverrides {
 public:
  explicit ClipOverrides(std::shared_ptr<const AnimatorController> baseController,
                         std::string overrideName = {});

  std::string name;

  const std::shared_ptr<const AnimatorController>& base() const { return base_; }
  /// Replaces the base's clip called `originalClipName`. Throws std::invalid_argument when
  /// the base plays no clip of that name or `clip` is null.
  void set(const std::string& originalClipName, std::shared_ptr<const AnimationClip> clip);
  /// Same, with the clip loaded from Resources by path ("Players/RED/Run"). Returns false
  /// (and logs why) when no clip is stored there; the original then stays in place.
  bool setFromResource(const std::string& originalClipName, const std::string& resourcePath);
  /// The replacement for `originalClipName`, or nullptr.
  std::shared_ptr<const AnimationClip> find(const std::string& originalClipName) const;
  const std::map<std::string, std::shared_ptr<const AnimationClip>>& overrides() const { return overrides_; }
  /// Counts the changes made by set(), so animators know when their resolved clips are stale.
  std::uint64_t revision() const { return revision_; }

 private:
  std::shared_ptr<const AnimatorController> base_;
  std::map<std::string, std::shared_ptr<const AnimationClip>> overrides_;
  std::uint64_t revision_ = 0;
};

}  // namespace engine
