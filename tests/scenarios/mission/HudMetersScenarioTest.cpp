// The shuriken and slide meters on the HUD through the real executable, headless: the ninja
// loader wires both bars, they show during a run only, and each drains with its own move.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/mission/ScenarioSupport.h"

namespace {
using scenario::At;
using testsupport::GameRun;

namespace fall = scenario::fall;

class HudMetersScenario : public scenario::ScenarioTest {};

TEST_F(HudMetersScenario, BothMetersShowInARunAndDrainWithAThrowAndASlide) {
  Prepare({.jumpControl = 1});
  GameRun menu = Play("at 20 click PlayButton\n", 30, fall::kArgs);
  const auto& idle = menu.report["result"]["meters"];
  ASSERT_TRUE(idle["shuriken"].is_object()) << "the loader wires the shuriken bar: " << idle.dump();
  ASSERT_TRUE(idle["slide"].is_object()) << "the loader wires the slide bar: " << idle.dump();
  EXPECT_FALSE(idle["shuriken"]["shown"].get<bool>()) << "no meters on the main menu";
  EXPECT_FALSE(idle["slide"]["shown"].get<bool>());

  // Running on the start section: full bars. Then one swipe down (a slide on the ground) and
  // one tap on the right half (a throw) at the same moment.
  const std::string moves = fall::Start() + At(150, "touch down 0 0.25 0.5") + At(151, "touch move 0 0.25 0.75") +
                            At(153, "touch up 0 0.25 0.75") + At(150, "touch down 1 0.75 0.45") +
                            At(153, "touch up 1 0.75 0.45") +
                            At(149, "screenshot " + scenario::ShotPath("mission", "hud_meters_full.png")) +
                            At(160, "screenshot " + scenario::ShotPath("mission", "hud_meters_used.png"));
  GameRun full = Play(moves, 140, fall::kArgs);
  const auto& before = full.report["result"]["meters"];
  EXPECT_TRUE(before["shuriken"]["shown"].get<bool>());
  EXPECT_TRUE(before["slide"]["shown"].get<bool>());
  EXPECT_FLOAT_EQ(before["shuriken"]["fill"].get<float>(), 1.0f);
  EXPECT_FLOAT_EQ(before["slide"]["fill"].get<float>(), 1.0f);

  GameRun used = Play(moves, 161, fall::kArgs);
  const auto& after = used.report["result"]["meters"];
  // Level 0: five stars, one thrown; one unit of slide, draining at five a second.
  EXPECT_FLOAT_EQ(after["shuriken"]["fill"].get<float>(), 4.0f / 5.0f) << used.report["ninja"].dump();
  EXPECT_LT(after["slide"]["fill"].get<float>(), 1.0f) << used.report["ninja"].dump();
}

}  // namespace
