/*
 * Runs the settings screen: clicks arrive as messages, change a setting in the service or store
 * that owns it, and redraw the control from the new state. Rebinding is a small state machine held
 * in m_rebindRow, m_rebindGamepad and m_rebindSlot. BeginRebind enters it from a row's click,
 * Update feeds it key or button presses through TryRebind, and a successful binding, a cleared
 * slot, a cancel, a reset or disabling the panel leaves it. While it is active, BackButtonPressed
 * deals with the wait instead of closing the screen.
 */
#include "ui/SettingsPanel.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WindowMode.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyNavigation.h"
#include "engine/ui/Text.h"
#include "player/NinjaInput.h"
#include "progress/DataStorage.h"
#include "services/AnalyticsManager.h"
#include "services/MusicManager.h"
#include "services/SoundEffects.h"
#include "ui/ScreenFlow.h"
#include "ui/SettingsBindingRow.h"
#include "ui/SettingsSwipeButton.h"

void SettingsPanel::Deserialize(const engine::Fields& fields) {
  UIPanel::Deserialize(fields);
  fields.GetEnum("backAction", backAction,
                 {{"TO_MAIN_MENU", BackAction::TO_MAIN_MENU},
                  {"UNPAUSE_GAME", BackAction::UNPAUSE_GAME},
                  {"FIRST_GAME_START", BackAction::FIRST_GAME_START}});
  fields.Get("onButtonImage", onButtonImage);
  fields.Get("offButtonImage", offButtonImage);
  fields.Get("toggleSelected", toggleSelected);
  fields.Get("toggleUnselected", toggleUnselected);
}

// Collects the rows once and routes their clicks to BeginRebind. DrawBindings walks the same list,
// so a row added below the panel later would be neither wired nor drawn.
void SettingsPanel::Awake() {
  if (clearBinding) clearBinding->SetActive(false);
  gameObject().GetComponentsInChildren(m_rows, true);
  for (SettingsBindingRow* row : m_rows)
    row->onRebind = [this](SettingsBindingRow& r, bool gamepad, int slot) { BeginRebind(&r, gamepad, slot); };
}

void SettingsPanel::OnEnable() { StartRoutine(SetUp()); }

// Nothing is drawn here: at teardown the rows may already be gone. Opening redraws everything.
void SettingsPanel::OnDisable() { SetRebindRow(nullptr); }

// Every change of m_rebindRow goes through here, so that the hold on key navigation begins and
// ends with the wait. Setting the pointer directly could leave the arrows held or let them move
// the selection during a rebind.
void SettingsPanel::SetRebindRow(SettingsBindingRow* row) {
  m_rebindRow = row;
  // While a row waits for its key, the arrows, Enter and the pad's buttons are that key, not
  // moves between the controls.
  engine::KeyNavigation::Hold(this, row != nullptr);
}

// Draws what can be shown at once, then applies the swipe scheme and the jump choice one frame
// later.
engine::Routine SettingsPanel::SetUp() {
  SetMusicText();
  SetSoundText();
  DrawCheck(cameraShakeToggle, engine::Camera::shakeEnabled());
  // Remembered so that Update can notice a change of window mode made outside this panel.
  m_drawnFullscreen = engine::WindowMode::fullscreen();
  DrawCheck(fullscreenToggle, m_drawnFullscreen);
  SetHint(engine::Localization::Get("SETTINGS_BINDINGS_HINT"));
  DrawBindings();
  co_await engine::NextFrame{};
  // The stored scheme goes through the same setters as a click, so opening the panel also writes
  // the preference and reports the choice again. A missing value, or one other than 1 and 2,
  // selects the left side.
  const int swipe = engine::Preferences::GetInt(kSwipeKey, 0);
  if (swipe == 2)
    SetAllSwipe();
  else if (swipe == 1)
    SetRightSwipe();
  else
    SetLeftSwipe();
  SetJumpType();
}

void SettingsPanel::SetSwipeButtons(bool left, bool right) {
  if (leftSwipe) leftSwipe->SetButtonActive(left);
  if (rightSwipe) rightSwipe->SetButtonActive(right);
}

void SettingsPanel::SetLeftSwipe() {
  SetSwipeButtons(true, false);
  StoreSwipeScheme(0);
  AnalyticsManager::ControlsSelected("SwipeLeft");
}

