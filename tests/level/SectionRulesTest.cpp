// The section rules on small made-up sections: each rule fires on the fault it is for, names the
// item at fault, and stays quiet on the sound version of the same section.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RegisterAll.h"
#include "level/SectionRules.h"

namespace {

using Items = std::vector<SectionLayout::Item>;

// A claim with just `streamed` changed, for rows that test the marker, continue point and danger
// rules without naming a pool group.
SectionPoolClaim Streamed() {
  SectionPoolClaim c;
  c.streamed = true;
  return c;
}

/// Flat ground over [0, 16], a spawn marker and an opening continue point.
Items Flat() {
  // The order matters, because expected item numbers are indexes into this list: ground is 0 to 3,
  // the spawn marker 4 and the continue point 5, so the first item added by `With` is 6.
  return {{"Ground", 0, 0},  {"Ground", 4, 0},         {"Ground", 8, 0},
          {"Ground", 12, 0}, {"SpawnGround", 0.5f, 0}, {"ContinueSpawn", 1, 1}};
}

// Appends at the end, so items already in the list keep their indexes; the list is taken by value
// and the caller's copy stays as it was.
Items With(Items items, std::vector<SectionLayout::Item> more) {
  items.insert(items.end(), more.begin(), more.end());
  return items;
}

// Drops every item of that prefab and closes the gap, so later items move down. Taking the
// continue point out of `Flat()` frees index 5, which is where a replacement added by `With`
// lands.
Items Without(Items items, const std::string& prefab) {
  std::erase_if(items, [&](const SectionLayout::Item& i) { return i.prefab == prefab; });
  return items;
}

struct Case {
  const char* what;
  Items items;
  SectionPoolClaim claim;
  /// Expected: a fault whose message holds this, on this item (-1: the section); "" = no fault.
  std::string message;
  int item = -1;
};

TEST(SectionRules, EachRuleFindsItsFaultAndNamesTheItem) {
  RegisterAllComponents();
  SectionPoolClaim easy = SectionPoolClaim::FromGroup("Easy");
  SectionPoolClaim espionage = SectionPoolClaim::FromGroup("EspionageEasy");
  SectionPoolClaim win;
  win.winSection = true;
  SectionPoolClaim tutorial;
  tutorial.tutorial = true;
  // Ground with a 2-unit gap from 4 to 6.
  const Items gapped = {{"Ground", 0, 0},         {"Ground", 6, 0},        {"Ground", 10, 0},
                        {"SpawnGround", 0.5f, 0}, {"ContinueSpawn", 1, 1}, {"ContinueSpawn", 7, 1}};
  // A bridge over a shallow trench between ground pieces that reach its ends (7.05 and 8.95).
  auto bridged = [](float bridgeY) {
    // Ground pieces are 4 wide from their x, so item 1 ends at 7.05 and item 2 starts at 8.95,
    // while item 4 is the trench floor at -0.2. The rows below put the bridge's walking surface
    // 0.04 above its origin: at -0.04 it is level with the ground, at -0.08 it leaves a 0.04 step
    // up onto item 2.
    return Items{{"Ground", 0, 0},         {"Ground", 3.05f, 0},    {"Ground", 8.95f, 0},
                 {"Ground", 12, 0},        {"Ground", 6, -0.2f},    {"BreakableBridge", 8, bridgeY},
                 {"SpawnGround", 0.5f, 0}, {"ContinueSpawn", 1, 1}, {"ContinueSpawn", 9.8f, 1}};
  };
  const SectionPoolClaim sabotage = SectionPoolClaim::FromGroup("SabotageVeryEasy");
  Items raised = Flat();
  // Item 1 starts at x 4, where item 0 ends, so the step up of 0.1 is charged to the higher piece,
  // item 1.
  raised[1].y = 0.1f;
  const std::vector<Case> cases = {
      {"a sound section", Flat(), easy, ""},
      {"no spawn marker", Without(Flat(), "SpawnGround"), Streamed(), "exactly once", -1},
      {"two spawn markers", With(Flat(), {{"SpawnGround", 9, 0}}), Streamed(), "exactly once", 6},
      {"the win section streams", Flat(), win, "streams nothing", 4},
      {"no continue point", Without(Flat(), "ContinueSpawn"), Streamed(), "no continue point", -1},
      {"late first continue point", With(Without(Flat(), "ContinueSpawn"), {{"ContinueSpawn", 3, 1}}), Streamed(),
       "within 2 units", 5},
      {"a danger with no continue ahead", With(Flat(), {{"Spike", 3, 0}}), Streamed(), "ahead of this Spike", 6},
      {"a danger near the end is caught by the next section", With(Flat(), {{"Spike", 9, 0}}), Streamed(), ""},
      {"continue point in the ground", With(Without(Flat(), "ContinueSpawn"), {{"ContinueSpawn", 1, 0.1f}}), Streamed(),
       "in the ground", 5},
      {"continue point on spikes", With(Flat(), {{"Spike", 1.3f, 0}}), Streamed(), "on top of a Spike", 5},
      {"a gap too wide for easy", gapped, easy, "allows 1.6", -1},
      {"the same gap is fine for medium", gapped, SectionPoolClaim::FromGroup("Medium"), ""},
      {"a scroll in a regular pool", With(Flat(), {{"Scroll", 5, 0.5f}}), easy, "special sections", 6},
      {"a scroll out of reach", With(Flat(), {{"Scroll", 5, 1.6f}}), espionage, "out of reach", 6},
      {"a special section without its targets", Flat(), espionage, "none of its targets", -1},
      {"a bridge over a pit", With(gapped, {{"BreakableBridge", 5, 0}, {"Scroll", 8, 0.5f}}),
       SectionPoolClaim::FromGroup("SabotageMedium"), "bridge over a pit", 6},
      {"a tutorial gap with no reset", Without(gapped, "ContinueSpawn"), tutorial, "no TutorialReset", -1},
      {"a bridge flush with the ground", bridged(-0.04f), sabotage, ""},
      {"a bridge sunk below the ground leaves a lip where the ground goes on", bridged(-0.08f), sabotage, "a lip 0.04",
       2},
      {"a crate standing at that lip blocks anyway", With(bridged(-0.08f), {{"Crate", 9.0f, 0}}), sabotage, ""},
      {"a ground piece a little higher than the one before", raised, easy, "a lip 0.1", 1},
      {"a half-unit step is an obstacle to jump, no lip", With(Flat(), {{"GroundStep", 6, 0}}), easy, ""},
  };
  // Failures here are non-fatal, so one bad row does not hide the rest; `what` tells them apart.
  for (const Case& c : cases) {
    // Every row uses width 16, even `gapped`, whose ground ends at 14.
    const SectionLayout layout(16.0f, c.items);
    const std::vector<SectionFault> faults = SectionRules::Check(layout, c.claim);
    // A sound row is strict: a single fault of any kind fails it. It must skip the search below,
    // which would fail on an empty fault list.
    if (c.message.empty()) {
      for (const SectionFault& f : faults) ADD_FAILURE() << c.what << ": unexpected fault: " << f.message;
      continue;
    }
    bool found = false;
    // Text and item must match in the same fault. Additional faults are tolerated, so a passing
    // row does not prove that its rule fired alone.
    for (const SectionFault& f : faults) found |= f.message.find(c.message) != std::string::npos && f.item == c.item;
    std::string all;
    for (const SectionFault& f : faults) all += "\n  item " + std::to_string(f.item) + ": " + f.message;
    EXPECT_TRUE(found) << c.what << ": wanted '" << c.message << "' on item " << c.item << "; got" << all;
  }
}

}  // namespace
