// The object pool: bins of pre-made template instances that are spawned and taken back instead
// of being created and destroyed during play.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

class ObjectPool : public WorldSystem {
 public:
  struct BinStats {
    std::string templateName;
    int count = 0;       // instances made
    int inUse = 0;       // instances spawned and not yet taken back
    int startCount = 0;  // instances made when the bin was registered
    int peakInUse = 0;   // most instances out at once since the bin was registered
  };

  explicit ObjectPool(World& world);
  ~ObjectPool() override;
  /// The pool of the running game (the last one created).
  static ObjectPool* instance();

  /// Registers a bin: startCount instances are made now (built, awoken, then deactivated), and
  /// allocateCount more each time the bin runs empty. A second call for the same template
  /// keeps the first bin.
  bool CreateBin(std::string_view templateName, int startCount, int allocateCount);
  bool HasBin(std::string_view templateName) const;
  /// Start counts of bins registered from now on are multiplied by this (at least 1; the
  /// benchmark's scaling runs). The counts reported keep the scaled value.
  static void SetStartCountScale(int scale);
  static int startCountScale();

  /// Takes an instance, places it at a world position and rotation (under parent if given) and
  /// activates it. A template without a bin gets one (reported once). nullptr when the template
  /// does not exist.
  GameObject* Spawn(std::string_view templateName, Vec2 position, float rotation = 0.0f, Transform* parent = nullptr);
  /// Takes the object back: deactivated and detached. Objects the pool did not make are
  /// destroyed instead. Taking back an object twice does nothing.
  void Despawn(GameObject* object);
  bool IsSpawned(const GameObject* object) const;
  bool IsPooled(const GameObject* object) const;

  void Stats(std::vector<BinStats>& out) const;
  /// Spawned instances across all bins.
  int inUseCount() const;
  /// Every instance currently spawned (for clean-up passes).
  void SpawnedObjects(std::vector<GameObject*>& out) const;

  void ObjectReleased(GameObject& object) override;

 private:
  struct Bin {
    std::string templateName;
    int allocateCount = 1;
    int startCount = 0;
    int peakInUse = 0;
    std::vector<GameObject*> all;
    std::vector<GameObject*> free;
    bool stale = false;  // holds released objects; see Compact
  };
  struct Entry {
    int bin;
    bool inUse;
  };
  // Lookups by string_view without building a string (template names can pass the short-string
  // buffer, and spawning happens mid-frame).
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  int FindBinIndex(std::string_view templateName) const;
  bool Grow(int binIndex, int count);
  /// Drops released objects from the bin's lists, keeping their order. Releasing only marks the
  /// bin, so that releasing a whole bin (at shutdown) is linear.
  void Compact(int binIndex) const;

  World& m_world;
  mutable std::vector<Bin> m_bins;
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> m_binIndex;
  std::unordered_map<const GameObject*, Entry> m_entries;
  ObjectPool* m_previous;
};

}  // namespace engine
