// The continue countdown through the real executable, headless: the heart the continue gave back
// is drawn while the countdown runs, though the last heart was lost in the middle of its blink.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/mission/ScenarioSupport.h"

namespace {
using scenario::At;
using testsupport::GameRun;
namespace fall = scenario::fall;

class ContinueCountdown : public scenario::ScenarioTest {};

TEST_F(ContinueCountdown, TheHeartGivenBackIsDrawnWhileItRuns) {
  Prepare({.gems = 3});
  // The countdown runs from the accept's release (601) to 781; the last heart was lost just
  // before the offer, in the middle of its blink.
  const std::string counting = fall::Start() + At(fall::kAccept, "click YesContinueButton");
  for (long long frame : {620LL, 700LL, 770LL}) {
    SCOPED_TRACE(frame);
    const GameRun run = Play(
        counting + At(frame - 1,
                      "screenshot " + scenario::ShotPath("continue", "countdown_" + std::to_string(frame) + ".png")),
        frame, fall::kArgs);
    EXPECT_GT(run.report["result"].value("countdown", 0), 0) << run.report["result"].dump();
    EXPECT_EQ(run.report["result"]["hearts"], 1);
    EXPECT_EQ(run.report["result"]["heartsDrawn"], nlohmann::json({"full"})) << run.report["result"].dump();
  }
}

}  // namespace
