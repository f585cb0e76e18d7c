// Dresses a piece of ground in the tile material that suits the backdrop on show, and caps the
// ends of its run where the ground stops at a gap or a step.
#pragma once

#include <array>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneRef.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

/// Template fields: "shape" (the tile sprite's name after its material: "block_4" shows
/// "tiles/MATERIAL_block_4"), "tile" (child object holding the piece's renderer, default "Tile";
/// empty for the object's own), "edgeLeft", "edgeRight" (child objects holding the end caps,
/// "tiles/MATERIAL_edge_left/right"; empty or absent for a piece without caps). The piece's
/// extent is the BoxCollider2D on its object; its walking surface is the box's top edge.
///
/// The material is looked up in the data asset "Level/GroundMaterials" by the name of the
/// background object BackgroundManager shows. A material without the sprite keeps the
/// template's sprite. Apply() runs each time the piece is placed, so a piece taken again from
/// the pool is re-skinned and re-capped where it now stands.
///
/// Overlapping pieces sort by height: a higher surface draws in front of a lower one whatever
/// order the pool made them in, so a step is never cut by the ground line it stands on. The
/// order is the tile's own (the template's, or a section's "srLayer" key for it) plus two per
/// quarter unit of height, kept below zero so every level object draws in front of the ground.
class GroundSkin : public engine::Component {
 public:
  static constexpr std::string_view kMaterialsPath = "Level/GroundMaterials";
  static constexpr std::string_view kAtlas = "tiles";

  std::string shape;

  GroundSkin();
  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Skins the piece for the current backdrop, caps its open ends, and re-caps the placed pieces
  /// that meet it (so the end of the last section is closed over when the next one joins it).
  /// Call once the piece stands where it stays.
  void Apply();

  /// The material for the backdrop on show ("grass" when there is none or it is not listed).
  static std::string CurrentMaterial() { return std::string(CurrentMaterialName()); }
  /// Forgets which backdrops were reported without a material (the process-wide reset).
  static void ForgetReported();

  const std::string& material() const { return m_material; }
  bool leftCapped() const { return m_leftCapped; }
  bool rightCapped() const { return m_rightCapped; }
  /// The piece's box in world space, from its collider (empty at the object when it has none).
  engine::Rect Box() const;
  /// The sorting order added to a tile's own for a walking surface at world height `top`.
  static int HeightOrder(float top);

 private:
  /// CurrentMaterial as a view into the materials table (or the built-in default), valid until
  /// the data cache is cleared: placing a piece copies no name.
  static std::string_view CurrentMaterialName();
  void UpdateCaps();
  void SetCaps(bool left, bool right);
  void SortByHeight();
  /// Whether a world point lies in another placed piece of this world.
  bool Covered(engine::Vec2 point) const;

  engine::SceneRef<engine::SpriteRenderer> m_tile;
  engine::SceneRef<engine::SpriteRenderer> m_edgeLeft;
  engine::SceneRef<engine::SpriteRenderer> m_edgeRight;

  // Placed pieces by the columns of the world their box spans (kCellWidth units each), and
  // their open ends by the column they probe, so a piece meets only its neighbours. The columns
  // share a fixed ring of buckets (no allocation as the run moves on); a bucket also holds
  // far-off pieces, which their box tells apart. A piece is filed where Apply found it: one
  // moved since (riding a platform) is found there.
  static constexpr float kCellWidth = 4.0f;
  static constexpr int kBuckets = 256;
  struct OpenEnd {
    GroundSkin* piece;
    int side;  // 0 left, 1 right
    bool operator==(const OpenEnd&) const = default;
  };
  template <typename T>
  struct Keyed {
    float key;
    T value;
  };
  /// Entries each bucket has room for before it grows. The shipped sections stack at most four
  /// pieces in one column; the room is made when the first piece wakes (as the pool fills), so
  /// placing ground during play allocates nothing.
  static constexpr size_t kBucketRoom = 16;
  struct Grid {
    Grid();
    // Each bucket in key order: pieces by their left and by their right edge, open ends by the
    // x they probe.
    std::array<std::vector<Keyed<GroundSkin*>>, kBuckets> byLeft;
    std::array<std::vector<Keyed<GroundSkin*>>, kBuckets> byRight;
    std::array<std::vector<Keyed<OpenEnd>>, kBuckets> ends;
  };
  static Grid& TheGrid();
  static long long CellOf(float x);
  static long long LastCellOf(float x, float w);
  static size_t BucketOf(long long cell);
  /// Where an end looks for ground going on: just past it, just below the surface.
  static engine::Vec2 Probe(const engine::Rect& box, int side);
  void Register(const engine::Rect& box);
  void Unregister();
  void FileEnd(int side, bool open, engine::Vec2 probe);
  long long m_firstCell = 0;
  long long m_lastCell = -1;  // none filed while last < first
  float m_filedLeft = 0.0f;
  float m_filedRight = 0.0f;
  float m_endKey[2] = {0.0f, 0.0f};
  bool m_endFiled[2] = {false, false};

  std::string m_material;
  /// The material whose sprites the renderers show (empty until the first Apply): a piece taken
  /// again on the same backdrop keeps its sprites.
  std::string m_shownMaterial;
  /// The piece's collider, looked up once: Box() runs for every placed piece at each placement.
  mutable const engine::BoxCollider2D* m_box = nullptr;
  mutable bool m_boxLooked = false;
  bool m_leftCapped = false;
  bool m_rightCapped = false;
  int m_templateOrder = 0;
  /// The template's sprites of the tile and the two caps: what a material without them shows.
  const engine::Sprite* m_templateSprites[3] = {nullptr, nullptr, nullptr};
  /// The order Apply gave the tile last time; a different one found at the next placement was
  /// set by the section. Starts out matching nothing.
  int m_appliedOrder = std::numeric_limits<int>::min();
};
