// The rules a level section is held to as a player meets it, by the pools it is made for: it
// streams the next section, offers a continue point ahead of every place where the ninja can
// die, keeps its gaps within reach for its difficulty, and holds the targets of its mission
// types where the ninja can take them. The content tests hold every shipped section to them and
// the section editor shows them live on the items at fault.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "progress/MissionType.h"

/// What a section's rules need of it: its width and its items' templates and positions
/// (section units, as in the source), with the walkable ground worked out from the ground
/// templates' colliders.
class SectionLayout {
 public:
  struct Item {
    std::string prefab;
    float x = 0.0f;
    float y = 0.0f;
  };
  /// A walkable stretch of ground: [left, right] at height top. Thin ledges (a wood platform)
  /// are no floor: the running ninja passes under them and a gap below one is still a pit.
  struct Span {
    float left, right, top;
  };
  /// A solid box of an item that the running ninja's body meets (section units). Terrain is
  /// what a section lays to run on (ground pieces, steps, ledges, bridges); a blocker is an
  /// object set down to stop the ninja (a crate, a barrel, a pot).
  struct Solid {
    int item;
    float left, right, bottom, top;
    bool terrain, blocker;
  };

  SectionLayout(float width, std::vector<Item> items);

  float width() const { return m_width; }
  const std::vector<Item>& items() const { return m_items; }
  const std::vector<Span>& ground() const { return m_ground; }
  const std::vector<Solid>& solids() const { return m_solids; }
  int Count(const std::string& prefab) const;
  /// The highest ground top under x, or nothing over a gap.
  std::optional<float> GroundTopAt(float x) const;
  /// Stretches of [0, width] with no ground under them, left to right.
  std::vector<std::pair<float, float>> Gaps() const;

  /// The floor span of a ground template relative to its origin; nothing for a template that is
  /// no floor (or is missing). Read from the template's data once per process.
  static std::optional<Span> FloorOf(const std::string& prefab);
  /// The solid boxes of a template (its own and its children's) on the layers the ninja's
  /// body meets, relative to its origin. Read from the template's data once per process.
  static const std::vector<Solid>& SolidsOf(const std::string& prefab);

 private:
  float m_width;
  std::vector<Item> m_items;
  std::vector<Span> m_ground;
  std::vector<Solid> m_solids;
};

/// Which rules apply: what the pools a section is drawn from ask of it.
struct SectionPoolClaim {
  /// Streamed in a run (a regular, special or end-sequence pool, or the start section): it
  /// streams the next section once and offers continue points.
  bool streamed = false;
  /// The last section of an Infiltration level: continue points, and it streams nothing.
  bool winSection = false;
  /// A tutorial section: no continue; every gap catches a fall with a reset, one win trigger.
  bool tutorial = false;
  /// The widest gap the difficulty allows (world units); 0 = no limit.
  float widestGap = 0.0f;
  /// A regular pool: no mission targets (scrolls, bridges, shrines) at all.
  bool regular = false;
  /// Special pools of these mission types: each needs its targets, placed within reach.
  std::vector<MissionType> missionTypes;

  /// The claim of a level group by its asset name ("EspionageEasy", "Medium", "EndSequence").
  static SectionPoolClaim FromGroup(const std::string& group);
  /// The widest gap of a difficulty (veryEasy 1.2, easy 1.6, medium 2.6; 0 for others).
  static float WidestGap(const std::string& difficulty);
};

struct SectionFault {
  /// Index of the item at fault in the layout, or -1 for the section as a whole.
  int item = -1;
  /// Where along the section the fault is (section units), for faults of no one item (a gap).
  std::optional<float> x;
  std::string message;
};

class SectionRules {
 public:
  /// Every fault of `layout` under `claim`, items in layout order, each message a sentence
  /// that names what is wrong and where.
  static std::vector<SectionFault> Check(const SectionLayout& layout, const SectionPoolClaim& claim);
  /// Lips: a surface that rises a little (more than a level joint, at most kLipHeight) where the
  /// running ninja meets it from the ground before it. The ninja stops dead against such an
  /// edge and the corner hop does not lift it, so only a blocker may stand there. Every section
  /// is held to this, whatever its pools; Check includes it.
  static std::vector<SectionFault> RunningLips(const SectionLayout& layout);
  /// Higher than this is a step the player sees and jumps; lower is read as level ground.
  static constexpr float kLipHeight = 0.25f;
  /// Surfaces this close in height meet as one level floor (the physics slides over the joint).
  static constexpr float kLevelJoint = 0.005f;
};
