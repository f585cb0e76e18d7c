// The small mission card: the type's title and the goal in the description, metres for an
// infiltration, nothing changed for the endless run.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Text.h"
#include "progress/MissionData.h"
#include "ui/MissionIntroPanel.h"

namespace {

// One panel is given a mission of each type in turn and its two labels are compared with the
// localized strings. The same card is reused throughout, so a text left over from the mission
// before would show up as a mismatch. The endless case relies on that: it expects the last table
// row's title to remain.
TEST(MissionIntroPanel, WritesTheTypesTitleAndGoalAndLeavesTheCardAloneForEndless) {
  engine::Localization::Init("en");
  engine::World world;
  engine::GameObject* card = world.CreateGameObject("Card");
  auto* title = world.CreateGameObject("Title", &card->transform())->AddComponent<engine::Text>();
  auto* desc = world.CreateGameObject("Desc", &card->transform())->AddComponent<engine::Text>();
  auto* panel = card->AddComponent<MissionIntroPanel>();
  // The test assigns neither label: the panel has to pick up the children named Title and Desc,
  // which exist before it is added.
  ASSERT_EQ(panel->missionTitle, title);
  ASSERT_EQ(panel->missionDesc, desc);

  const struct {
    MissionType type;
    int goal;
    const char* titleKey;
    const char* descKey;
    // The number expected in the text. It equals the goal except for an infiltration, where one
    // goal unit is ten metres: 37 becomes 370.
    int shown;
  } cases[] = {
      {MissionType::Espionage, 3, "MISSION_ESPIONAGE_TITLE", "MISSION_ESPIONAGE_DESC", 3},
      {MissionType::Sabotage, 2, "MISSION_SABOTAGE_TITLE", "MISSION_SABOTAGE_DESC", 2},
      {MissionType::Infiltration, 37, "MISSION_INFILTRATION_TITLE", "MISSION_INFILTRATION_DESC", 370},
      {MissionType::Assassination, 5, "MISSION_ASSASSINATION_TITLE", "MISSION_ASSASSINATION_DESC", 5},
      {MissionType::Wandering, 4, "MISSION_WANDERING_TITLE", "MISSION_WANDERING_DESC", 4},
  };
  for (const auto& c : cases) {
    MissionData mission;
    mission.missionType = c.type;
    mission.goal = c.goal;
    panel->SetUI(mission);
    EXPECT_EQ(title->text(), engine::Localization::Get(c.titleKey)) << c.titleKey;
    EXPECT_EQ(desc->text(), engine::Localization::Format(c.descKey, c.shown)) << c.descKey;
  }
  MissionData endless;
  endless.missionType = MissionType::Endless;
  endless.goal = 9;
  panel->SetUI(endless);
  // Wandering is the last row of the table. Reordering the rows changes the title expected here.
  EXPECT_EQ(title->text(), engine::Localization::Get("MISSION_WANDERING_TITLE"));

  panel->SetActive(false);
  EXPECT_FALSE(card->activeSelf());
  panel->SetActive(true);
  EXPECT_TRUE(card->activeSelf());
}

}  // namespace
