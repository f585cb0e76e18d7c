// The shuriken list of the upgrade screen opens with every design in view wherever the row is
// wide enough for all of them (at every window shape, down to a tall narrow one, whose screens
// are drawn smaller), whichever design is in use.
#include <gtest/gtest.h>

#include <string>

#include "MenuSave.h"
#include "progress/DataStorage.h"
#include "progress/PlayerStats.h"
#include "scenarios/mission/ScenarioSupport.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

// The last design of Shuriken/_ShurikenList.
constexpr int kLastDesign = 7;

struct Case {
  const char* size;
  bool lastDesign;  // the last design of the catalogue owned and in use, else the first
};

TEST(ShurikenList, OpensWithEveryDesignInViewWhereTheyFit) {
  for (const Case& c : {Case{"1280x720", false}, Case{"1280x720", true}, Case{"1024x768", false}, Case{"800x360", true},
                        Case{"480x720", true}}) {
    SCOPED_TRACE(std::string(c.size) + (c.lastDesign ? " last design" : " first design"));
    testsupport::TempDir dir;
    scenario::WriteSave(dir.path() / "data", {});
    if (c.lastDesign) {
      scenario::SavedProgress progress(dir.path() / "data");
      PlayerStats::UnlockNewShuriken(kLastDesign);
      PlayerStats::SetCurrentShuriken(kLastDesign);
      ASSERT_TRUE(DataStorage::Save());
    }
    const testsupport::GameRun run = testsupport::RunGame(
        dir.path(), {"--window", c.size, "--frames", "90", "--script",
                     menutest::Script(dir, "at 20 click PlayButton\nat 40 click UpgradeButton\n")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& list = run.report["result"]["upgradeScreen"]["shurikenList"];
    ASSERT_EQ(list["centreDone"], true) << list.dump();
    EXPECT_EQ(list["centredInView"], true) << list.dump();
    EXPECT_EQ(list["allInView"], true) << list.dump();
  }
}

}  // namespace