void SettingsPanel::SetRightSwipe() {
  SetSwipeButtons(false, true);
  StoreSwipeScheme(1);
  AnalyticsManager::ControlsSelected("SwipeRight");
}

// Neither side button is active here, since swipes count anywhere on the screen.
void SettingsPanel::SetAllSwipe() {
  SetSwipeButtons(false, false);
  StoreSwipeScheme(2);
  AnalyticsManager::ControlsSelected("SwipeOnly");
}

void SettingsPanel::ToggleMusic() {
  MusicManager::MuteMusic(!MusicManager::IsMusicMuted());
  SetMusicText();
}

void SettingsPanel::ToggleSound() {
  SoundEffects::MuteSound(!SoundEffects::IsSoundMuted());
  SetSoundText();
}

void SettingsPanel::SetMusicText() {
  if (!musicOn) return;
  const bool muted = MusicManager::IsMusicMuted();
  musicOn->gameObject().SetActive(!muted);
  if (musicOff) musicOff->gameObject().SetActive(muted);
  // The button shows the sprite of the current state; when that sprite's name is empty the button
  // keeps the image it has.
  if (musicButton && !(muted ? offButtonImage : onButtonImage).empty())
    musicButton->SetSprite(muted ? offButtonImage : onButtonImage);
}

void SettingsPanel::SetSoundText() {
  if (!soundOn) return;
  const bool muted = SoundEffects::IsSoundMuted();
  soundOn->gameObject().SetActive(!muted);
  if (soundOff) soundOff->gameObject().SetActive(muted);
  if (soundButton && !(muted ? offButtonImage : onButtonImage).empty())
    soundButton->SetSprite(muted ? offButtonImage : onButtonImage);
}

void SettingsPanel::SetTapToJump() {
  DataStorage::SetJumpControl(0);
  SetJumpType();
}

void SettingsPanel::SetSwipeToJump() {
  DataStorage::SetJumpControl(1);
  SetJumpType();
}

// Does nothing without an image or a sprite name, so callers may pass optional parts unchecked.
void SettingsPanel::DrawToggle(engine::Image* image, bool selected) const {
  const std::string& sprite = selected ? toggleSelected : toggleUnselected;
  if (image && !sprite.empty()) image->SetSprite(sprite);
}

void SettingsPanel::DrawCheck(engine::Image* image, bool on) const {
  DrawToggle(image, on);
  if (engine::Transform* tick = image ? image->transform().Find("Icon") : nullptr) tick->gameObject().SetActive(on);
}

// Redraws both jump choices from the stored value: 0 marks tap, any other number marks swipe. The
// setters store first and then call this.
void SettingsPanel::SetJumpType() {
  if (!toggleTapToJump) return;
  const bool tap = DataStorage::jumpControlSetting() == 0;
  DrawToggle(toggleTapToJump, tap);
  DrawToggle(toggleSwipeToJump, !tap);
}

void SettingsPanel::ToggleCameraShake() {
  const bool on = !engine::Camera::shakeEnabled();
  engine::Camera::SetShakeEnabled(on);
  engine::Preferences::SetInt(CAMERA_SHAKE_KEY, on ? 1 : 0);
  DrawCheck(cameraShakeToggle, on);
}

// With no stored value the default of 1 leaves the shake on; any number except 0 also counts as
// on.
void SettingsPanel::ApplyCameraShakePreference() {
  engine::Camera::SetShakeEnabled(engine::Preferences::GetInt(CAMERA_SHAKE_KEY, 1) != 0);
}

void SettingsPanel::ToggleFullscreen() {
  engine::WindowMode::Toggle();
  m_drawnFullscreen = engine::WindowMode::fullscreen();
  DrawCheck(fullscreenToggle, m_drawnFullscreen);
}

// Prefers the current scene's ninja and falls back to the shared instance. The result can still be
// null, so each caller checks it before use.
NinjaInput* SettingsPanel::PlayerInput() const {
  if (NinjaInput* input = ScreenFlow::Current().SceneNinjaInput()) return input;
  return NinjaInput::_instance;
}

