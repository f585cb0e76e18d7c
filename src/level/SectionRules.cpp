/*
 * Turns a section's items into geometry and judges it by the rules of the pools the section is
 * meant for. The SectionLayout constructor gets each template's boxes from FloorOf and SolidsOf,
 * relative to the template's origin and cached by name, and shifts them by the item's position.
 * GroundTopAt and Gaps then answer from the floors, RunningLips from the solids. FromGroup derives
 * a claim from a pool's name, and Check runs the rules which that claim switches on, gathering
 * their faults in one list rather than stopping at the first.
 */
#include "level/SectionRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/assets/Templates.h"
#include "level/PhysicsLayers.h"

namespace {
/// Ground thinner than this is a ledge, not a floor.
constexpr float kFloorDepth = 0.4f;
/// A continue point must stand this far ahead of a danger at most.
constexpr float kContinueReach = 8.0f;
/// The first continue point stands within this of the section's start.
constexpr float kOpeningContinue = 2.0f;

// Matched by exact template name, so a new deadly template escapes the continue point and shrine
// rules until it is listed here.
const std::set<std::string> kDangers = {"Spike",  "SpikeWide",    "GoombaEnemy", "FlyingEnemy",
                                        "Cannon", "CannonFlying", "TestEnemy"};

bool StartsWith(const std::string& s, std::string_view head) { return s.rfind(head, 0) == 0; }
bool EndsWith(const std::string& s, std::string_view tail) {
  // The size test must come first: with a tail longer than s the unsigned subtraction would wrap
  // and compare would throw.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Three passes: the leftmost continue point against the section's start, each danger and gap
// against the points ahead of it, then the footing of each point. Without a continue point it
// reports that single fault and returns, since the later passes would only repeat it for each
// danger.
void ContinuePoints(const SectionLayout& s, std::vector<SectionFault>& faults) {
  const auto& items = s.items();
  std::vector<float> spawns;
  int first = -1;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].prefab == "ContinueSpawn") {
      spawns.push_back(items[i].x);
      // Items need not be sorted by x, so the leftmost is searched for; on a tie the earlier item
      // is kept.
      if (first < 0 || items[i].x < items[static_cast<size_t>(first)].x) first = static_cast<int>(i);
    }
  if (spawns.empty()) {
    faults.push_back({-1, 0.0f, "no continue point: a ninja that dies here has nowhere to come back"});
    return;
  }
  if (items[static_cast<size_t>(first)].x > kOpeningContinue)
    faults.push_back(
        {first, {}, fmt::format("the first continue point must stand within {} units of the start", kOpeningContinue)});

  // With a width of 30, a danger at 22 passes by itself (22 + 8 reaches the end), while one at 21
  // needs a continue point between 21 and 29. Points behind the danger do not count.
  auto covered = [&](float d) {
    // A death near the end is caught by the next section's opening continue point.
    return d + kContinueReach >= s.width() ||
           std::any_of(spawns.begin(), spawns.end(), [&](float x) { return x >= d && x <= d + kContinueReach; });
  };
  for (size_t i = 0; i < items.size(); ++i)
    if (kDangers.count(items[i].prefab) && !covered(items[i].x))
      faults.push_back(
          {static_cast<int>(i),
           {},
           fmt::format("no continue point within {} units ahead of this {}", kContinueReach, items[i].prefab)});
  // A gap is measured from its left edge, however wide it is.
  for (const auto& [from, to] : s.Gaps())
    if (!covered(from))
      faults.push_back(
          {-1, from,
           fmt::format("no continue point within {} units ahead of the gap at x {:g}", kContinueReach, from)});

  for (size_t i = 0; i < items.size(); ++i) {
    const SectionLayout::Item& spawn = items[i];
    if (spawn.prefab != "ContinueSpawn") continue;
    // Ground top 0 makes a point at y 0.2 a fault and one at 0.25 good.
    const auto top = s.GroundTopAt(spawn.x);
    if (!top) {
      faults.push_back({static_cast<int>(i), {}, "continue point over a gap"});
    } else if (spawn.y <= *top + 0.2f) {
      // The ninja drops in onto the ground from a little above it, never from inside it.
      faults.push_back({static_cast<int>(i), {}, "continue point in the ground: it must stand more than 0.2 above it"});
    }
    // Only the horizontal distance counts here, on either side. The break keeps it to one such
    // fault per continue point, even between two spikes.
    for (const SectionLayout::Item& d : items)
      if ((d.prefab == "Spike" || d.prefab == "SpikeWide" || d.prefab == "Cannon") && std::abs(d.x - spawn.x) <= 0.6f) {
        faults.push_back({static_cast<int>(i), {}, "continue point on top of a " + d.prefab});
        break;
      }
  }
}

