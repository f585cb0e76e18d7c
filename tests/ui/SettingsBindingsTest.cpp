// Rebinding the player's keys and gamepad buttons: the rules of a rebinding, the choices kept
// over a restart, the pause binding as the back key, the settings screen's "press a key" flow
// and its fullscreen switch.
#include <SDL_events.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WindowMode.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/NinjaInput.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"
#include "ui/SettingsPanel.h"

namespace {

using Result = NinjaInput::RebindResult;

// Bindings are tested at two levels. The first fixture works on a bare NinjaInput with a temporary
// preferences file: rebind or clear a slot, then check the lists, the stored names and the input
// they lead to. The second opens the settings screen of the real scene and goes through clicks and
// key presses, which end in the same lists. Input, preferences and the window mode are static
// state shared between tests, so the fixtures reset or close what they use. Slots count from 0 in
// calls, but from 1 in stored keys and cell names.
void PadButton(Uint8 button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = 7;
  e.cbutton.button = button;
  engine::Input::HandleSdlEvent(e);
}

// Runs NinjaInput without a scene. The world is cleared before the preferences close and the input
// resets, so the component goes while both are still in use. Preferences are open before a test
// makes its input, because stored bindings are read as it wakes.
class BindingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Input::Reset();
    engine::Preferences::Open(dir.path() / "preferences.json");
  }
  void TearDown() override {
    world.Clear();
    engine::Preferences::Close();
    engine::Input::Reset();
  }
  // Creates and wakes a ninja input, which is when it takes over the stored bindings. Anything a
  // test wants read at the start must be in the preferences before this call. The world owns the
  // result, so the pointer ends with world.Clear().
  NinjaInput* MakeInput() {
    engine::GameObject* go = world.CreateGameObject("Ninja");
    auto* input = go->AddComponent<NinjaInput>();
    world.Awaken(*go);
    return input;
  }
  testsupport::TempDir dir;
  engine::World world;
};

