// The interstitial's counting, the rewarded video's answers and the in-house provider's cards.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "services/AdsService.h"
#include "services/HXInterstitialAds.h"
#include "services/HXRewardedAds.h"
#include "services/InHouseAdsService.h"

namespace {

/// An advertising service whose readiness the test sets, recording every show.
class ScriptedAds : public AdsService {
 public:
  // Both flags start true, so a test only has to turn off the placement it wants to be without an
  // advert.
  bool interstitialReady = true;
  bool videoReady = true;
  std::vector<std::string> shown;
  // One slot: a second Show before Answer overwrites the callback of the first, which then never
  // runs.
  ShowCallback pending;
  std::string gameId;

  void Initialize(std::string_view id) override { gameId = std::string(id); }
  // The two flags cover one placement each, and any other name is never ready.
  bool IsReady(std::string_view placement) const override {
    return placement == "defaultZone" ? interstitialReady : placement == "rewardedVideoZone" && videoReady;
  }
  // Readiness is not checked here, so an entry in shown proves that the caller decided to show.
  // The result stays open until the test calls Answer.
  void Show(std::string_view placement, ShowCallback done) override {
    shown.emplace_back(placement);
    pending = std::move(done);
  }
  // The callback is moved out and the slot emptied before it runs, because the callback may call
  // Show again. Clearing the slot afterwards would throw away the request just made, and the
  // re-entry test below depends on it surviving.
  void Answer(AdShowResult r) {
    ShowCallback cb = std::move(pending);
    pending = nullptr;
    if (cb) cb(r);
  }
};

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override { AdsService::SetCurrent(&ads); }
  // The current service is a pointer to a member of this fixture, so it is taken out before that
  // member is destroyed.
  void TearDown() override { AdsService::SetCurrent(nullptr); }
  ScriptedAds ads;
};

TEST_F(AdsTest, InterstitialEveryFourthReturnAndRetriesWhenNoneReady) {
  HXInterstitialAds::Initialize(4);
  EXPECT_EQ(ads.gameId, HXInterstitialAds::kGameId);
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(HXInterstitialAds::ReturnToMenu(false)) << "return " << i;
  ads.interstitialReady = false;
  EXPECT_FALSE(HXInterstitialAds::ReturnToMenu(false));  // the fourth: none ready
  // A return that finds nothing ready leaves the counter at 4 instead of starting over, so the
  // very next return tries again.
  EXPECT_EQ(HXInterstitialAds::playCounter(), 4);
  ads.interstitialReady = true;
  EXPECT_TRUE(HXInterstitialAds::ReturnToMenu(false));  // the fifth shows one
  ASSERT_EQ(ads.shown, std::vector<std::string>{"defaultZone"});
  EXPECT_EQ(HXInterstitialAds::playCounter(), 0);
  ads.Answer(AdShowResult::Skipped);  // the result is ignored
  // The show put the counter back to 0, so three more returns pass quietly and the fourth shows
  // again.
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(HXInterstitialAds::ReturnToMenu(false));
  EXPECT_TRUE(HXInterstitialAds::ReturnToMenu(false));
  EXPECT_EQ(ads.shown.size(), 2u);
}

TEST_F(AdsTest, ForcedReturnShowsAtOnce) {
  HXInterstitialAds::Initialize(4);
  // The first return after Initialize would not be due at an interval of 4, so the show comes from
  // the force flag alone.
  EXPECT_TRUE(HXInterstitialAds::ReturnToMenu(true));
  EXPECT_EQ(HXInterstitialAds::playCounter(), 0);
}

TEST_F(AdsTest, VideoNotReadyAnswersAtOnceWithoutShowing) {
  ads.videoReady = false;
  EXPECT_FALSE(HXRewardedAds::videoAvailable());
  std::vector<std::pair<bool, bool>> answers;
  HXRewardedAds::ShowVideoAd([&](bool s, bool l) { answers.emplace_back(s, l); });
  // The first flag tells whether the video was watched to its end, the second whether there was
  // one to show. Here both are false, and the answer has come before ShowVideoAd returns.
  EXPECT_EQ(answers, (std::vector<std::pair<bool, bool>>{{false, false}}));
  EXPECT_TRUE(ads.shown.empty());
}

