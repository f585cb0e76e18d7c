/*
 * Builds the palette by creating one instance of each pooled template in a private world and
 * reading it. The sprites give the outline, the item's class gives the list of editable keys, and
 * a save into a scratch BSON document gives their default values. Build does all the work once;
 * afterwards Find and entries only read the stored list.
 */
#include "editor/EditorCatalog.h"

#include <bson/bson.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/TutorialUITrigger.h"
#include "level/LevelItem.h"
#include "level/RecycleList.h"
#include "level/SectionItemWriter.h"
#include "objects/Cannon.h"
#include "objects/CannonFlying.h"
#include "objects/FlyingEnemy.h"
#include "objects/GoombaEnemy.h"
#include "objects/MovingObject.h"

namespace {
using Kind = ClassKey::Kind;

/// A class key: its name in the document the item saves, and in the source's "fields".
struct KeyField {
  // The two names may differ: "loop" in the saved document is "loopCount" in the source. Defaults
  // are looked up by the first and edited under the second.
  const char* documentKey;
  const char* field;
  Kind kind;
  double step;
};

std::vector<KeyField> KeyFieldsOf(LevelItem& item, std::string& itemClass) {
  const std::vector<KeyField> mover = {
      {"endx", "endx", Kind::Number, 0.1},        {"endy", "endy", Kind::Number, 0.1},
      {"loop", "loopCount", Kind::Whole, 1},      {"duration", "duration", Kind::Number, 0.1},
      {"delay", "delay", Kind::Number, 0.1},      {"trigw", "trigw", Kind::Number, 0.1},
      {"looptype", "pingPongLoop", Kind::Flag, 1}};
  // Tested before MovingObject because the first match decides: an item that passes both casts
  // would otherwise lose its fireDelay key.
  if (dynamic_cast<CannonFlying*>(&item)) {
    itemClass = "CannonFlying";
    std::vector<KeyField> k = mover;
    k.push_back({"fireDelay", "fireDelay", Kind::Number, 0.1});
    return k;
  }
  if (dynamic_cast<MovingObject*>(&item)) {
    itemClass = "MovingObject";
    return mover;
  }
  if (dynamic_cast<Cannon*>(&item)) {
    itemClass = "Cannon";
    return {{"fuseTime", "fuseTime", Kind::Number, 0.1},
            {"fireDelay", "fireDelay", Kind::Number, 0.1},
            {"trigw", "trigw", Kind::Number, 0.1}};
  }
  if (dynamic_cast<GoombaEnemy*>(&item)) {
    itemClass = "GoombaEnemy";
    return {{"speed", "speed", Kind::Number, 0.1},
            {"dir", "moveDir", Kind::Direction, 1},
            {"trigw", "trigw", Kind::Number, 0.1}};
  }
  if (dynamic_cast<FlyingEnemy*>(&item)) {
    itemClass = "FlyingEnemy";
    return {{"speed", "moveSpeed", Kind::Number, 0.1}, {"trigw", "trigw", Kind::Number, 0.1}};
  }
  if (dynamic_cast<TutorialUITrigger*>(&item)) {
    itemClass = "TutorialUITrigger";
    return {{"showSwipeUp", "showSwipeUp", Kind::Flag, 1},
            {"showSwipeDoubleUp", "showSwipeDoubleUp", Kind::Flag, 1},
            {"showSwipeDown", "showSwipeDown", Kind::Flag, 1},
            {"showShootTap", "showShootTap", Kind::Flag, 1}};
  }
  itemClass = "LevelItem";
  return {};
}

/// The template's values, as the item's own Save writes them.
nlohmann::ordered_json SavedKeys(LevelItem& item) {
  // Asking the item to save itself spares a second list of getters here. Only top-level doubles
  // and 32-bit integers are copied out; a key of another type is left out and ends up with a null
  // default.
  bson_t doc;
  bson_init(&doc);
  SectionItemWriter writer(doc);
  item.Save(writer);
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  bson_iter_t it;
  if (bson_iter_init(&it, &doc))
    while (bson_iter_next(&it)) {
      if (BSON_ITER_HOLDS_DOUBLE(&it))
        out[bson_iter_key(&it)] = bson_iter_double(&it);
      else if (BSON_ITER_HOLDS_INT32(&it))
        out[bson_iter_key(&it)] = bson_iter_int32(&it);
    }
  bson_destroy(&doc);
  return out;
}

nlohmann::ordered_json SourceValue(const KeyField& key, const nlohmann::ordered_json& saved) {
  auto it = saved.find(key.documentKey);
  // A key the item did not save gets a JSON null, which tells it apart from a real zero.
  if (it == saved.end()) return nullptr;
  switch (key.kind) {
    case Kind::Flag:
      return it->get<double>() != 0.0;
    case Kind::Whole:
      return static_cast<int>(it->get<double>());
    case Kind::Direction: {
      const int d = static_cast<int>(it->get<double>());
      // 1 is Left and 2 is Right; every other number reads as None.
      return d == 1 ? "Left" : d == 2 ? "Right" : "None";
    }
    case Kind::Number:
      break;
  }
  // Saved doubles come from floats: show the float's shortest form (0.1, not 0.100000001).
  const std::string shortest = fmt::format("{}", static_cast<float>(it->get<double>()));
  // Parsing the short text gives the double nearest to 0.1, where widening the float directly
  // would carry its rounding error into the JSON.
  return std::strtod(shortest.c_str(), nullptr);
}
}  // namespace

