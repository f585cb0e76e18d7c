/*
 * Draws one chest slot from its PlayerStats record and acts on a press of it. SetChest derives the
 * state from the record and the clock and redraws the parts; the chest notification, the menu's
 * SetButton and Update all lead to it. Update covers what changes as time passes: the countdown,
 * its end and the waiting text. A press reads the record again in TryToOpenChest instead of
 * relying on the state last drawn.
 */
#include "ui/ChestButton.h"

#include <cstdint>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyNavigation.h"
#include "engine/ui/Text.h"
#include "presentation/UISpriteAnimation.h"
#include "progress/ChestManager.h"
#include "progress/PlayerStats.h"
#include "storage/DateTime.h"
#include "ui/MissionButton.h"
#include "ui/ScreenFlow.h"

namespace {
void SetShown(engine::Component* c, bool shown) {
  if (c) c->gameObject().SetActive(shown);
}

/// Ticks from now until the slot's opening time (negative once passed).
std::int64_t TicksLeft(const ChestData& chest) { return chest.ChestAvailableTime().Ticks() - DateTime::Now().Ticks(); }
}  // namespace

void ChestButton::Deserialize(const engine::Fields& fields) {
  fields.Get("chestIndex", chestIndex);
  // A bad index is reported and replaced, because the slot lookups later use chestIndex without
  // another range check.
  if (chestIndex < 0 || chestIndex >= ChestManager::NumberOfChests) {
    fields.Error("chestIndex", "must be 0 to 3; slot 0 is used");
    chestIndex = 0;
  }
  fields.Get("affordPriceColor", affordPriceColor);
  fields.Get("notAffordPriceColor", notAffordPriceColor);
  fields.Get("chestSprites", m_chestSprites);
  fields.Get("readySprites", m_readySprites);
}

void ChestButton::ShowReadyGlow(bool shown) {
  if (!readyGlow) return;
  readyGlow->SetActive(shown);
  // SetChest comes here every frame while a timer is on, so Play is called only on a glow that is
  // not playing yet.
  if (UISpriteAnimation* anim = shown ? readyGlow->GetComponent<UISpriteAnimation>() : nullptr)
    if (!anim->playing()) anim->Play();
}

void ChestButton::OnEnable() {
  // A zero handle means not subscribed, so a repeated enable cannot add the callback twice. The
  // callback captures this, so OnDisable has to remove it.
  if (m_subscription == 0) m_subscription = PlayerStats::OnChestChanged.Add([this] { ChestChanged(); });
}

void ChestButton::OnDisable() {
  if (m_subscription != 0) PlayerStats::OnChestChanged.Remove(m_subscription);
  m_subscription = 0;
}

void ChestButton::SetButton() { SetChest(); }

void ChestButton::ChestChanged() { SetChest(); }

// The result is fractional: 90 seconds left give 1.5, and 30 seconds past the opening time give
// -0.5. Before the player stats are ready it is 0, which would read as time reached; SetChest
// returns before it could meet that case.
double ChestButton::AvailableInMinutes() const {
  if (!PlayerStats::initialized()) return 0.0;
  return static_cast<double>(TicksLeft(PlayerStats::GetChestData(chestIndex))) /
         static_cast<double>(DateTime::TicksPerMinute);
}

const char* ChestButton::UnlockTextKey() {
  switch (engine::KeyNavigation::markDevice()) {
    case engine::InputDevice::Keyboard:
      return "KEY_TO_UNLOCK";
    case engine::InputDevice::Gamepad:
      return "PAD_TO_UNLOCK";
    // Any other device is told apart by its pointer: a click for a mouse, a tap otherwise.
    default:
      return engine::Input::pointerIsMouse() ? "CLICK_TO_UNLOCK" : "TAP_TO_UNLOCK";
  }
}

