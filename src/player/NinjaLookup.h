// The ninja behind a collider that a level object touched.
#pragma once

namespace engine {
class GameObject;
}
class Ninja;

class NinjaLookup {
 public:
  /// The ninja whose damage trigger (a NinjaDamageBox) is on `other`; null when it has none.
  static Ninja* DamageBoxNinja(const engine::GameObject& other);
  /// The Ninja component on `other` itself (the ninja's body collider); null when it has none.
  static Ninja* BodyNinja(const engine::GameObject& other);
};
