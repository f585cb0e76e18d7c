/*
 * Drives the shared panel stack through pushes, pops and the back key, using probe panels that
 * count how often they are asked and can rewrite the stack from inside their answer. The manager
 * is one instance for the whole process, so the fixture empties it around each test, while the
 * panels live in a world the fixture owns. Tests push the bottom panel first, because the last one
 * pushed is the first one asked.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "ui/UIPanel.h"
#include "ui/UIPanelManager.h"

namespace {

// A panel that records being asked and answers as configured; an answering panel may change
// the stack, as real ones do.
struct ProbePanel : UIPanel {
  bool answer = false;
  int asked = 0;
  std::function<void()> onAnswer;
  bool BackButtonPressed() override {
    ++asked;
    if (answer && onAnswer) onAnswer();
    return answer;
  }
};

class UIPanelManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { UIPanelManager::Instance().Clear(); }
  // Runs before the world member is destroyed, so the shared manager keeps no pointers to this
  // test's panels.
  void TearDown() override { UIPanelManager::Instance().Clear(); }
  ProbePanel* Make(const char* name) { return world.CreateGameObject(name)->AddComponent<ProbePanel>(); }
  engine::World world;
};

TEST_F(UIPanelManagerTest, PopOnlyRemovesTheTopEntry) {
  auto& m = UIPanelManager::Instance();
  ProbePanel* a = Make("A");
  ProbePanel* b = Make("B");
  m.PushPanel(a);
  m.PushPanel(b);
  m.PopPanel(a);  // A is not on top: nothing changes
  ASSERT_EQ(m.panels().size(), 2u);
  EXPECT_EQ(m.TopPanel(), b);
  m.PopPanel(b);
  EXPECT_EQ(m.TopPanel(), a);
  m.PopPanel(a);
  EXPECT_EQ(m.TopPanel(), nullptr);
  m.PopPanel(a);  // empty stack: nothing happens
  // The key on an empty stack must simply return; the popped panel is no longer asked, so its
  // count stays 0.
  m.BackButtonPressed();
  EXPECT_EQ(a->asked, 0);
}

TEST_F(UIPanelManagerTest, SamePanelPushedTwiceIsPoppedOneEntryAtATime) {
  auto& m = UIPanelManager::Instance();
  ProbePanel* a = Make("A");
  m.PushPanel(a);
  m.PushPanel(a);
  m.PopPanel(a);
  EXPECT_TRUE(m.ContainsPanel(a));
  EXPECT_EQ(m.TopPanel(), a);
  m.PopPanel(a);
  EXPECT_FALSE(m.ContainsPanel(a));
}

TEST_F(UIPanelManagerTest, BackKeyWalksDownUntilAPanelAnswers) {
  auto& m = UIPanelManager::Instance();
  ProbePanel* bottom = Make("Bottom");
  ProbePanel* middle = Make("Middle");
  ProbePanel* top = Make("Top");
  middle->answer = true;
  m.PushPanel(bottom);
  m.PushPanel(middle);
  m.PushPanel(top);
  m.BackButtonPressed();
  EXPECT_EQ(top->asked, 1);
  EXPECT_EQ(middle->asked, 1);
  EXPECT_EQ(bottom->asked, 0);
}

TEST_F(UIPanelManagerTest, WalkEndsRightAfterAnAnswerThatClearsTheStack) {
  auto& m = UIPanelManager::Instance();
  ProbePanel* bottom = Make("Bottom");
  ProbePanel* top = Make("Top");
  top->answer = true;
  top->onAnswer = [&] {
    m.Clear();
    m.PushPanel(bottom);
  };
  bottom->answer = true;
  m.PushPanel(bottom);
  m.PushPanel(top);
  // The callback leaves bottom as the sole entry, and bottom would answer too, so its count of 0
  // proves the walk did not continue on the new stack.
  m.BackButtonPressed();
  EXPECT_EQ(top->asked, 1);
  EXPECT_EQ(bottom->asked, 0);
  EXPECT_EQ(m.TopPanel(), bottom);
}

}  // namespace
