// Object templates: data that names an object's components, their tuning values, colliders,
// layers, sprites and children. Stored as "Templates/NAME" JSON assets.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Component;
class Fields;
class GameObject;
class Transform;
class World;

/// Template format:
///   { "name": "Goomba", "layer": 11, "active": true, "position": [0, 0], "rotation": 0,
///     "scale": [1, 1], "mirror": false,
///     "components": [ { "type": "SpriteRenderer", "sprite": "enemies/goomba_0", ... }, ... ],
///     "children": [ { "name": "Feet", ... }, { "template": "Spark", "position": [0, 1] } ] }
/// A child with "template" instantiates that template there; its other keys override the
/// instance's name, layer, activity and placement.
class Templates {
 public:
  static bool Exists(std::string_view name);
  /// The template's JSON, or nullptr (with a logged error) when missing or malformed.
  static const nlohmann::json* Get(std::string_view name);

  /// Builds an instance at a world position and rotation, under parent if given, then wakes it
  /// (Awake and OnEnable of its active part in execution order). nullptr when the template is
  /// missing; components of unknown type are reported and skipped.
  static GameObject* Instantiate(World& world, std::string_view name, Vec2 position = {}, float rotation = 0.0f,
                                 Transform* parent = nullptr);
  /// The same from JSON already in memory (scenes built in code, tests).
  static GameObject* InstantiateJson(World& world, const nlohmann::json& object, std::string_view file,
                                     Transform* parent = nullptr);
  /// Gives a component its values as a template does: the paths of its scene references from
  /// their keys, then its own Deserialize.
  static void Deserialize(Component& component, const Fields& fields);
  /// Builds without waking; the caller calls World::Awaken on the root. Keys that neither the
  /// object nor its components read are reported with the file, the component and the key.
  static GameObject* Build(World& world, const nlohmann::json& object, std::string_view file, const std::string& path,
                           Transform* parent, int depth = 0);

  /// Template files are checked for unknown keys on their first build in the process; this
  /// forgets which were (the process-wide reset, and tests that rewrite templates).
  static void ForgetCheckedFiles();

 private:
  static GameObject* Build(World& world, const nlohmann::json& object, std::string_view file, const std::string& path,
                           Transform* parent, int depth, bool checkKeys);
};

}  // namespace engine