TEST_F(BindingsTest, RebindFillsOneSlotAndRefusesTakenReservedAndUnknownNames) {
  NinjaInput* in = MakeInput();
  struct Case {
    InputAction action;
    bool gamepad;
    int slot;
    const char* name;
    Result result;
    InputAction takenBy;
  };
  // Each row is a refusal, and the rows share one input, so a row that wrongly succeeded would
  // also upset the lists checked after the loop. A taken name reports its owner: Down belongs to
  // Slide, so Jump cannot have it.
  const Case cases[] = {
      {InputAction::Jump, false, 0, "Down", Result::Taken, InputAction::Slide},
      {InputAction::Fire, false, 2, "p", Result::Taken, InputAction::Pause},  // names are matched as SDL reads them
      {InputAction::Jump, false, 1, "Escape", Result::Reserved, InputAction::Jump},
      {InputAction::Pause, false, 0, "F11", Result::Reserved, InputAction::Jump},
      {InputAction::Jump, false, 0, "NoSuchKey", Result::Unknown, InputAction::Jump},
      {InputAction::Jump, false, 3, "K", Result::Unknown, InputAction::Jump},  // there are three key slots
      {InputAction::Jump, true, 2, "Y", Result::Unknown, InputAction::Jump},   // and two button slots
      {InputAction::Slide, true, 0, "A", Result::Taken, InputAction::Jump},
      {InputAction::Slide, true, 1, "Trigger", Result::Unknown, InputAction::Jump},
  };
  for (const Case& c : cases) {
    // Rebind writes the owner only when the name is taken. The other refusals must leave this
    // starting value alone, which is why their rows expect Jump.
    InputAction other = InputAction::Jump;
    EXPECT_EQ(in->Rebind(c.action, c.gamepad, c.slot, c.name, &other), c.result) << c.name;
    EXPECT_EQ(other, c.takenBy) << c.name;
  }
  // Nothing refused changed anything.
  EXPECT_EQ(in->jumpKeys, (std::vector<std::string>{"Up", "W", "Space"}));
  EXPECT_EQ(in->slideButtons, (std::vector<std::string>{"B", "DPadDown"}));
  // A refusal must not write to the preferences either, or the template's keys would be frozen as
  // if the player had chosen them.
  EXPECT_FALSE(engine::Preferences::HasKey("BIND_KEY_JUMP_1"));

  // One slot changes; the action's other keys stay, and every slot is stored.
  EXPECT_EQ(in->Rebind(InputAction::Jump, false, 1, "k"), Result::Done);
  EXPECT_EQ(in->jumpKeys, (std::vector<std::string>{"Up", "K", "Space"}));
  // Slot 1 of the call is key number 2 in the file. The two unchanged slots are written as well,
  // so the stored set is complete by itself.
  EXPECT_EQ(engine::Preferences::GetString("BIND_KEY_JUMP_1"), "Up");
  EXPECT_EQ(engine::Preferences::GetString("BIND_KEY_JUMP_2"), "K");
  EXPECT_EQ(engine::Preferences::GetString("BIND_KEY_JUMP_3"), "Space");
  // An empty slot takes a key; a key the action has in another slot moves rather than doubles.
  EXPECT_EQ(in->Rebind(InputAction::Slide, false, 2, "X"), Result::Done);
  EXPECT_EQ(in->slideKeys, (std::vector<std::string>{"Down", "S", "X"}));
  EXPECT_EQ(in->Rebind(InputAction::Slide, false, 0, "X"), Result::Done);
  // X leaves slot 2 and replaces Down in slot 0. The emptied slot stays in the list as an empty
  // string, so the list keeps its three positions and S does not shift.
  EXPECT_EQ(in->slideKeys, (std::vector<std::string>{"X", "S", ""}));
  EXPECT_EQ(in->Rebind(InputAction::Slide, true, 1, "Y"), Result::Done);
  EXPECT_EQ(in->slideButtons, (std::vector<std::string>{"B", "Y"}));
  // A key freed by a rebinding is free for another action.
  EXPECT_EQ(in->Rebind(InputAction::Fire, false, 0, "Down"), Result::Done);
  EXPECT_EQ(in->fireKeys, (std::vector<std::string>{"Down", "D", "Return"}));
}

TEST_F(BindingsTest, ASlotIsClearedButNeverTheActionsLastOne) {
  NinjaInput* in = MakeInput();
  EXPECT_EQ(in->ClearSlot(InputAction::Jump, false, 0), Result::Done);
  EXPECT_EQ(in->jumpKeys, (std::vector<std::string>{"", "W", "Space"}));
  // The fallback "?" tells a slot stored as empty from one that was never stored. Without the
  // stored empty string, the default key would return at the next start.
  EXPECT_EQ(engine::Preferences::GetString("BIND_KEY_JUMP_1", "?"), "");
  EXPECT_EQ(in->ClearSlot(InputAction::Jump, false, 2), Result::Done);
  // Slots 0 and 2 are already empty, so W is the last key and is refused.
  EXPECT_EQ(in->ClearSlot(InputAction::Jump, false, 1), Result::LastBinding);
  EXPECT_EQ(in->jumpKeys, (std::vector<std::string>{"", "W", ""}));
  // Keys and buttons are counted apart: jump still has W on the keyboard, yet its last button is
  // refused.
  EXPECT_EQ(in->ClearSlot(InputAction::Jump, true, 0), Result::LastBinding);  // A is its only button
  EXPECT_EQ(in->ClearSlot(InputAction::Jump, true, 1), Result::Done);         // already empty
  // The ninja jumps on W alone now, and no longer on Up.
  engine::Input::BeginFrame();
  // Update is called by hand because no world frame runs here. BeginFrame comes first, so that the
  // key fed after it counts as pressed in this frame.
  engine::Input::FeedKey(SDL_SCANCODE_UP, true);
  in->Update();
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::NONE);
  engine::Input::BeginFrame();
  engine::Input::FeedKey(SDL_SCANCODE_W, true);
  in->Update();
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::PRESSING_JUMP);
}