void Tutorial(const SectionLayout& s, std::vector<SectionFault>& faults) {
  // The tutorial has no continue: a fall restarts the section from a reset box in the gap.
  if (s.Count("TutorialWin") != 1)
    faults.push_back(
        {-1, {}, fmt::format("a tutorial section ends its card with one TutorialWin, not {}", s.Count("TutorialWin"))});
  // The reset must lie strictly between the gap's edges and below y 0; one exactly on an edge does
  // not count.
  for (const auto& [from, to] : s.Gaps()) {
    const bool caught = std::any_of(s.items().begin(), s.items().end(), [&, from = from, to = to](const auto& i) {
      return i.prefab == "TutorialReset" && i.x > from && i.x < to && i.y < 0.0f;
    });
    if (!caught)
      faults.push_back({-1, from, fmt::format("no TutorialReset below the gap from x {:g} to {:g}", from, to)});
  }
}

// The first loop checks the placement of target items whichever types are asked for; the second
// checks that each requested type has at least one target. A scroll over a gap is measured from
// height 0, because there is no ground to measure from.
void MissionTargets(const SectionLayout& s, const std::vector<MissionType>& types, std::vector<SectionFault>& faults) {
  const auto& items = s.items();
  for (size_t i = 0; i < items.size(); ++i) {
    const SectionLayout::Item& it = items[i];
    const int index = static_cast<int>(i);
    if (it.prefab == "BreakableBridge") {
      // Diving through drops the ninja into a shallow trench it can run out of, not a pit; the
      // camera shows only about 0.25 units below the ground line.
      const auto floor = s.GroundTopAt(it.x);
      // The trench floor must lie below the bridge by at most 0.25: for a bridge at y -0.04, a
      // floor at -0.2 passes, one at -0.04 is too high and one at -0.3 too deep.
      if (!floor)
        faults.push_back({index, {}, "bridge over a pit: a dive through it must land in a trench"});
      else if (*floor >= it.y)
        faults.push_back({index, {}, "bridge at or below the ground under it"});
      else if (*floor < it.y - 0.25f)
        faults.push_back({index, {}, "trench under the bridge deeper than the view (0.25)"});
    }
    if (it.prefab == "Shrine") {
      if (!s.GroundTopAt(it.x)) faults.push_back({index, {}, "shrine over a gap"});
      // Only dangers less than 1.5 units to the left of the shrine count. FlyingEnemy is exempt,
      // and the first match ends the search.
      for (const SectionLayout::Item& d : items)
        if (kDangers.count(d.prefab) && d.prefab != "FlyingEnemy" && d.x < it.x && d.x > it.x - 1.5f) {
          faults.push_back({index, {}, d.prefab + " just before the shrine forces a jump over it"});
          break;
        }
    }
    // A double jump lifts the ninja's feet about 1.05 units; its pick-up box reaches a little higher.
    if (it.prefab == "Scroll" && it.y - s.GroundTopAt(it.x).value_or(0.0f) > 1.3f)
      faults.push_back({index, {}, "scroll out of reach: more than 1.3 above the ground under it"});
  }
  // A section claimed for several types needs targets for each of them; one type's targets do not
  // stand in for another's.
  for (MissionType t : types) {
    int targets = 0;
    switch (t) {
      case MissionType::Espionage:
        targets = s.Count("Scroll");
        break;
      case MissionType::Sabotage:
        targets = s.Count("BreakableBridge");
        break;
      case MissionType::Wandering:
        targets = s.Count("Shrine");
        break;
      case MissionType::Assassination:
        targets = s.Count("GoombaEnemy") + s.Count("FlyingEnemy");
        break;
      default:
        targets = 1;
        break;  // Infiltration and endless runs have no targets in sections
    }
    if (targets < 1)
      faults.push_back({-1, {}, fmt::format("made for {} but holds none of its targets", MissionTypeName(t))});
  }
}
}  // namespace