EditorCatalog EditorCatalog::Build() {
  EditorCatalog c;
  const RecycleList list = RecycleList::Load();
  // The instances live in this local world, apart from the game's. The entries keep sprite
  // pointers after it is gone, so they rely on the sprites not belonging to the instances.
  engine::World world;
  engine::Physics2D physics(world);
  for (const RecycleData& r : list.recycleList) {
    engine::GameObject* go = engine::Templates::Instantiate(world, r.prefab);
    if (!go) continue;
    LevelItem* item = go->GetComponent<LevelItem>();
    if (!item) continue;
    PaletteEntry e;
    e.prefab = r.prefab;
    std::vector<engine::SpriteRenderer*> renderers;
    go->GetComponentsInChildren(renderers, true);
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (engine::SpriteRenderer* sr : renderers) {
      if (!sr->sprite()) continue;
      if (!e.sprite) e.sprite = sr->sprite();
      const engine::Vec2 size = sr->sprite()->worldSize();
      const engine::Vec2 scale = sr->transform().lossyScale();
      // A mirrored sprite has a negative scale; the absolute value keeps its width and height
      // positive.
      const float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
      const engine::Vec2 p = sr->transform().position();
      // The pivot is a fraction of the size: a sprite 2 wide with pivot 0.5 at x 0 starts at -1.
      // No origin is subtracted, so the outline is relative to the item as long as the template is
      // built at the world's origin.
      const float l = p.x - sr->sprite()->pivot.x * w, b = p.y - sr->sprite()->pivot.y * h;
      // The first sprite sets the box. Growing it from zeros would pull in the origin: a sprite
      // from 2 to 3 would give 0 to 3.
      if (!any) {
        x0 = l, y0 = b, x1 = l + w, y1 = b + h;
        any = true;
      } else {
        x0 = std::min(x0, l), y0 = std::min(y0, b), x1 = std::max(x1, l + w), y1 = std::max(y1, b + h);
      }
    }
    e.bounds = any ? engine::Rect{x0, y0, x1 - x0, y1 - y0} : engine::Rect{-0.15f, -0.15f, 0.3f, 0.3f};
    const nlohmann::ordered_json saved = SavedKeys(*item);
    for (const KeyField& key : KeyFieldsOf(*item, e.itemClass))
      e.keys.push_back({key.field, key.kind, key.step, SourceValue(key, saved)});
    if (auto* mover = dynamic_cast<MovingObject*>(item)) {
      e.hasEndPoint = true;
      // A mover without an end point object keeps the default offset. The position is local,
      // matching endx and endy, which are added to the item's own position.
      if (mover->endPoint) e.defaultEnd = mover->endPoint->localPosition();
    }
    c.m_entries.push_back(std::move(e));
  }
  return c;
}

// The pointer refers into m_entries, so it is good only while this catalog is neither replaced nor
// destroyed.
const PaletteEntry* EditorCatalog::Find(std::string_view prefab) const {
  for (const PaletteEntry& e : m_entries)
    if (e.prefab == prefab) return &e;
  return nullptr;
}