void ChestButton::SetChest() {
  if (!PlayerStats::initialized()) return;
  const ChestData& chest = PlayerStats::GetChestData(chestIndex);
  const ChestAwardType type = chest.ChestType();
  if (type == CHEST_EMPTY) {
    m_state = State::Empty;
    if (button) button->SetInteractable(false);
    SetShown(chestImage, false);
    SetShown(availableTimeText, false);
    SetShown(emptyText, true);
    if (emptyText) emptyText->SetText(engine::Localization::Get("CHEST_EMPTY"));
    if (priceBox) priceBox->SetActive(false);
    ShowReadyGlow(false);
    return;
  }
  // The slot may have been drawn empty before, so the parts hidden by that branch have to come
  // back.
  if (button) button->SetInteractable(true);
  SetShown(emptyText, false);
  SetShown(chestImage, true);
  SetShown(availableTimeText, true);

  std::string status;
  // The timer flag is tested before the time, so a chest whose timer has not been started stays
  // Waiting whatever opening time its record holds.
  if (!chest.TimerOn()) {
    m_state = State::Waiting;
    status = engine::Localization::Get(ChestManager::ChestTimersOn() > 0 ? "LOCKED_TITLE" : UnlockTextKey());
  } else if (AvailableInMinutes() <= 0.0) {
    m_state = State::Ready;
    status = engine::Localization::Get("OPEN_TITLE");
  } else {
    m_state = State::CountingDown;
    status = MissionButton::CountdownText(MissionButton::CountdownOf(TicksLeft(chest)));
  }
  if (availableTimeText) availableTimeText->SetText(std::move(status));
  if (priceBox) priceBox->SetActive(m_state == State::CountingDown);
  ShowReadyGlow(m_state == State::Ready);
  if (m_state == State::CountingDown && openChestCost) {
    const int cost = ChestManager::OpenCost(chestIndex);
    openChestCost->SetText(std::to_string(cost));
    // Holding exactly the price counts as enough: 5 gems at a cost of 5 keep the normal colour, 4
    // switch it.
    openChestCost->SetColor(PlayerStats::PlayerGems() < cost ? notAffordPriceColor : affordPriceColor);
  }
  if (chestImage) {
    // Sprites by kind: CHEST_TUTORIAL first.
    const size_t kind = static_cast<size_t>(type) - 1;
    // The ready list is used only if it reaches this kind; a shorter one falls back to the normal
    // sprites. An empty name in the chosen list leaves the image with the sprite it has.
    const std::vector<std::string>& sprites =
        m_state == State::Ready && kind < m_readySprites.size() ? m_readySprites : m_chestSprites;
    if (kind < sprites.size() && !sprites[kind].empty()) chestImage->SetSprite(sprites[kind]);
  }
}

void ChestButton::Update() {
  if (!PlayerStats::initialized()) return;
  const ChestData& chest = PlayerStats::GetChestData(chestIndex);
  if (chest.ChestType() == CHEST_EMPTY) return;
  if (chest.TimerOn()) {
    // The countdown each frame; the price's colour follows the gems too.
    SetChest();
  } else if (m_state == State::Waiting && availableTimeText) {
    // A waiting chest says "locked" only while another timer runs, and that one may end
    // meanwhile; else how to start it with what the player uses now: a tap, a click, a key.
    const char* key = ChestManager::ChestTimersOn() > 0 ? "LOCKED_TITLE" : UnlockTextKey();
    // Comparing with the text on show limits the full redraw to frames where the wording really
    // differs.
    if (availableTimeText->text() != engine::Localization::Get(key)) SetChest();
  }
}

void ChestButton::TryToOpenChest(int index) {
  // The index is the caller's and need not be this button's slot, so it gets its own range check.
  if (index < 0 || index >= ChestManager::NumberOfChests || !PlayerStats::initialized()) return;
  const ChestData& chest = PlayerStats::GetChestData(index);
  if (chest.ChestType() == CHEST_EMPTY) return;
  // Tested before the count of running timers, so a chest past its opening time never leads to the
  // gem question.
  if (chest.TimerOn() && TicksLeft(chest) <= 0) {
    ScreenFlow::Current().OpenChestButton(index, 0);
  } else if (ChestManager::ChestTimersOn() > 0) {
    // Reached for this chest's own running timer as well as for a waiting chest while another slot
    // counts down.
    ScreenFlow::Current().OpenAskGemsToOpenChestPanel(index);
  } else {
    PlayerStats::StartChestTimer(index);
  }
}

void ChestButton::OnMessage(std::string_view message) {
  if (message == "TryToOpenChest") TryToOpenChest(chestIndex);
}

std::string ChestButton::statusText() const {
  // An empty slot writes its status into a different label, so the state decides which one to
  // read.
  if (m_state == State::Empty) return emptyText ? emptyText->text() : std::string();
  return availableTimeText ? availableTimeText->text() : std::string();
}

bool ChestButton::priceShown() const { return priceBox && priceBox->activeSelf(); }

std::string ChestButton::priceText() const { return openChestCost ? openChestCost->text() : std::string(); }