// The template boxes are shared through the caches, so each solid is copied before it is shifted.
// The copy also receives its item's index, which RunningLips uses to name the item at fault.
SectionLayout::SectionLayout(float width, std::vector<Item> items) : m_width(width), m_items(std::move(items)) {
  for (size_t n = 0; n < m_items.size(); ++n) {
    const Item& i = m_items[n];
    if (auto floor = FloorOf(i.prefab)) m_ground.push_back({i.x + floor->left, i.x + floor->right, i.y + floor->top});
    for (Solid b : SolidsOf(i.prefab)) {
      b.item = static_cast<int>(n);
      b.left += i.x;
      b.right += i.x;
      b.bottom += i.y;
      b.top += i.y;
      m_solids.push_back(b);
    }
  }
}

int SectionLayout::Count(const std::string& prefab) const {
  return static_cast<int>(
      std::count_if(m_items.begin(), m_items.end(), [&](const Item& i) { return i.prefab == prefab; }));
}

std::optional<float> SectionLayout::GroundTopAt(float x) const {
  std::optional<float> top;
  // The 0.001 slack on both ends keeps a point on the joint of two pieces from falling between
  // them through rounding. Where pieces overlap, the highest top wins.
  for (const Span& s : m_ground)
    if (x >= s.left - 1e-3f && x <= s.right + 1e-3f) top = std::max(top.value_or(s.top), s.top);
  return top;
}

// Sweeps the ground from left to right and notes each stretch that no piece has reached yet. Width
// 10 with ground at [0, 4] and [6, 9] gives (4, 6) and (9, 10).
std::vector<std::pair<float, float>> SectionLayout::Gaps() const {
  // A sorted copy, because m_ground follows item order and the sweep needs ascending left edges.
  std::vector<Span> spans = m_ground;
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
  std::vector<std::pair<float, float>> gaps;
  float covered = 0.0f;
  for (const Span& s : spans) {
    // Openings of up to 0.01 pass as joints. Ground laid beyond the width cannot stretch a gap
    // past the section's end.
    if (s.left > covered + 0.01f && covered < m_width) gaps.emplace_back(covered, std::min(s.left, m_width));
    // The maximum matters when a short piece lies within a longer one: its smaller right edge must
    // not pull the sweep back.
    covered = std::max(covered, s.right);
  }
  if (covered < m_width - 0.01f) gaps.emplace_back(covered, m_width);
  return gaps;
}

std::optional<SectionLayout::Span> SectionLayout::FloorOf(const std::string& prefab) {
  // Negative answers are cached too, so a name that is missing or no floor is looked up once. A
  // template changed later in the process is not read again.
  static std::map<std::string, std::optional<Span>> cache;
  if (auto it = cache.find(prefab); it != cache.end()) return it->second;
  std::optional<Span> floor;
  if (engine::Templates::Exists(prefab))
    if (const nlohmann::json* t = engine::Templates::Get(prefab)) {
      // The Ground component may come before or after the collider, so both are collected first
      // and judged after the loop. With several usable boxes, the last one counts.
      bool isGround = false;
      std::optional<Span> box;
      float depth = 0.0f;
      for (const auto& c : t->value("components", nlohmann::json::array())) {
        if (!c.is_object()) continue;
        if (c.value("type", "") == "Ground") isGround = true;
        const auto size = c.find("size");
        if (c.value("type", "") == "BoxCollider2D" && size != c.end() && size->is_array() && size->size() == 2 &&
            (*size)[0].is_number() && (*size)[1].is_number()) {
          const float w = (*size)[0].get<float>(), h = (*size)[1].get<float>();
          float ox = 0.0f, oy = 0.0f;
          const auto off = c.find("offset");
          if (off != c.end() && off->is_array() && off->size() == 2 && (*off)[0].is_number() && (*off)[1].is_number()) {
            ox = (*off)[0].get<float>();
            oy = (*off)[1].get<float>();
          }
          // A 4 by 1 box with offset (0, -0.5) spans -2 to 2 with its top at 0.
          box = Span{ox - w / 2, ox + w / 2, oy + h / 2};
          depth = h;
        }
      }
      if (isGround && box && depth >= kFloorDepth) floor = box;
    }
  cache.emplace(prefab, floor);
  return floor;
}

