// The in-house advertising in the real scene: the interstitial card at every fourth return
// from a run's end screens, closed by its control, and the rewarded-video card counting down
// on real time over the frozen menu.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/HXRewardedAds.h"
#include "services/InHouseAdsService.h"
#include "support/SceneFixture.h"

namespace {

class AdsSceneTest : public testsupport::SceneFixture {
 protected:
  void SetUp() override {
    engine::Localization::Init("en");
    InHouseAdsService::Shared().Skip();  // no card left over from another test
    LoadScene();
  }
  engine::GameObject* Card(const std::string& path = "") const {
    engine::GameObject* root = world->FindPath("Scene/Canvas/AdCard");
    if (!root) return nullptr;
    engine::Transform* t = root->transform().Find(path.empty() ? "Card" : "Card/Frame/" + path);
    return t ? &t->gameObject() : nullptr;
  }
  bool CardUp() const { return Card()->activeInHierarchy(); }
  std::string TextOf(const std::string& path) const { return Card(path)->GetComponent<engine::Text>()->text(); }
};

TEST_F(AdsSceneTest, TheFourthReturnFromARunShowsTheInterstitialUntilItIsClosed) {
  ASSERT_NE(Card(), nullptr);
  for (int i = 1; i <= 3; ++i) {
    gm->InGameToUpdate();
    Frame();
    EXPECT_FALSE(CardUp()) << "return " << i;
  }
  gm->InGameToUpdate();
  Frame();
  ASSERT_TRUE(CardUp());
  EXPECT_EQ(TextOf("Title"), engine::Localization::Get("AD_INTERSTITIAL_TITLE"));
  EXPECT_TRUE(Card("CloseButton")->activeInHierarchy());
  EXPECT_FALSE(Card("SkipButton")->activeInHierarchy());
  EXPECT_FALSE(Card("Bar")->activeInHierarchy());
  for (int i = 0; i < 600; ++i) Frame();  // no countdown: it waits for the player
  EXPECT_TRUE(CardUp());
  Card("CloseButton")->GetComponent<engine::Button>()->Click();
  Frame();
  EXPECT_FALSE(CardUp());
  gm->InGameToUpdate();  // the count starts again
  Frame();
  EXPECT_FALSE(CardUp());
}

TEST_F(AdsSceneTest, TheVideoCardCountsDownOnRealTimeAndFinishesWatched) {
  std::vector<std::pair<bool, bool>> answers;
  HXRewardedAds::ShowVideoAd([&](bool s, bool l) { answers.emplace_back(s, l); });
  Frame();
  ASSERT_TRUE(CardUp());
  EXPECT_EQ(engine::Time::timeScale, 0.0f);  // the menus are frozen
  EXPECT_TRUE(Card("SkipButton")->activeInHierarchy());
  EXPECT_EQ(TextOf("Countdown"), engine::Localization::Format("AD_VIDEO_COUNTDOWN", 5));
  for (int i = 0; i < 150; ++i) Frame();  // 2.5 s
  EXPECT_EQ(TextOf("Countdown"), engine::Localization::Format("AD_VIDEO_COUNTDOWN", 3));
  EXPECT_NEAR(Card("Bar/Fill")->GetComponent<engine::Image>()->fillAmount(), 0.5f, 0.02f);
  EXPECT_TRUE(answers.empty());
  for (int i = 0; i < 160; ++i) Frame();
  EXPECT_FALSE(CardUp());
  EXPECT_EQ(answers, (std::vector<std::pair<bool, bool>>{{true, true}}));
}

}  // namespace

namespace {

TEST_F(AdsSceneTest, TheBackKeyLeavesTheCardNotTheScreenBehindIt) {
  const std::vector<std::string> stack = PanelStack();
  std::vector<std::pair<bool, bool>> answers;
  HXRewardedAds::ShowVideoAd([&](bool s, bool l) { answers.emplace_back(s, l); });
  Frame();
  ASSERT_TRUE(CardUp());
  Back();
  EXPECT_FALSE(CardUp());
  EXPECT_EQ(answers, (std::vector<std::pair<bool, bool>>{{false, true}}));  // a skip
  EXPECT_EQ(PanelStack(), stack);
  Back();  // no card: the screens answer again (the title opens its quit question)
  EXPECT_EQ(PanelStack().size(), stack.size() + 1);
}

}  // namespace
