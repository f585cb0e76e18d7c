// The 2D physics of one World over Box2D: gravity, the layer collision matrix, the fixed step
// with contact delivery, and overlap and ray queries.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BitList.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;
class b2Body;
struct b2BodyDef;
struct b2WorldManifold;

namespace engine {

class Collider2D;
class Rigidbody2D;
class ContactRecorder;
struct ContactPair;
struct Collision2D;

/// Create it after its World and destroy it before the World (it joins the World's frame as a
/// system). Rigid bodies and colliders find the physics of their World when they wake; objects
/// that wake in a World without one are not simulated (reported once).
///
/// Each fixed step (PhysicsStep): bodies whose objects were moved by code are teleported, one
/// Box2D step runs, dynamic and kinematic bodies write their placement back to their objects,
/// then the contacts of the step are delivered: Enter for new pairs, Stay for pairs still
/// touching, Exit for pairs that ended (also when an object was deactivated since the last
/// step). Hooks run after the Box2D step, never inside it, so they may create, move,
/// deactivate and destroy objects freely. Box2D finds contacts at the start of its step, so an
/// overlap the simulation of step n produces is reported after step n + 1.
///
/// Which pairs meet: the layer matrix decides for every pair (sensor against sensor too).
/// Solid shapes meet when at least one body is dynamic. Triggers also meet kinematic and static
/// colliders when one side is kinematic (Box2D alone would not report those). A collider whose
/// object is destroyed gives its partners their Exit when it is released at the end of the
/// frame.
class Physics2D : public WorldSystem {
 public:
  static constexpr int kLayerCount = 32;

  explicit Physics2D(World& world);
  ~Physics2D() override;
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  /// The physics created last and still alive (the game's).
  static Physics2D* instance();
  /// The physics of a given World, or null.
  static Physics2D* Of(const World& world);
  /// A world without a Physics2D is warned of once per process; this forgets that it was.
  static void ForgetReported();

  World& world() const { return m_world; }

  /// World units per second squared; default (0, -9.81).
  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);

  /// Whether colliders on layers a and b meet (contacts and collision response). All pairs
  /// meet by default. Changes apply to touching pairs at the next step.
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;
  void IgnoreLayerCollision(int a, int b, bool ignore = true) { SetLayerCollision(a, b, !ignore); }
  /// The layers that layer meets, as a mask.
  std::uint32_t GetLayerCollisionMask(int layer) const;

  /// Loads layer names and the pairs that do not meet from a JSON data asset:
  ///   { "layers": { "Shuriken": 9, "NinjaBody": 13 },
  ///     "ignore": [ ["Shuriken", "NinjaBody"], [9, 14] ] }
  /// Layers in "ignore" are names from "layers" or numbers 0..31. Bad entries are reported
  /// with the file and key and skipped; every pair not listed meets. Returns false when the
  /// asset is missing or malformed (the matrix is then left as it was).
  bool LoadLayerMatrix(std::string_view resourcePath);
  bool LoadLayerMatrix(const nlohmann::json& data, std::string_view file);
  /// Layer number of a name given in the matrix asset; -1 if unknown.
  int NameToLayer(std::string_view name) const;
  /// Name of a layer ("" if it has none).
  const std::string& LayerToName(int layer) const;

