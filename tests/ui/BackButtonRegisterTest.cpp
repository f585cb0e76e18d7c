/*
 * Runs two components through a real world's frames and checks what they leave behind. The first
 * test feeds back presses, counts what each listener heard, then lets the world go out of scope
 * and asks for the register again. The second builds two objects from JSON and looks both up by id
 * after one frame.
 */
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "services/PlatformSpecific.h"
#include "ui/BackButtonRegister.h"

namespace {

struct Listener : IBackButtonListener {
  int heard = 0;
  void OnBackButtonClicked() override { ++heard; }
};

// The press goes in between BeginFrame and the world's frame. A BeginFrame with no new press after
// it, as near the end of the first test, reaches no listener.
void BackFrame(engine::World& world) {
  engine::Input::BeginFrame();
  engine::Input::FeedBack();
  world.Frame(1.0f / 60.0f, false);
}

// One test for the register's whole life: once destroyed it stays gone for the process.
TEST(BackButtonRegister, OnlyTheLatestListenerHearsAndTheRegisterEndsWithItsObject) {
  engine::Time::Reset();
  engine::Input::Reset();
  // Declared outside the block so that both outlive the world and the register, which is given
  // their bare addresses.
  Listener first, second;
  {
    engine::World world;
    BackButtonRegister* reg = BackButtonRegister::instance();
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->gameObject().name(), "BackButtonRegister");
    EXPECT_EQ(BackButtonRegister::instance(), reg);
    reg->RegisterListener(&first);
    reg->RegisterListener(&second);
    // A repeated registration adds no second entry, so one removal is enough to make the first
    // listener the latest again.
    reg->RegisterListener(&second);
    EXPECT_EQ(reg->listeners().size(), 2u);
    BackFrame(world);
    EXPECT_EQ(first.heard, 0);
    EXPECT_EQ(second.heard, 1);
    reg->UnRegisterListener(&second);
    reg->UnRegisterListener(&second);  // not there any more: nothing happens
    BackFrame(world);
    EXPECT_EQ(first.heard, 1);
    engine::Input::BeginFrame();
    world.Frame(1.0f / 60.0f, false);  // no back key: nobody hears anything
    EXPECT_EQ(first.heard, 1);
  }
  EXPECT_EQ(BackButtonRegister::instance(), nullptr) << "destroyed registers are not made again";
  engine::Input::Reset();
}

TEST(PlatformSpecific, ObjectsForAnotherPlatformAreGoneBeforeTheirFirstFrame) {
  engine::ComponentRegistry::Register<PlatformSpecific>("PlatformSpecific");
  engine::World world;
  auto* android = engine::Templates::InstantiateJson(
      world,
      nlohmann::json::parse(
          R"({"name": "AndroidOnly", "components": [{"type": "PlatformSpecific", "android": true}]})"),
      "test");
  auto* ios = engine::Templates::InstantiateJson(
      world, nlohmann::json::parse(R"({"name": "IosOnly", "components": [{"type": "PlatformSpecific", "iOS": true}]})"),
      "test");
  // Ids are taken before the frame because the second object is expected to be destroyed in it,
  // which would leave its pointer dangling.
  engine::ObjectId kept = android->id(), gone = ios->id();
  world.Frame(1.0f / 60.0f, false);
  EXPECT_NE(world.Get(kept), nullptr);
  EXPECT_EQ(world.Get(gone), nullptr);
}

}  // namespace