const std::vector<SectionLayout::Solid>& SectionLayout::SolidsOf(const std::string& prefab) {
  // The solid layers the ninja's body collides with (Templates/LAYERS.md): ground, ground at
  // any speed, obstacles.
  static const std::set<int> kRunnerLayers = {PhysicsLayer::Ground, PhysicsLayer::GroundAnyVelocity,
                                              PhysicsLayer::Obstacle};
  static const std::set<std::string> kBlockers = {"Crate", "Barrel", "Pot"};
  // Callers receive a reference into this map. It stays valid while other templates are added,
  // since std::map does not move its entries; erasing an entry would leave such references
  // dangling.
  static std::map<std::string, std::vector<Solid>> cache;
  if (auto it = cache.find(prefab); it != cache.end()) return it->second;
  std::vector<Solid> out;
  // A value that is not a pair of numbers reads as 0 instead of throwing, so a malformed offset
  // leaves the box centred on its object.
  auto number = [](const nlohmann::json& pair, int i) {
    return pair.is_array() && pair.size() == 2 && pair[static_cast<size_t>(i)].is_number()
               ? pair[static_cast<size_t>(i)].get<float>()
               : 0.0f;
  };
  if (engine::Templates::Exists(prefab))
    if (const nlohmann::json* t = engine::Templates::Get(prefab)) {
      // Ground, and bridges of any length, are what the ninja runs on.
      bool terrain = false;
      // Terrain is decided by the root's components alone and then holds for the boxes of its
      // children as well.
      for (const auto& c : t->value("components", nlohmann::json::array()))
        if (c.is_object() && (c.value("type", "") == "Ground" || c.value("type", "") == "BreakableBridge"))
          terrain = true;
      const bool blocker = kBlockers.count(prefab) > 0;
      // Children nest only as deep as templates are written; a deeper one is no solid of this check.
      auto walk = [&](auto&& self, const nlohmann::json& o, float ox, float oy, int layer, int depth) -> void {
        // The root has depth 0, so eight levels of children below it are read.
        if (!o.is_object() || depth > 8) return;
        // A child without a layer of its own takes its parent's. The parameter is a copy, so one
        // child's layer does not reach its siblings.
        if (o.contains("layer") && o["layer"].is_number_integer()) layer = o["layer"].get<int>();
        for (const auto& c : o.value("components", nlohmann::json::array())) {
          if (!c.is_object() || c.value("type", "") != "BoxCollider2D" || c.value("isTrigger", false)) continue;
          if (!kRunnerLayers.count(layer) || !c.contains("size")) continue;
          const float w = number(c["size"], 0), h = number(c["size"], 1);
          const nlohmann::json off = c.value("offset", nlohmann::json::array({0, 0}));
          const float cx = ox + number(off, 0), cy = oy + number(off, 1);
          // The -1 stands until the SectionLayout constructor puts in the item's index.
          out.push_back({-1, cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2, terrain, blocker});
        }
        for (const auto& child : o.value("children", nlohmann::json::array())) {
          const nlohmann::json pos = child.is_object() ? child.value("position", nlohmann::json::array({0, 0}))
                                                       : nlohmann::json::array({0, 0});
          // Positions add up along the chain: a child at (1, 2) under a parent at (3, 0) has its
          // boxes placed from (4, 2).
          self(self, child, ox + number(pos, 0), oy + number(pos, 1), layer, depth + 1);
        }
      };
      walk(walk, *t, 0.0f, 0.0f, 0, 0);
    }
  return cache.emplace(prefab, std::move(out)).first->second;
}

// Takes the left edge of each terrain box, finds the highest other terrain leading up to it, and
// reports the edge when the rise lies between kLevelJoint and kLipHeight. From ground at 0, a top
// at 0.1 is a lip, while 0.004 counts as level and 0.3 as a step.
std::vector<SectionFault> SectionRules::RunningLips(const SectionLayout& s) {
  // The ninja's body is 0.12 wide: ground within that of an edge carries it up to the edge.
  constexpr float kFootWidth = 0.12f;
  std::vector<SectionFault> faults;
  const auto& solids = s.solids();
  for (const SectionLayout::Solid& b : solids) {
    if (!b.terrain) continue;
    const float x = b.left;
    std::optional<float> floor;
    // The ground before the edge must start left of it and end no more than 0.12 short of it. A
    // higher piece covering the edge counts as well, which makes the rise negative and drops the
    // edge.
    for (const SectionLayout::Solid& c : solids)
      if (c.terrain && &c != &b && c.left < x - 1e-4f && c.right > x - kFootWidth)
        floor = std::max(floor.value_or(c.top), c.top);
    if (!floor) continue;  // reached by a jump over a gap, not at a run
    const float rise = b.top - *floor;
    if (rise <= kLevelJoint || rise > kLipHeight) continue;
    // A blocker excuses the lip when it overlaps the stretch from 0.12 before the edge to 0.12
    // after it.
    const bool blocked = std::any_of(solids.begin(), solids.end(), [&](const SectionLayout::Solid& o) {
      return o.blocker && o.left <= x + kFootWidth && o.right >= x - kFootWidth;
    });
    if (blocked) continue;
    faults.push_back(
        {b.item, x,
         fmt::format("a lip {:.3g} high at x {:g}: the running ninja stops dead against it; lay the surfaces "
                     "level (a bridge stands at y -0.04 between ground pieces that reach its ends)",
                     rise, x)});
  }
  return faults;
}