  /// Colliders on active objects whose shapes overlap the circle, written into results (at
  /// most results.size(); the rest are not looked for). Returns the number written. Allocates
  /// nothing. Sees bodies where the last physics step left them (objects moved by code since
  /// are seen after SyncTransforms or the next step; objects activated are seen at once).
  int OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> results, std::uint32_t layerMask = ~0u,
                    bool includeTriggers = true) const;
  /// The same for a box of size [w, h] rotated by angle degrees about its centre.
  int OverlapBox(Vec2 center, Vec2 size, float angle, std::span<Collider2D*> results, std::uint32_t layerMask = ~0u,
                 bool includeTriggers = true) const;
  /// The first collider containing the point, or null.
  Collider2D* OverlapPoint(Vec2 point, std::uint32_t layerMask = ~0u, bool includeTriggers = true) const;
  /// The first collider along the ray (direction need not be unit length). A shape that
  /// contains the origin is not hit.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask = ~0u,
                       bool includeTriggers = false) const;

  /// Pushes objects moved by code into their bodies now, as the next step would, so that
  /// queries see them at once (the step does this itself).
  void SyncTransforms();

  /// Seconds spent inside b2World::Step in the last fixed step, and in all of them.
  double lastStepSeconds() const { return m_lastStepSeconds; }
  double totalStepSeconds() const { return m_totalStepSeconds; }
  std::int64_t stepCount() const { return m_stepCount; }
  /// Collider pairs touching or waiting for their Exit.
  int contactPairCount() const;
  /// True while b2World::Step runs (game code never runs then).
  bool stepping() const { return m_stepping; }

  /// One fixed step; World calls it after the fixed-step hooks.
  void PhysicsStep(float dt) override;

  /// The Box2D world, for tools and tests that inspect it.
  b2World& box2dWorld() const { return *m_b2; }

 private:
  friend class Rigidbody2D;
  friend class Collider2D;

  enum class Event { Enter, Stay, Exit };

  b2Body* CreateBody(const b2BodyDef& def);
  void DestroyBody(b2Body* body);
  void AddRigidbody(Rigidbody2D& rb);
  void RemoveRigidbody(Rigidbody2D& rb);
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  /// A collider is being destroyed: partners it was touching get their Exit now (the collider
  /// will be gone at the next delivery) and its pairs are dropped.
  void ColliderDestroyed(Collider2D& collider);
  void SetRebuilding(bool rebuilding);
  /// Ends the contacts of the body's colliders that Box2D does not track (it is switched off).
  void EndUntrackedContacts(b2Body* body);
  void EndUntrackedContacts(const Collider2D& collider);
  void RefilterAll();
  /// Keeps the live bits equal to "its body is switched on" (and, for a collider, "or it lost
  /// its fixture and waits to be placed again"), and the kinematic bits to "live and moved by
  /// Box2D as a kinematic body"; call after any of them changes.
  void BodyLiveChanged(const Rigidbody2D& rb);
  void ColliderLiveChanged(const Collider2D& collider);
  /// The next sync looks at this body or collider (its transform or layer changed, or its shape
  /// waits to be placed).
  void BodyMoved(const Rigidbody2D& rb);
  void ColliderMoved(const Collider2D& collider);
  /// MovePosition was called: the next step moves or drops the target.
  void MoveTargetSet(const Rigidbody2D& rb);
  /// The physics of the object's World; reports once when there is none.
  static Physics2D* For(const GameObject& object);

  void PushTransforms(float dt);
  void SyncCollider(Collider2D& collider);
  void FindKinematicTriggerContacts();
  void PullTransforms();
  /// Puts an awake body's object where the step left the body.
  static void WriteBack(Rigidbody2D& rb, const b2Body& body);
  void DeliverContacts();
  void Deliver(size_t pairIndex, Event event);
  /// Calls the hook on every component of the side's object, and of its rigid body's object
  /// if that is another one. ours is the collider on the receiving side.
  void DeliverToSide(Collider2D& ours, Collider2D& other, const ContactPair& pair, bool oursIsA, Event event,
                     const b2WorldManifold& manifold, int points);
  /// Only to awoken components, while the object is active and not destroyed (a hook may
  /// switch it off half-way).
  static void CallHooks(GameObject& go, Collider2D& other, const Collision2D& collision, bool trigger, Event event);
  bool SideValid(const Collider2D* collider, ObjectId id) const;
  /// Whether an awoken component of the side's object, or of its rigid body's object, may do
  /// something with this kind of contact (a Component::k...Hook bit).
  static bool SideWants(Collider2D* collider, std::uint8_t hookBit);
  static std::uint8_t RefreshSideHooks(Collider2D& collider);
  /// Whether either side may do something with this kind of contact of the pair.
  static bool PairWants(const ContactPair& pair, Event event);

  World& m_world;
  std::unique_ptr<b2World> m_b2;
  std::unique_ptr<ContactRecorder> m_recorder;
  std::array<std::uint32_t, kLayerCount> m_matrix;
  std::array<std::string, kLayerCount> m_layerNames;
  std::vector<Rigidbody2D*> m_rigidbodies;
  std::vector<Collider2D*> m_colliders;
  // Beside the two lists: the bodies and colliders the step's own passes (sync, pull-back,
  // kinematic triggers) visit. Those of pooled objects switched off cost nothing there.
  BitList m_liveBodies;
  BitList m_liveColliders;
  BitList m_liveKinematic;  // live bodies Box2D moves as kinematic ones
  // What the next sync looks at: bodies and colliders whose transform changed since the last
  // (told by their transform) and colliders whose shape waits to be placed. Visited in list
  // order, as a walk of all live ones would, so the teleports reach Box2D in the same order.
  BitList m_movedBodies;
  BitList m_movedColliders;
  BitList m_moveTargets;  // bodies given a MovePosition target since the last step
  double m_lastStepSeconds = 0.0;
  double m_totalStepSeconds = 0.0;
  std::int64_t m_stepCount = 0;
  bool m_stepping = false;
};

}  // namespace engine
