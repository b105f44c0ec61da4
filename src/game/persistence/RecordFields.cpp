// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/persistence/RecordFields.h"

#include "game/persistence/ControlBindingsReader.h"
#include "game/persistence/DataStore.h"

namespace game::record {

void Stepped::read(FieldReader& r, const OrderedJson&, const char* key, std::int32_t& field) const {
  if (!r.integer(key, field, 0, max)) return;
  if (field % step == 0) return;
  // Adding half a step before the whole division rounds to the nearest step, with a tie going up:
  // for step 10, 44 gives 40 and 45 gives 50. The result stays within `max` as long as `max` is
  // itself a multiple of `step`.
  const std::int32_t stepped = (field + step / 2) / step * step;
  r.note(std::string(key) + ": " + std::to_string(field) + " is between the steps of " +
         std::to_string(step) + "; " + std::to_string(stepped) + " used");
  field = stepped;
}

void CampaignLevel::read(FieldReader& r, const OrderedJson&, const char* key, std::string& field) const {
  r.text(key, field);
  // A campaign record must name a level that exists, or "Campaign" would lead nowhere.
  if (DataStore::buildIndexOf(field) >= 0) return;
  r.note(std::string(key) + ": " + FieldReader::quote(field) + " is no campaign level; \"" + first +
         "\" used");
  field = first;
}

void Bindings::read(FieldReader& r, const OrderedJson& object, const char* key,
                    ControlBindings& field) const {
  // An absent member leaves the bindings as they are, without a note.
  if (const auto member = object.find(key); member != object.end()) readControlBindings(*member, field, r);
}

}  // namespace game::record