TEST_F(BindingsTest, SlotsAreReadBackAtTheNextStartAndDefaultsComeBack) {
  NinjaInput* first = MakeInput();
  ASSERT_EQ(first->Rebind(InputAction::Pause, false, 1, "O"), Result::Done);
  ASSERT_EQ(first->ClearSlot(InputAction::Fire, false, 1), Result::Done);
  ASSERT_EQ(first->Rebind(InputAction::Jump, true, 1, "Y"), Result::Done);
  // The choices must reach the disk before the world and the preferences are started over.
  // Reopening the same path stands in for a restart of the game, and the first pointer is not used
  // after the world is cleared.
  ASSERT_TRUE(engine::Preferences::Save());
  world.Clear();
  engine::Preferences::Open(dir.path() / "preferences.json");

  NinjaInput* next = MakeInput();
  EXPECT_EQ(next->pauseKeys, (std::vector<std::string>{"P", "O", ""}));
  // The cleared slot comes back empty and not as the template's D, while the other two keep their
  // names and positions.
  EXPECT_EQ(next->fireKeys, (std::vector<std::string>{"Right", "", "Return"}));
  EXPECT_EQ(next->jumpButtons, (std::vector<std::string>{"A", "Y"}));
  EXPECT_EQ(next->slideKeys, (std::vector<std::string>{"Down", "S", ""}));  // untouched: the template's
  next->ResetBindings();
  EXPECT_EQ(next->pauseKeys, (std::vector<std::string>{"P", "", ""}));
  EXPECT_EQ(next->jumpButtons, (std::vector<std::string>{"A", ""}));
  EXPECT_FALSE(engine::Preferences::HasKey("BIND_KEY_PAUSE_2"));
  // This slot was never rebound, but changing jump's second button stored both slots. A reset
  // therefore has to remove the whole set, not just the changed slot.
  EXPECT_FALSE(engine::Preferences::HasKey("BIND_PAD_JUMP_1"));
}

// A preferences file written before actions had slots holds one name per action; the player had
// only that key, and keeps it. The next change stores slots and drops the old key.
TEST_F(BindingsTest, AnOlderFileWithOneKeyPerActionStillLoads) {
  const auto path = dir.path() / "preferences.json";
  // The file is written by hand while no preferences are open, so the Open that follows starts
  // from exactly this text.
  engine::Preferences::Close();
  std::ofstream(path) << R"({"BIND_KEY_JUMP": "K", "BIND_PAD_FIRE": "Y", "SWIPETYPE": 1})";
  engine::Preferences::Open(path);
  const int errors = engine::Log::ErrorCount();
  NinjaInput* in = MakeInput();
  // The older form is valid input, so reading it must not log an error.
  EXPECT_EQ(engine::Log::ErrorCount(), errors);
  // The single name fills the first slot and the rest are empty. Keeping the template's W and
  // Space beside K would give the player keys they had not had.
  EXPECT_EQ(in->jumpKeys, (std::vector<std::string>{"K", "", ""}));
  EXPECT_EQ(in->fireButtons, (std::vector<std::string>{"Y", ""}));
  EXPECT_EQ(in->slideKeys, (std::vector<std::string>{"Down", "S", ""}));

  ASSERT_EQ(in->Rebind(InputAction::Jump, false, 1, "Space"), Result::Done);
  EXPECT_EQ(in->jumpKeys, (std::vector<std::string>{"K", "Space", ""}));
  ASSERT_TRUE(engine::Preferences::Save());
  std::ifstream back(path);
  const nlohmann::json stored = nlohmann::json::parse(back);
  EXPECT_FALSE(stored.contains("BIND_KEY_JUMP")) << stored.dump();
  EXPECT_EQ(stored.value("BIND_KEY_JUMP_1", ""), "K");
  EXPECT_EQ(stored.value("BIND_KEY_JUMP_2", ""), "Space");
  EXPECT_EQ(stored.value("BIND_KEY_JUMP_3", "?"), "");
  // Conversion happens per action and device: rebinding a jump key rewrites the jump keys and
  // leaves the other entries as they were.
  EXPECT_EQ(stored.value("BIND_PAD_FIRE", ""), "Y");  // untouched, still in the older form
  EXPECT_EQ(stored.value("SWIPETYPE", 0), 1);
}