float SectionPoolClaim::WidestGap(const std::string& difficulty) {
  // A single jump carries the running ninja about 2 units, a double jump about 3.
  if (difficulty == "VeryEasy") return 1.2f;
  if (difficulty == "Easy") return 1.6f;
  if (difficulty == "Medium") return 2.6f;
  // Check takes 0 as no limit, so a name not listed above lifts the gap rule.
  return 0.0f;
}

// "EspionageEasy" gives a widest gap of 1.6 and the Espionage targets; "EndSequence" matches no
// difficulty or mission and becomes a regular claim without a gap limit. The winSection and
// tutorial flags stay false here, so a caller that needs them sets them itself.
SectionPoolClaim SectionPoolClaim::FromGroup(const std::string& group) {
  SectionPoolClaim c;
  c.streamed = true;
  // "VeryEasy" also ends with "Easy"; without the exclusion the second round would overwrite 1.2
  // with 1.6.
  for (const char* d : {"VeryEasy", "Easy", "Medium"})
    if (EndsWith(group, d) && !(std::string_view(d) == "Easy" && EndsWith(group, "VeryEasy")))
      c.widestGap = WidestGap(d);
  bool special = false;
  for (MissionType t :
       {MissionType::Espionage, MissionType::Sabotage, MissionType::Assassination, MissionType::Wandering})
    if (StartsWith(group, MissionTypeName(t))) {
      c.missionTypes.push_back(t);
      special = true;
    }
  c.regular = !special;
  return c;
}

std::vector<SectionFault> SectionRules::Check(const SectionLayout& s, const SectionPoolClaim& claim) {
  std::vector<SectionFault> faults;
  if (claim.streamed || claim.winSection) {
    const int spawns = s.Count("SpawnGround");
    const int wanted = claim.streamed ? 1 : 0;
    if (spawns != wanted) {
      std::string what =
          claim.streamed
              ? fmt::format("a streamed section streams the next one exactly once: it has {} SpawnGround", spawns)
              : "the win section ends the level: it streams nothing";
      int at = -1;
      // Points at the last SpawnGround when there are too many. When the marker is missing the
      // loop does not run, and -1 blames the whole section.
      for (size_t i = 0; i < s.items().size() && spawns > wanted; ++i)
        if (s.items()[i].prefab == "SpawnGround") at = static_cast<int>(i);
      faults.push_back({at, {}, std::move(what)});
    }
    ContinuePoints(s, faults);
  }
  if (claim.tutorial) Tutorial(s, faults);
  // The 0.001 slack lets a gap laid exactly at the limit pass despite rounding in the subtraction.
  if (claim.widestGap > 0.0f)
    for (const auto& [from, to] : s.Gaps())
      if (to - from > claim.widestGap + 1e-3f)
        faults.push_back(
            {-1, from,
             fmt::format("gap at x {:g} is {:g} wide; its difficulty allows {:g}", from, to - from, claim.widestGap)});
  if (claim.regular) {
    // A shrine in a regular section would break a Wandering series the player cannot see coming.
    for (size_t i = 0; i < s.items().size(); ++i) {
      const std::string& p = s.items()[i].prefab;
      if (p == "Shrine" || p == "Scroll" || p == "BreakableBridge")
        faults.push_back(
            {static_cast<int>(i), {}, "a " + p + " belongs in a mission's special sections, not a regular pool"});
    }
  }
  if (!claim.missionTypes.empty()) MissionTargets(s, claim.missionTypes, faults);
  for (SectionFault& f : RunningLips(s)) faults.push_back(std::move(f));
  return faults;
}
