// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/tilemap/Tilemap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"

namespace engine {
namespace {
// Keeps a sparse map of occupied cells and what is derived from it in step. setTile() carries
// every tile change: it edits cells_, grows the cached bounds or marks them stale, drops or
// creates the cell's object, and ends in changed(), which raises the version and tells listeners.
// Bounds and scan order are caches that cellBounds() and cells() rebuild on demand. Objects and
// start-up wait until awake() sets live_ and catches up on cells filled earlier.
bool scanBefore(const Vec3i& a, const Vec3i& b) {
  if (a.z != b.z) return a.z < b.z;
  if (a.y != b.y) return a.y < b.y;
  return a.x < b.x;
}
}  // namespace

void Tilemap::setTile(Vec3i cell, std::shared_ptr<Tile> tile, TileFlags flags) {
  auto it = cells_.find(cell);
  if (!tile) {
    if (it == cells_.end()) return;
    cells_.erase(it);
    dropInstance(cell);
    // Only a cell on the edge of the box can shrink it; recompute lazily.
    if (!boundsDirty_ &&
        (cell.x == bounds_.xMin() || cell.x == bounds_.xMax() - 1 || cell.y == bounds_.yMin() ||
         cell.y == bounds_.yMax() - 1 || cell.z == bounds_.zMin() || cell.z == bounds_.zMax() - 1))
      boundsDirty_ = true;
    orderDirty_ = true;
    changed(cell);
    return;
  }
  if (it == cells_.end()) {
    cells_.emplace(cell, Cell{std::move(tile), flags});
    if (!boundsDirty_) extendBounds(cell);
    orderDirty_ = true;
  } else {
    // The old tile's object must go before placeInScene() stores a new one under the same cell.
    // The set of occupied cells stays the same, so neither bounds nor order needs marking.
    dropInstance(cell);
    it->second = Cell{std::move(tile), flags};
  }
  if (*live_) placeInScene(cell);
  changed(cell);
}

void Tilemap::clearAllTiles() {
  // cells() returns a copy, so erasing from cells_ does not disturb the walk; every removal
  // notifies the listeners separately.
  for (const auto& cell : cells()) removeTile(cell);
}

TileFlags Tilemap::getFlags(Vec3i cell) const {
  auto it = cells_.find(cell);
  return it == cells_.end() ? TileFlags{} : it->second.flags;
}

void Tilemap::setFlags(Vec3i cell, TileFlags flags) {
  auto it = cells_.find(cell);
  // Equal flags leave the version alone, so renderers and listeners do no work for them.
  if (it == cells_.end() || it->second.flags == flags) return;
  it->second.flags = flags;
  changed(cell);
}

TileData Tilemap::getTileData(Vec3i cell) const {
  const Cell* contents = cellAt(cell);
  return contents ? tileData(cell, *contents) : TileData{};
}

const Tilemap::Cell* Tilemap::cellAt(Vec3i cell) const {
  auto it = cells_.find(cell);
  return it == cells_.end() ? nullptr : &it->second;
}

TileData Tilemap::tileData(Vec3i cell, const Cell& contents) const {
  TileData data;
  data.flags = contents.flags;
  contents.tile->getTileData(cell, *this, data);
  return data;
}

void Tilemap::extendBounds(Vec3i cell) const {
  // The first cell replaces the empty box outright; merging the two would drag in the empty box's
  // own corner.
  if (bounds_.empty()) {
    bounds_ = CellBounds{cell, {1, 1, 1}};
    return;
  }
  Vec3i lo{std::min(bounds_.xMin(), cell.x), std::min(bounds_.yMin(), cell.y),
           std::min(bounds_.zMin(), cell.z)};
  // Upper limits are exclusive, hence the + 1: a box holding only (0,0,0) that takes in (3,-2,0)
  // gets lo (0,-2,0), hi (4,1,1) and size (4,3,1).
  Vec3i hi{std::max(bounds_.xMax(), cell.x + 1), std::max(bounds_.yMax(), cell.y + 1),
           std::max(bounds_.zMax(), cell.z + 1)};
  bounds_ = CellBounds{lo, hi - lo};
}

CellBounds Tilemap::cellBounds() const {
  if (boundsDirty_) {
    bounds_ = CellBounds{};
    for (const auto& [cell, contents] : cells_) extendBounds(cell);
    boundsDirty_ = false;
  }
  return bounds_;
}

Vec3i Tilemap::worldToCell(Vec2 world) const {
  Vec2 local = transform().inverseTransformPoint(world);
  // floor rather than a plain cast, which rounds toward zero: local x = -0.5 lies in cell -1,
  // while a cast would give 0.
  return {static_cast<int>(std::floor(local.x)), static_cast<int>(std::floor(local.y)), 0};
}

Vec2 Tilemap::cellToWorld(Vec3i cell) const {
  return transform().transformPoint({static_cast<float>(cell.x), static_cast<float>(cell.y)});
}

Vec2 Tilemap::getCellCenterWorld(Vec3i cell) const {
  return transform().transformPoint({static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f});
}

std::vector<Vec3i> Tilemap::cells() const {
  if (orderDirty_ || order_.size() != cells_.size()) {
    order_.clear();
    order_.reserve(cells_.size());
    for (const auto& [cell, contents] : cells_) order_.push_back(cell);
    std::sort(order_.begin(), order_.end(), scanBefore);
    orderDirty_ = false;
  }
  return order_;
}

void Tilemap::forEachTile(const std::function<void(Vec3i, const Cell&)>& visit) const {
  for (const auto& cell : cells()) {
    auto it = cells_.find(cell);
    if (it == cells_.end()) continue;  // removed by an earlier visit
    Cell contents = it->second;        // the visit may replace it
    visit(cell, contents);
  }
}

GameObject* Tilemap::getInstantiatedObject(Vec3i cell) const {
  auto it = instances_->find(cell);
  return it == instances_->end() ? nullptr : it->second.get();
}

int Tilemap::addChangeListener(ChangeListener listener) {
  int id = ++*nextListenerId_;
  listeners_->emplace_back(id, std::move(listener));
  return id;
}

void Tilemap::removeChangeListener(int id) {
  auto& l = *listeners_;
  l.erase(std::remove_if(l.begin(), l.end(), [id](const auto& p) { return p.first == id; }), l.end());
}

void Tilemap::changed(Vec3i cell) {
  // Raised before the listeners run, so one that reads version() already sees the new number.
  ++version_;
  if (listeners_->empty()) return;
  // A listener may add or remove listeners while being told.
  auto snapshot = *listeners_;
  for (auto& [id, fn] : snapshot) fn(cell);
}

void Tilemap::placeInScene(Vec3i cell) {
  auto it = cells_.find(cell);
  if (it == cells_.end()) return;
  // Holding the tile here keeps it alive for startUp() even if instantiating the object changes
  // the cell.
  std::shared_ptr<Tile> tile = it->second.tile;
  TileData data = getTileData(cell);
  GameObject* instance = nullptr;
  if (data.gameObject && scene()) {
    instance = &scene()->instantiate(*data.gameObject, getCellCenterWorld(cell),
                                     data.gameObject->transform().rotation(), &gameObject());
    (*instances_)[cell] = ObjectRef(instance);
  }
  tile->startUp(cell, *this, instance);
}

void Tilemap::dropInstance(Vec3i cell) {
  auto it = instances_->find(cell);
  if (it == instances_->end()) return;
  GameObject* instance = it->second.alive();
  // Forgotten before it is destroyed, so code run by the destruction no longer finds it through
  // getInstantiatedObject().
  instances_->erase(it);
  if (instance && instance->scene()) instance->scene()->destroy(*instance);
}

void Tilemap::awake() {
  *live_ = true;
  // Tiles placed while the map was a template (or before it entered the scene)
  // get their objects and start-up now.
  for (const auto& cell : cells())
    if (!instances_->count(cell)) placeInScene(cell);
}

// From here on setTile() still stores tiles but no longer creates objects or calls startUp().
void Tilemap::onDestroy() { *live_ = false; }

}  // namespace engine