TEST_F(BindingsTest, AStoredNameThatIsNoKeyIsReportedAndTheDefaultKept) {
  engine::Preferences::SetString("BIND_KEY_FIRE_2", "Banana");
  engine::Preferences::SetString("BIND_KEY_FIRE_3", "F");
  engine::Preferences::SetString("BIND_PAD_FIRE", "Z");
  const int errors = engine::Log::ErrorCount();
  NinjaInput* in = MakeInput();
  // Banana and Z are each reported once, and F is a real key. A bad name costs only its own entry:
  // slot 2 keeps D while slot 3 still takes F.
  EXPECT_EQ(engine::Log::ErrorCount(), errors + 2);
  EXPECT_EQ(in->fireKeys, (std::vector<std::string>{"Right", "D", "F"}));
  EXPECT_EQ(in->fireButtons, (std::vector<std::string>{"X", "RightTrigger"}));
}

TEST_F(BindingsTest, ThePauseBindingIsTheBackKeyAndPressesAreReportedByName) {
  NinjaInput* in = MakeInput();
  ASSERT_EQ(in->Rebind(InputAction::Pause, false, 0, "O"), Result::Done);
  engine::Input::BeginFrame();
  engine::Input::FeedKey(SDL_SCANCODE_P, true);  // the old pause key no longer is
  EXPECT_FALSE(engine::Input::backKeyDown());
  // The pressed key is reported whether or not it is bound. The settings screen needs that, since
  // a key being chosen usually has no action yet.
  EXPECT_EQ(engine::Input::FirstKeyDown(), SDL_SCANCODE_P);
  engine::Input::BeginFrame();
  engine::Input::FeedKey(SDL_SCANCODE_O, true);
  EXPECT_TRUE(engine::Input::backKeyDown());
  EXPECT_EQ(engine::Input::KeyName(engine::Input::FirstKeyDown()), "O");

  engine::Input::BeginFrame();
  // Nothing new was pressed in this frame. O was never released, so a key that is merely held must
  // not be reported again.
  EXPECT_EQ(engine::Input::FirstKeyDown(), SDL_SCANCODE_UNKNOWN);
  EXPECT_TRUE(engine::Input::FirstButtonDown().empty());
  PadButton(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_TRUE(engine::Input::backKeyDown());
  EXPECT_EQ(engine::Input::FirstButtonDown(), "Start");

  // Without the ninja's input there is no pause binding.
  world.Clear();
  engine::Input::BeginFrame();
  // Start is still down from above, so it is released first. The next press is then a fresh one,
  // and the false result comes from the missing binding and not from a held button.
  PadButton(SDL_CONTROLLER_BUTTON_START, false);
  PadButton(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_FALSE(engine::Input::backKeyDown());
}

// Window mode is static, so one test walks it through several starts in order, and each step
// depends on the choice stored by the one before. The callback records the changes asked of the
// window, which separates the state that is kept from the calls that are made.
TEST(WindowModeTest, StartsAsStoredAppliesOnlyChangesAndStoresThem) {
  testsupport::TempDir dir;
  engine::Preferences::Open(dir.path() / "preferences.json");
  std::vector<bool> applied;
  auto apply = [&](bool full) { applied.push_back(full); };

  engine::WindowMode::Install(apply, false);  // nothing stored: a window, nothing to apply
  EXPECT_FALSE(engine::WindowMode::fullscreen());
  EXPECT_TRUE(applied.empty());
  // Toggle makes the one recorded change. The Set after it asks for the state already reached, so
  // the callback must not run a second time.
  engine::WindowMode::Toggle();
  engine::WindowMode::Set(true);  // already so
  EXPECT_EQ(applied, std::vector<bool>{true});
  EXPECT_EQ(engine::Preferences::GetInt(engine::WindowMode::FULLSCREEN_KEY), 1);

  applied.clear();
  // The false passed here loses to the stored 1: without a request at the start, the player's last
  // choice decides.
  engine::WindowMode::Install(apply, false);  // the next start: the stored choice is applied
  EXPECT_TRUE(engine::WindowMode::fullscreen());
  EXPECT_EQ(applied, std::vector<bool>{true});

  applied.clear();
  engine::WindowMode::Install(nullptr, false);  // headless: kept and stored only
  engine::WindowMode::Toggle();
  // With no callback the mode still flips and is stored as 0, which is also what the next Install
  // finds.
  EXPECT_FALSE(engine::WindowMode::fullscreen());
  EXPECT_EQ(engine::Preferences::GetInt(engine::WindowMode::FULLSCREEN_KEY), 0);
  // The stored choice is 0, but a start with true overrides it. The window is taken to be
  // fullscreen already, so nothing is applied.
  engine::WindowMode::Install(apply, true);  // the command line asked: the window already is
  EXPECT_TRUE(engine::WindowMode::fullscreen());
  EXPECT_TRUE(applied.empty());
  // The callback holds a reference to the local list, so it must be dropped before this test
  // returns. The Set that follows is a real change, from fullscreen to window, and still reaches
  // no callback.
  engine::WindowMode::Uninstall();
  engine::WindowMode::Set(false);
  EXPECT_TRUE(applied.empty());
  engine::Preferences::Close();
}

/// The settings screen of the real scene, opened over the main menu.
class SettingsFlowTest : public testsupport::SceneFixture {
 protected:
  // The language is fixed before the scene loads, because the tests compare hints and labels with
  // English sentences.
  void SetUp() override {
    engine::Localization::Init("en");
    LoadScene();
    gm->MainMenuToSettings();  // over the title screen
    Frame();
    Frame();  // the panel draws its schemes one frame after opening
    panel = gm->settingsPanel;
    ASSERT_NE(gm->ninjaInput, nullptr);
  }
  void TearDown() override {
    // Window mode outlives the scene, so a test that ended in fullscreen would otherwise pass it
    // on to the next one.
    engine::WindowMode::Set(false);
    SceneFixture::TearDown();
  }
  // Looks a part up below the panel's Frame and returns null if the path leads nowhere. ClickCell
  // and CellText use the result without a check, so their row and cell names must exist.
  engine::GameObject* Part(const std::string& path) const {
    engine::Transform* t = panel->transform().Find("Frame/" + path);
    return t ? &t->gameObject() : nullptr;
  }
  void ClickCell(const std::string& row, const char* cell) {
    Part(row + "/" + cell)->GetComponent<engine::Button>()->Click();
  }
  std::string CellText(const std::string& row, const char* cell) const {
    return Part(row + "/" + cell + "/Label")->GetComponent<engine::Text>()->text();
  }
  // Press and release take a frame each, so the panel sees one complete key press and the same key
  // can be pressed again later.
  void Press(SDL_Scancode key) {
    Frame([key] { engine::Input::FeedKey(key, true); });
    Frame([key] { engine::Input::FeedKey(key, false); });
  }
  SettingsPanel* panel = nullptr;
};

TEST_F(SettingsFlowTest, APressedKeyFillsTheSlotATakenOneIsNamedAndEscCancelsWithoutClosing) {
  auto cells = [&](const std::string& row) {
    return std::vector<std::string>{CellText(row, "Key1"), CellText(row, "Key2"), CellText(row, "Key3"),
                                    CellText(row, "Pad1"), CellText(row, "Pad2")};
  };
  // Cells show display names, not stored ones: the empty third slot is a dash and DPadDown becomes
  // an arrow.
  EXPECT_EQ(cells("SlideBinding"), (std::vector<std::string>{"Down", "S", "-", "B", "D-pad ↓"}));
  EXPECT_FALSE(Part("ClearBinding")->activeSelf());
  ClickCell("SlideBinding", "Key1");
  EXPECT_TRUE(panel->rebinding());
  // The waiting cell shows an ellipsis in place of its key, but the binding has not changed yet.
  // That is why cancelling can bring Down back.
  EXPECT_EQ(CellText("SlideBinding", "Key1"), "…");
  EXPECT_EQ(panel->hintText(), "Press the new key for Slide / dive. Esc cancels.");
  EXPECT_EQ(CellText("SlideBinding", "Key2"), "S");
  EXPECT_TRUE(Part("ClearBinding")->activeSelf());

  Press(SDL_SCANCODE_UP);  // jump's
  // A refused key leaves the slot waiting, so the player can try another without clicking the cell
  // again.
  EXPECT_TRUE(panel->rebinding());
  EXPECT_EQ(panel->hintText(), "Up is already used for Jump. Press another one, or Esc.");
  Press(SDL_SCANCODE_P);  // pause's, which is also a back key: refused, and the screen stays
  EXPECT_TRUE(panel->rebinding());
  EXPECT_EQ(PanelStack(), (std::vector<std::string>{"IntroPanel", "SettingsPanel"}));

  Press(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(panel->rebinding());
  EXPECT_FALSE(Part("ClearBinding")->activeSelf());
  EXPECT_EQ(CellText("SlideBinding", "Key1"), "Down");
  // Escape is also the back key. While a slot waits it ends only the waiting, so the settings
  // panel is still on top of the stack.
  EXPECT_EQ(PanelStack(), (std::vector<std::string>{"IntroPanel", "SettingsPanel"}));

  ClickCell("SlideBinding", "Key3");
  Press(SDL_SCANCODE_K);
  EXPECT_FALSE(panel->rebinding());
  EXPECT_EQ(cells("SlideBinding"), (std::vector<std::string>{"Down", "S", "K", "B", "D-pad ↓"}));
  EXPECT_EQ(panel->hintText(), "Slide / dive is now on K.");
  EXPECT_EQ(engine::Preferences::GetString("BIND_KEY_SLIDE_3"), "K");

  // Down's slot cleared with the clear control: the slide keys are S and K.
  ClickCell("SlideBinding", "Key1");
  // The clear control acts on the slot that is waiting, so a cell has to be clicked before it.
  Part("ClearBinding")->GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(panel->rebinding());
  EXPECT_EQ(panel->hintText(), "A slot of Slide / dive is empty now.");
  EXPECT_EQ(cells("SlideBinding"), (std::vector<std::string>{"-", "S", "K", "B", "D-pad ↓"}));

  // The ninja (woken as a run does) slides on K and S now, and no longer on Down.
  gm->CloseSettingPanel();
  // The ninja's input is asleep in the menu although the panel edits its bindings, so it is
  // switched on before its reaction to keys is read.
  gm->ninjaInput->gameObject().SetActive(true);
  Frame([] { engine::Input::FeedKey(SDL_SCANCODE_DOWN, true); });
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::NONE);
  Frame([] {
    engine::Input::FeedKey(SDL_SCANCODE_DOWN, false);
    engine::Input::FeedKey(SDL_SCANCODE_K, true);
  });
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::PRESSING_SLIDE);
  // K is released and a plain frame passes, so the slide expected next comes from S and not from
  // K's press.
  Frame([] { engine::Input::FeedKey(SDL_SCANCODE_K, false); });
  Frame();
  Frame([] { engine::Input::FeedKey(SDL_SCANCODE_S, true); });
  EXPECT_EQ(NinjaInput::inputState, NinjaInputState::PRESSING_SLIDE);
}

TEST_F(SettingsFlowTest, TheLastKeyOfAnActionIsNotClearedAndTheHintSaysWhy) {
  ClickCell("PauseBinding", "Key1");  // P, pause's only key
  Part("ClearBinding")->GetComponent<engine::Button>()->Click();
  // The refused clear does not end the rebinding: the slot still waits, so another key or Escape
  // is needed to leave it.
  EXPECT_TRUE(panel->rebinding());
  EXPECT_EQ(panel->hintText(), "Pause / back needs at least one key. Press another one, or Esc.");
  EXPECT_EQ(gm->ninjaInput->pauseKeys, (std::vector<std::string>{"P", "", ""}));
  Press(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(CellText("PauseBinding", "Key1"), "P");
}

// Keys SDL names only in English are shown in the player's language, in the cells and in
// the hints a press brings; letters keep their own names.
TEST_F(SettingsFlowTest, KeyNamesFollowThePlayersLanguage) {
  struct Case {
    const char* lang;
    std::vector<std::string> jump, fire;
    const char* taken;
  };
  const Case cases[] = {
      {"de",
       {"↑", "W", "Leertaste"},
       {"→", "D", "Eingabe"},
       "Leertaste ist schon für Springen belegt. Eine andere drücken oder Esc."},
      {"fr", {"↑", "W", "Espace"}, {"→", "D", "Entrée"}, "Espace sert déjà à Sauter. Choisis-en un autre, ou Échap."},
      {"en",
       {"Up", "W", "Space"},
       {"Right", "D", "Return"},
       "Space is already used for Jump. Press another one, or Esc."},
  };
  // The refused Space and the closing Escape change no binding, so each language starts from the
  // same keys. English comes last, which leaves the language as SetUp had set it.
  for (const Case& c : cases) {
    engine::Localization::Init(c.lang);
    // Closing and reopening makes the panel write its labels anew in the language just chosen. The
    // two frames are the same wait as in SetUp.
    gm->CloseSettingPanel();
    gm->MainMenuToSettings();
    Frame();
    Frame();
    for (int i = 0; i < 3; ++i) {
      const std::string cell = "Key" + std::to_string(i + 1);
      EXPECT_EQ(CellText("JumpBinding", cell.c_str()), c.jump[static_cast<size_t>(i)]) << c.lang;
      EXPECT_EQ(CellText("FireBinding", cell.c_str()), c.fire[static_cast<size_t>(i)]) << c.lang;
    }
    ClickCell("SlideBinding", "Key1");
    Press(SDL_SCANCODE_SPACE);
    EXPECT_EQ(panel->hintText(), c.taken) << c.lang;
    Press(SDL_SCANCODE_ESCAPE);
  }
}

TEST_F(SettingsFlowTest, AGamepadButtonIsTakenFromThePadAndTheSameCellAgainCancels) {
  ClickCell("JumpBinding", "Pad2");
  EXPECT_EQ(CellText("JumpBinding", "Pad2"), "…");
  EXPECT_EQ(CellText("JumpBinding", "Pad1"), "A");
  Press(SDL_SCANCODE_K);  // a key is not a gamepad button
  // The cell waits for a gamepad button, so the key press neither fills the slot nor ends the
  // waiting.
  EXPECT_TRUE(panel->rebinding());
  Frame([] { PadButton(SDL_CONTROLLER_BUTTON_Y, true); });
  EXPECT_FALSE(panel->rebinding());
  EXPECT_EQ(gm->ninjaInput->jumpButtons, (std::vector<std::string>{"A", "Y"}));
  EXPECT_EQ(CellText("JumpBinding", "Pad2"), "Y");
  // A button choice goes to jump's button list and leaves its keys alone.
  EXPECT_EQ(gm->ninjaInput->jumpKeys, (std::vector<std::string>{"Up", "W", "Space"}));

  ClickCell("FireBinding", "Key2");
  // A second click on the waiting cell works as a cancel, while a click on a different cell moves
  // the waiting to that one.
  ClickCell("FireBinding", "Key2");
  EXPECT_FALSE(panel->rebinding());
  ClickCell("FireBinding", "Key2");
  ClickCell("FireBinding", "Key3");  // another slot: it waits there instead
  EXPECT_TRUE(panel->rebinding());
  // The slot counts from 0, so the cell named Key3 is slot 2.
  EXPECT_EQ(panel->rebindSlot(), 2);
  // The cell left behind shows its own key again, so no more than one of the two looks as if it
  // were waiting.
  EXPECT_EQ(CellText("FireBinding", "Key2"), "D");
  panel->OnMessage("ResetBindings");
  // Y, chosen above, is gone from the cell without another frame, so the reset redraws the row
  // itself.
  EXPECT_EQ(CellText("JumpBinding", "Pad2"), "-");
}

TEST_F(SettingsFlowTest, TheFullscreenSwitchStoresItsChoiceAndFollowsF11) {
  engine::GameObject* box = Part("Fullscreen");
  // Returns an empty name when the image has no sprite, so a missing picture fails the comparison
  // and does not crash the test.
  auto sprite = [&] {
    const engine::Sprite* s = box->GetComponent<engine::Image>()->sprite();
    return s ? s->name : std::string();
  };
  auto tick = [&] { return box->transform().Find("Icon")->gameObject().activeSelf(); };
  EXPECT_FALSE(tick());
  box->GetComponent<engine::Button>()->Click();
  // The click shows at once, with no frame in between.
  EXPECT_TRUE(engine::WindowMode::fullscreen());
  EXPECT_EQ(engine::Preferences::GetInt("FULLSCREEN"), 1);
  EXPECT_EQ(sprite(), "ui/button_square_selected");
  EXPECT_TRUE(tick());
  engine::WindowMode::Toggle();  // what F11 does
  // This change does not come through the panel's own button, so the panel needs a frame to notice
  // it and redraw the box.
  Frame();
  EXPECT_EQ(sprite(), "ui/button_square");
  EXPECT_FALSE(tick());
}

}  // namespace

namespace {

// Every control of both settings screens, and their headings, stand on the parchment's face,
// clear of its rolled edge (56 of its 920 units at each side), at any window shape.
TEST_F(SettingsFlowTest, EveryControlStandsClearOfTheParchmentsEdge) {
  // The second screen is put on the stack as well, so that both are open while their parts are
  // measured.
  gm->PushUIPanel(gm->firstGameControlsPanel);
  Frame();
  const int oldW = engine::Screen::width(), oldH = engine::Screen::height();
  // The cast gives both entries of the list the same pointer type, which the loop's braced list
  // requires.
  for (SettingsPanel* screen : {panel, static_cast<SettingsPanel*>(gm->firstGameControlsPanel)}) {
    engine::Transform* frame = screen->transform().Find("Frame");
    ASSERT_NE(frame, nullptr);
    std::vector<engine::Transform*> parts;
    std::vector<engine::Button*> buttons;
    screen->gameObject().GetComponentsInChildren(buttons, true);
    for (engine::Button* b : buttons)
      if (b->gameObject().name() != "CloseButton") parts.push_back(&b->transform());  // on the corner by design
    for (const char* label : {"ControlsLabel", "JumpLabel", "AudioLabel", "BindingsLabel", "BindingsHint"})
      parts.push_back(frame->Find(label));
    // A minimum count keeps the test from passing on a nearly empty list. Labels that were not
    // found are in the list as null pointers and are caught in the inner loop.
    ASSERT_GT(parts.size(), 30u);
    for (const auto& [w, h] : {std::pair{1280, 720}, {1024, 768}, {1680, 720}, {800, 360}}) {
      engine::Screen::SetSize(w, h);
      const engine::Rect f = frame->gameObject().GetComponent<engine::RectTransform>()->screenRect();
      // The rolled edge scales with the frame: one that is 460 pixels wide has an edge of 56 / 920
      // * 460 = 28 pixels. Only the left and right sides are checked.
      const float edge = 56.0f / 920.0f * f.w;
      for (engine::Transform* t : parts) {
        ASSERT_NE(t, nullptr);
        const engine::Rect r = t->gameObject().GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_GE(r.x, f.x + edge) << screen->gameObject().name() << " " << t->gameObject().name() << " " << w;
        EXPECT_LE(r.x + r.w, f.x + f.w - edge)
            << screen->gameObject().name() << " " << t->gameObject().name() << " " << w;
      }
    }
  }
  // The screen size is shared state, so the old one is put back for the tests that follow.
  engine::Screen::SetSize(oldW, oldH);
}

}  // namespace
