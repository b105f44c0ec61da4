// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/persistence/ControlBindingsReader.h"

#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/Key.h"

namespace game {

namespace {

using engine::store::FieldReader;
using engine::store::OrderedJson;

/// A whole number in [min, max], or nothing.
std::optional<std::int32_t> wholeIn(const OrderedJson& value, std::int32_t min, std::int32_t max) {
  if (!value.is_number()) return std::nullopt;
  const double v = value.get<double>();
  // The range is tested on the double, before the cast, because casting an out-of-range double to
  // an int is undefined. NaN and infinity go first. A stored 3.0 counts as 3, while 2.5 differs
  // from its floor and is refused.
  if (!std::isfinite(v) || v != std::floor(v) || v < min || v > max) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

/// Calls `read(action, name, value)` for each action member of `json` (a set of `what`).
template <class Read>
void forEachAction(const OrderedJson& json, const std::string& where, const char* what, FieldReader& notes,
                   Read read) {
  if (!json.is_object()) {
    notes.note(where + ": " + FieldReader::quote(json) + " is not a set of " + what + "; defaults used");
    return;
  }
  for (int a = 0; a < kControlActionCount; ++a) {
    const auto action = static_cast<ControlAction>(a);
    std::string name = actionName(action);
    // Expects a name that starts with a capital A to Z, since the arithmetic only shifts that
    // range: 'F' becomes 'f'. Stored members are spelled with the small letter.
    name[0] = static_cast<char>(name[0] - 'A' + 'a');
    // The walk goes over the known actions, not over the members, so a missing action passes
    // without a note and an unknown member is ignored.
    if (const auto it = json.find(name); it != json.end()) read(action, where + "." + name, *it);
  }
}

void readKeys(const OrderedJson& json, const std::string& where, PlaceKeys& keys, FieldReader& notes) {
  forEachAction(json, where, "keys", notes,
                [&](ControlAction action, const std::string& at, const OrderedJson& v) {
                  // A reference, so accepted keys land directly in `keys` and whatever is refused
                  // leaves the default already there.
                  PlaceKeys::Slots& slots = keys.of(action);
                  if (!v.is_array()) {
                    notes.note(at + ": " + FieldReader::quote(v) + " is not a list of keys; default used");
                    return;
                  }
                  // Stops at the shorter of the two. A list with one key changes slot 0 and leaves
                  // the later slots at their defaults; surplus entries are dropped without a note.
                  for (std::size_t s = 0; s < slots.size() && s < v.size(); ++s) {
                    if (const auto key = wholeIn(v[s], 0, engine::kKeyCount - 1))
                      slots[s] = *key;
                    else
                      notes.note(at + "[" + std::to_string(s) + "]: " + FieldReader::quote(v[s]) +
                                 " is no key; default used");
                  }
                });
}

void readButtons(const OrderedJson& json, const std::string& where, PadButtons& buttons, FieldReader& notes) {
  forEachAction(json, where, "buttons", notes,
                [&](ControlAction action, const std::string& at, const OrderedJson& v) {
                  // The range starts at kNoButton, so an action stored without a button is taken
                  // as a valid choice and not replaced by its default.
                  if (const auto button = wholeIn(v, kNoButton, engine::kPadButtonCount - 1))
                    buttons.of(action) = *button;
                  else
                    notes.note(at + ": " + FieldReader::quote(v) + " is no pad button; default used");
                });
}

/// The list member `name` of `json`, read item by item into `into`.
template <class T, std::size_t N, class Read>
void readList(const OrderedJson& json, const char* name, std::array<T, N>& into, FieldReader& notes,
              Read read) {
  const auto it = json.find(name);
  if (it == json.end()) return;
  const std::string where = std::string("bindings.") + name;
  if (!it->is_array()) {
    notes.note(where + ": " + FieldReader::quote(*it) + " is not a list; defaults used");
    return;
  }
  // Item i goes to element i, and its notes carry a path such as "bindings.battle[1]". Elements
  // past the end of a short list keep their defaults, and items past N are ignored.
  for (std::size_t i = 0; i < N && i < it->size(); ++i)
    read((*it)[i], where + "[" + std::to_string(i) + "]", into[i], notes);
}

}  // namespace

// `bindings` must hold the defaults on entry: the readers below overwrite just what they accept
// and never reset anything.
void readControlBindings(const OrderedJson& member, ControlBindings& bindings, FieldReader& notes) {
  if (!member.is_object()) {
    notes.note("bindings: " + FieldReader::quote(member) + " is not a set of bindings; defaults used");
    return;
  }
  if (const auto hero = member.find("hero"); hero != member.end())
    readKeys(*hero, "bindings.hero", bindings.hero, notes);
  // readKeys and readButtons share the parameter order (item, path, target, notes) that readList
  // calls with, so either can be handed over as its reader.
  readList(member, "battle", bindings.battle, notes, readKeys);
  readList(member, "pads", bindings.pads, notes, readButtons);
}

}  // namespace game
