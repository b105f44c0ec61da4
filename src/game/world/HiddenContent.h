#pragma once
// What a breakable block hides (a power-up, the portal) comes out where the block stands,
// once, however many times its breaking is reported.
namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

/// Creates a copy of `content` at `block`'s position and rotation unless `created` says it
/// was made already (then sets it). Nothing without content or outside a scene. Returns
/// the created object, or nullptr.
engine::GameObject* revealHiddenContent(const engine::Component& block, const engine::GameObject* content,
                                        bool& created);

}  // namespace game