TEST_F(AdsTest, VideoResultsMapToSuccessAndLoaded) {
  const std::pair<AdShowResult, bool> cases[] = {
      {AdShowResult::Finished, true}, {AdShowResult::Skipped, false}, {AdShowResult::Failed, false}};
  for (auto [result, success] : cases) {
    std::vector<std::pair<bool, bool>> answers;
    HXRewardedAds::ShowVideoAd([&](bool s, bool l) { answers.emplace_back(s, l); });
    // With a video ready the answer has to wait for the service's result.
    EXPECT_TRUE(answers.empty());
    ads.Answer(result);
    // The second flag is true even for Failed, since the video was ready when it was asked for.
    EXPECT_EQ(answers, (std::vector<std::pair<bool, bool>>{{success, true}}));
  }
}

TEST_F(AdsTest, SecondVideoReplacesTheKeptCallbackAndTheCallbackIsClearedBeforeItRuns) {
  int first = 0, second = 0, reentered = 0;
  HXRewardedAds::ShowVideoAd([&](bool, bool) { ++first; });
  HXRewardedAds::ShowVideoAd([&](bool, bool) {
    ++second;
    // A show from inside the answer is a new request, not the old one again.
    HXRewardedAds::ShowVideoAd([&](bool, bool) { ++reentered; });
  });
  // This answers the second request, whose callback asks for a third video. That one now waits in
  // the service, so reentered is still 0 until the next Answer.
  ads.Answer(AdShowResult::Finished);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(reentered, 0);
  ads.Answer(AdShowResult::Finished);
  EXPECT_EQ(reentered, 1);
  EXPECT_EQ(second, 1);
}

TEST(InHouseAdsTest, VideoCardFinishesAfterItsCountdownOrIsSkipped) {
  InHouseAdsService ads(3.0f);
  EXPECT_TRUE(ads.IsReady("rewardedVideoZone"));
  EXPECT_TRUE(ads.IsReady("defaultZone"));
  EXPECT_FALSE(ads.IsReady("otherZone"));

  std::vector<AdShowResult> results;
  ads.Show("rewardedVideoZone", [&](AdShowResult r) { results.push_back(r); });
  EXPECT_TRUE(ads.showing());
  EXPECT_EQ(ads.secondsLeft(), 3);
  ads.Tick(0.5f);
  EXPECT_EQ(ads.secondsLeft(), 3);  // 2.5 s rounds up
  // 3.0 less 0.5 and 1.0 leaves 1.5 s, which is shown as 2.
  ads.Tick(1.0f);
  EXPECT_EQ(ads.secondsLeft(), 2);
  ads.Close();  // closing early is a skip
  EXPECT_EQ(results, std::vector<AdShowResult>{AdShowResult::Skipped});
  EXPECT_FALSE(ads.showing());

  ads.Show("rewardedVideoZone", [&](AdShowResult r) { results.push_back(r); });
  // Ten ticks of 0.4 s make 4 s. The 3 s countdown runs out on about the eighth, and the ticks
  // after it must not answer again.
  for (int i = 0; i < 10; ++i) ads.Tick(0.4f);
  EXPECT_EQ(results.back(), AdShowResult::Finished);
  EXPECT_EQ(results.size(), 2u);  // answered once
  EXPECT_FALSE(ads.showing());
}

TEST(InHouseAdsTest, InterstitialClosesFinishedAndUnknownPlacementFails) {
  InHouseAdsService ads;
  std::vector<AdShowResult> results;
  ads.Show("defaultZone", [&](AdShowResult r) { results.push_back(r); });
  ads.Tick(100.0f);  // no countdown: stays up until closed
  EXPECT_TRUE(ads.showing());
  ads.Close();
  ads.Show("nowhere", [&](AdShowResult r) { results.push_back(r); });
  // The first answer comes from Close and the second from Show itself, which fails an unknown
  // placement at once.
  EXPECT_EQ(results, (std::vector<AdShowResult>{AdShowResult::Finished, AdShowResult::Failed}));
}

TEST(InHouseAdsTest, ThroughTheRewardedVideoASkipIsNotAWatch) {
  InHouseAdsService ads(2.0f);
  AdsService::SetCurrent(&ads);
  std::vector<std::pair<bool, bool>> answers;
  HXRewardedAds::ShowVideoAd([&](bool s, bool l) { answers.emplace_back(s, l); });
  ads.Skip();
  HXRewardedAds::ShowVideoAd([&](bool s, bool l) { answers.emplace_back(s, l); });
  // One tick as long as the countdown is enough to finish the card.
  ads.Tick(2.0f);
  AdsService::SetCurrent(nullptr);
  EXPECT_EQ(answers, (std::vector<std::pair<bool, bool>>{{false, true}, {true, true}}));
}

}  // namespace