// The stored number and the scheme differ: 0, 1, 2 in the store stand for Left, Right, All.
void SettingsPanel::StoreSwipeScheme(int stored) {
  // Any other number is folded to 0 before it is used, so 7 gives the Left scheme and is saved as
  // 0. The preference is written even when the scene has no ninja to receive the scheme.
  if (stored != 1 && stored != 2) stored = 0;
  const SwipeDetectScreen scheme =
      stored == 2 ? SwipeDetectScreen::All : (stored == 1 ? SwipeDetectScreen::Right : SwipeDetectScreen::Left);
  if (NinjaInput* input = ScreenFlow::Current().SceneNinjaInput()) input->SetSwipeType(scheme);
  engine::Preferences::SetInt(kSwipeKey, stored);
}

void SettingsPanel::DrawBindings() {
  // Stands in when there is no ninja, so the rows can still be drawn. It is built at the first
  // call and shared by later ones.
  static const NinjaInput defaults;
  const NinjaInput* input = PlayerInput();
  for (SettingsBindingRow* row : m_rows) {
    // Turns the wait into the row's code: 0 for rows not waiting, 1 for the keyboard, 2 for the
    // gamepad. Waiting on gamepad slot 1 gives that row 2 and 1, and its second pad cell shows the
    // prompt.
    const int listening = row != m_rebindRow ? 0 : (m_rebindGamepad ? 2 : 1);
    row->Redraw(input ? *input : defaults, listening, m_rebindSlot);
  }
  if (clearBinding) clearBinding->SetActive(m_rebindRow != nullptr);
}

void SettingsPanel::SetHint(std::string text) {
  m_hint = std::move(text);
  if (bindingsHint) bindingsHint->SetText(m_hint);
}

void SettingsPanel::BeginRebind(SettingsBindingRow* row, bool gamepad, int slot) {
  // A wait can't start without an input to change or for a slot outside the range of that device.
  if (!row || !PlayerInput() || slot < 0 || slot >= NinjaInput::SlotCount(gamepad)) return;
  // All three must match for the click to cancel. A click on a different cell moves the wait there
  // directly, without cancelling first.
  if (row == m_rebindRow && gamepad == m_rebindGamepad && slot == m_rebindSlot) {
    CancelRebind();
    return;
  }
  SetRebindRow(row);
  m_rebindGamepad = gamepad;
  m_rebindSlot = slot;
  SetHint(engine::Localization::Format(gamepad ? "SETTINGS_PRESS_BUTTON_FOR" : "SETTINGS_PRESS_KEY_FOR",
                                       SettingsBindingRow::ActionText(row->action)));
  DrawBindings();
}

void SettingsPanel::CancelRebind() {
  // Returning early keeps the current hint, such as the result of the last binding, when nothing
  // is waiting.
  if (!m_rebindRow) return;
  SetRebindRow(nullptr);
  SetHint(engine::Localization::Get("SETTINGS_BINDINGS_HINT"));
  DrawBindings();
}

void SettingsPanel::ClearBinding() {
  NinjaInput* input = PlayerInput();
  if (!input || !m_rebindRow) return;
  // Copied now because SetRebindRow(nullptr) below drops the row pointer before the hint needs the
  // action.
  const InputAction action = m_rebindRow->action;
  // Refusing to empty the last binding leaves the wait active, so a press can still replace it.
  if (input->ClearSlot(action, m_rebindGamepad, m_rebindSlot) == NinjaInput::RebindResult::LastBinding) {
    SetHint(engine::Localization::Format(m_rebindGamepad ? "SETTINGS_BINDING_LAST_BUTTON" : "SETTINGS_BINDING_LAST_KEY",
                                         SettingsBindingRow::ActionText(action)));
    return;
  }
  SetRebindRow(nullptr);
  SetHint(engine::Localization::Format("SETTINGS_BINDING_CLEARED", SettingsBindingRow::ActionText(action)));
  DrawBindings();
}

void SettingsPanel::ResetBindings() {
  // The wait ends first, so no cell keeps its prompt. CancelRebind also writes the default hint,
  // which is why the confirmation is set afterwards.
  CancelRebind();
  if (NinjaInput* input = PlayerInput()) input->ResetBindings();
  SetHint(engine::Localization::Get("SETTINGS_BINDINGS_RESET_DONE"));
  DrawBindings();
}

