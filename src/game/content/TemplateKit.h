// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The template kit: what every template file builds its templates from, so that a hero, a
// creature, a block and a menu brick are put together the same way.
//
//   maskOf({"Wall", "Block"})             a layer mask from the game's layer names
//   flatSquare(rgba, w, h, inset)         the flat stand-in picture drawn where art is missing
//   framesOf(prefix)                      the registered pictures prefix/0, prefix/1, ...
//   frames(prefix, rgba, count)           the same, or `count` stand-ins when there is no art
//   registerClip(path, name, frames, rate, loop)
//   registerController(path, controller)  and controller(path) to look one up again
//   addChild(parent, name, local)         a child object on its parent's layer
//   addWorldCanvas / addLabel             text that floats in the world (scores, signs, menus)
//   ActorDef + createActor(def)           the "body + box + sprite + animator" template
//   GameObject, Sprite, AnimationClip, AnimatorController, Vec2, Frames: the names they use
//
// An actor is described first and created in one call, then given its own behaviour:
//
//   kit::ActorDef def;
//   def.path = "Enemy/Bear";
//   def.name = "Bear";
//   def.tag = "Enemy";
//   def.layer = layerIndex("Enemy");
//   def.body = engine::BodyType::Kinematic;
//   def.box = {0.8f, 0.8f};
//   def.controller = "Controllers/Enemies/Bear";
//   engine::GameObject& bear = kit::createActor(def);
//   bear.addComponent<Enemy>().speed = 2.0f;
//
// Clips and controllers must be registered before the actors that use them are created:
// createActor looks its controller up once, when it builds the template.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/physics/Body.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
struct AnimationClip;
class AnimatorController;
class GameObject;
class Label;
struct Sprite;
}  // namespace engine

namespace game::kit {

// The engine names every template file works with: a file says `using namespace kit;`.
using engine::AnimationClip;
using engine::AnimatorController;
using engine::GameObject;
using engine::Sprite;
using engine::Vec2;

using Frames = std::vector<std::shared_ptr<const engine::Sprite>>;

/// The mask of the named game layers; names no layer has are left out.
std::uint32_t maskOf(std::initializer_list<std::string_view> layerNames);

/// A `width` x `height` picture of one colour, with a transparent border `inset` pixels
/// wide (so a small figure reads as standing on the floor). Its name is "flat", which is
/// how isStandIn() tells drawn art from a stand-in.
std::shared_ptr<const engine::Sprite> flatSquare(std::uint32_t rgba, int width = 16, int height = 16,
                                                 int inset = 0);
bool isStandIn(const std::shared_ptr<const engine::Sprite>& picture);

/// The registered pictures prefix/0, prefix/1, ... up to the first missing one; may be empty.
Frames framesOf(const std::string& prefix);
/// framesOf(prefix), or, without art, `count` copies of `standIn`, so that the clip lasts
/// as long as the drawn one would.
Frames frames(const std::string& prefix, const std::shared_ptr<const engine::Sprite>& standIn, int count);
/// The same with a full-cell flat square of `rgba` as the stand-in.
Frames frames(const std::string& prefix, std::uint32_t rgba, int count);

/// Registers a clip at `path` and returns it.
std::shared_ptr<const engine::AnimationClip> registerClip(const std::string& path, const std::string& name,
                                                          Frames pictures, float rate, bool loop);
void registerController(const std::string& path, std::shared_ptr<const engine::AnimatorController> c);
/// The controller registered at `path`, or nullptr.
std::shared_ptr<const engine::AnimatorController> controller(const std::string& path);

/// A new child of `parent`, on the parent's layer, at `local` in the parent's space.
engine::GameObject& addChild(engine::GameObject& parent, const std::string& name, engine::Vec2 local = {});

/// A world-space canvas child, `size` canvas units large at 100 canvas units per cell.
engine::GameObject& addWorldCanvas(engine::GameObject& parent, const std::string& name, engine::Vec2 size,
                                   engine::SortingLayer sorting, int sortingOrder = 0);
/// A bold label filling `canvas`, shifted by `offset` canvas units.
engine::Label& addLabel(engine::GameObject& canvas, const std::string& name, float fontSize,
                        engine::Vec2 offset = {});

/// What createActor builds. Components are added in this order: body, box, sprite,
/// animator; the caller adds the behaviour after them.
struct ActorDef {
  std::string path;  ///< resource path of the template
  std::string name;  ///< object name of every copy
  std::string tag;   ///< empty keeps the default tag
  int layer = 0;
  /// Without a body the box is static: it is found by queries and touched by moving bodies.
  std::optional<engine::BodyType> body;
  engine::Vec2 box{1.0f, 1.0f};
  engine::Vec2 boxOffset{};
  bool trigger = true;
  /// Without a controller the actor draws nothing: no sprite renderer, no animator.
  std::string controller;
  engine::SortingLayer sorting = engine::SortingLayer::Objects;
  int sortingOrder = 0;
};

/// Creates (or replaces) the template `def.path` and returns it for its behaviour.
engine::GameObject& createActor(const ActorDef& def);

}  // namespace game::kit
