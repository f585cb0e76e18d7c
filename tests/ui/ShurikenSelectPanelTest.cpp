// The bare shuriken list panel built from its template in the game scene: it finds its list,
// the list builds from the catalogue, and the back key stops at it.
#include <gtest/gtest.h>

#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "support/SceneFixture.h"
#include "ui/LoadShurikenButtons.h"
#include "ui/MainPanel.h"
#include "ui/ShurikenSelectPanel.h"

namespace {

class ShurikenSelectPanelTest : public testsupport::SceneFixture {};

TEST_F(ShurikenSelectPanelTest, ItsListBuildsAndTheBackKeyStopsAtIt) {
  LoadScene();
  gm->UpgradeToMain();  // the main menu alone on the stack
  ASSERT_EQ(PanelStack(), std::vector<std::string>{"MainPanel"});

  const int errors = engine::Log::ErrorCount();
  engine::GameObject* go =
      engine::Templates::Instantiate(*world, "UI/ShurikenSelectPanel", {}, 0.0f, gm->mainPanel->transform().parent());
  ASSERT_NE(go, nullptr);
  auto* panel = go->GetComponent<ShurikenSelectPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->buttonLoader, nullptr);
  EXPECT_EQ(engine::Log::ErrorCount(), errors);

  panel->buttonLoader->UpdateShurikenList();
  EXPECT_EQ(panel->buttonLoader->buttonList.size(), ShurikenManager::shurikenList().shurikens.size());

  gm->PushUIPanel(panel);
  Back();
  EXPECT_EQ(PanelStack(), (std::vector<std::string>{"MainPanel", "ShurikenSelectPanel"}));
}

}  // namespace