void SettingsPanel::Update() {
  if (engine::WindowMode::fullscreen() != m_drawnFullscreen) {  // F11 while the panel is open
    m_drawnFullscreen = engine::WindowMode::fullscreen();
    DrawCheck(fullscreenToggle, m_drawnFullscreen);
  }
  if (!m_rebindRow) return;
  // Just the device being waited for is read: a key press does nothing while a gamepad slot waits,
  // and the other way round.
  if (m_rebindGamepad) {
    const std::string_view button = engine::Input::FirstButtonDown();
    if (!button.empty()) TryRebind(std::string(button));
    return;
  }
  const SDL_Scancode key = engine::Input::FirstKeyDown();
  // Escape and the Android back key cancel through BackButtonPressed.
  if (key == SDL_SCANCODE_UNKNOWN || key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_AC_BACK) return;
  TryRebind(engine::Input::KeyName(key));
}

// Only Done ends the wait. After any other result m_rebindRow stays set and the hint gives the
// reason, so Update offers the next press to the same slot.
bool SettingsPanel::TryRebind(const std::string& name) {
  NinjaInput* input = PlayerInput();
  if (!input || !m_rebindRow) return false;
  const InputAction action = m_rebindRow->action;
  const std::string shown =
      m_rebindGamepad ? SettingsBindingRow::ButtonDisplayName(name) : SettingsBindingRow::KeyDisplayName(name);
  // Rebind gets this by address to report the action that holds the name; the Taken hint shows it.
  InputAction other = action;
  switch (input->Rebind(action, m_rebindGamepad, m_rebindSlot, name, &other)) {
    case NinjaInput::RebindResult::Done:
      SetRebindRow(nullptr);
      SetHint(engine::Localization::Format("SETTINGS_BINDING_SET", SettingsBindingRow::ActionText(action), shown));
      DrawBindings();
      return true;
    case NinjaInput::RebindResult::Taken:
      SetHint(engine::Localization::Format("SETTINGS_BINDING_TAKEN", shown, SettingsBindingRow::ActionText(other)));
      return false;
    case NinjaInput::RebindResult::Reserved:
    case NinjaInput::RebindResult::Unknown:
    case NinjaInput::RebindResult::LastBinding:
      SetHint(engine::Localization::Format("SETTINGS_BINDING_RESERVED", shown));
      return false;
  }
  return false;
}

void SettingsPanel::OnMessage(std::string_view m) {
  if (m == "SetLeftSwipe")
    SetLeftSwipe();
  else if (m == "SetRightSwipe")
    SetRightSwipe();
  else if (m == "SetAllSwipe")
    SetAllSwipe();
  else if (m == "ToggleMusic")
    ToggleMusic();
  else if (m == "ToggleSound")
    ToggleSound();
  else if (m == "SetTapToJump")
    SetTapToJump();
  else if (m == "SetSwipeToJump")
    SetSwipeToJump();
  else if (m == "ToggleCameraShake")
    ToggleCameraShake();
  else if (m == "ToggleFullscreen")
    ToggleFullscreen();
  else if (m == "ResetBindings")
    ResetBindings();
  else if (m == "ClearBinding")
    ClearBinding();
  else if (m == "Close") {
    // The wait must end before the call below; otherwise BackButtonPressed would take the request
    // as a press during a rebind and return with the panel still open.
    CancelRebind();
    BackButtonPressed();
  }
}

bool SettingsPanel::BackButtonPressed() {
  if (m_rebindRow) {
    // Waiting for a press: Escape cancels; a pause key or button that also counts as the back
    // key is the press being waited for (Update takes it), not a request to close.
    const bool escape =
        engine::Input::GetKeyDown(SDL_SCANCODE_ESCAPE) || engine::Input::GetKeyDown(SDL_SCANCODE_AC_BACK);
    const bool otherPress =
        engine::Input::FirstKeyDown() != SDL_SCANCODE_UNKNOWN || !engine::Input::FirstButtonDown().empty();
    // A back request with no key or button down, for example from another source, cancels too.
    // With a pad button down and no Escape, the wait goes on and Update reads that button.
    if (escape || !otherPress) CancelRebind();
    return true;
  }
  // On the first start, leaving the panel is what confirms the choice of controls, and this is
  // reported before the panel closes.
  if (backAction == BackAction::FIRST_GAME_START) ScreenFlow::Current().FirstGameControlSelected();
  ScreenFlow::Current().CloseSettingPanel();
  return true;
}
