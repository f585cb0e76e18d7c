/*
 * Plays a chest's opening animation and, after a set time, brings in the reward. The caller gives
 * the chest type first and then the reward: SetChestReward hides the reward parts, picks the
 * animation by that type and starts the timer that Update runs until ShowReward. m_opening marks
 * the wait and m_revealed the time after it, which the getters at the end test. Collecting, or the
 * back key, leaves by a route that depends on the reward. Music is muted while the panel is
 * enabled.
 */
#include "ui/OpenChestPanel.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/Fields.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/ShurikenManager.h"
#include "presentation/HXSpriteAnimation.h"
#include "presentation/UISpriteAnimation.h"
#include "services/MusicManager.h"
#include "services/SoundEffects.h"
#include "ui/ResultPanelParts.h"
#include "ui/ScreenFlow.h"
#include "ui/TweenVisibleBase.h"

namespace {
void Show(engine::Component* c, bool shown) {
  if (c) c->gameObject().SetActive(shown);
}

/// The music source, muted and unmuted here without touching the stored music switch: a
/// reveal cut short by the app closing must not leave the player's music off.
engine::AudioSource* MusicSource() { return MusicManager::instance ? MusicManager::instance->audioSource() : nullptr; }
}  // namespace

void OpenChestPanel::Deserialize(const engine::Fields& fields) {
  UIPanel::Deserialize(fields);
  fields.Get("chestAnimations", m_chestAnimations);
  // Zero is accepted and reveals the reward on the first Update in which time has passed.
  if (fields.Get("revealSeconds", m_revealSeconds) && m_revealSeconds < 0.0f) {
    fields.Error("revealSeconds", "must not be negative; using 1");
    m_revealSeconds = 1.0f;
  }
}

void OpenChestPanel::Awake() {
  // The chest slides aside for the reward when it carries a visibility tween.
  if (spriteAnimation) chestTween = spriteAnimation->GetComponent<TweenVisibleBase>();
  // A tween named in the template wins over the one found on the chest itself.
  if (!m_chestTween.path().empty()) chestTween = m_chestTween;
}

void OpenChestPanel::OnEnable() {
  engine::AudioSource* music = MusicSource();
  musicMuted = music && music->mute();
  // Remembers whether this panel did the muting, so OnDisable leaves music alone that was already
  // silent.
  m_mutedHere = music && !musicMuted;
  if (m_mutedHere) music->SetMute(true);
}

void OpenChestPanel::OnDisable() {
  if (engine::AudioSource* music = MusicSource(); music && m_mutedHere) music->SetMute(musicMuted);
  m_mutedHere = false;
}

void OpenChestPanel::SetChestType(ChestAwardType type) {
  // CHEST_EMPTY keeps the earlier type, so SetChestReward goes on with that chest's animation.
  if (type != CHEST_EMPTY) m_chestType = type;
}

void OpenChestPanel::SetChestReward(CHEST_REWARD reward, int shuriken) {
  if (!goldImage && !numberText) Awake();  // filled before the panel's own creation step
  chestReward = reward;
  shurikenID = shuriken;
  Show(goldImage, false);
  Show(gemImage, false);
  Show(shurikenImage, false);
  Show(numberText, false);
  Show(newShurikenText, false);
  Show(shurikenNameText, false);
  ResultPanelParts::SetActive(nextButton, false);
  ResultPanelParts::SetActive(glow, false);
  // Both tweens are put in their hidden state so that ShowReward can run them from there, also
  // when the panel is used again.
  if (rewardTween) rewardTween->SetVisible(false);
  if (chestTween) chestTween->SetVisible(false);
  if (spriteAnimation) {
    // Type value 1 uses element 0. A value of 0 wraps round to the largest size_t and fails the
    // bounds check, so the animation already set stays, as it does when loading gives null.
    const size_t kind = static_cast<size_t>(m_chestType) - 1;
    if (kind < m_chestAnimations.size())
      if (const HXSpriteAnimation* anim = HXSpriteAnimation::Load(m_chestAnimations[kind]))
        spriteAnimation->animationImages = anim->sprites;
    spriteAnimation->gameObject().SetActive(true);
    spriteAnimation->Play();
  }
  // The timer starts again from zero, so a new call gets a full opening even if an earlier one was
  // still running.
  m_time = 0.0f;
  m_opening = true;
  m_revealed = false;
}

void OpenChestPanel::Update() {
  if (!m_opening) return;
  // Unscaled time keeps the reveal going while game time is slowed or stopped.
  m_time += engine::Time::unscaledDeltaTime;
  if (m_time > m_revealSeconds) ShowReward();
}

void OpenChestPanel::ShowReward() {
  // Cleared here so that Update reveals once per SetChestReward call.
  m_opening = false;
  m_revealed = true;
  SoundEffects::PlaySoundFX(SoundEffects::soundList.openChest);
  ResultPanelParts::SetActive(nextButton, true);
  ResultPanelParts::SetActive(glow, true);
  if (glow)
    if (UISpriteAnimation* rays = glow->GetComponent<UISpriteAnimation>()) rays->Play();
  Show(numberText, true);
  Show(newShurikenText, false);
  // Gold and 10 are the fallback for a reward value that no case matches, so such a value still
  // gets a picture and a number.
  engine::Image* picture = goldImage;
  const char* number = "10";
  switch (chestReward) {
    case SHURIKEN_1: {
      picture = shurikenImage;
      number = "1";
      const HXSpriteAnimation* spin = HXSpriteAnimation::Load(ShurikenManager::GetShuriken(shurikenID).animationName());
      // If the animation or its first frame is missing, the image keeps the sprite it had and is
      // still shown.
      if (shurikenImage && spin && !spin->sprites.empty() && spin->sprites.front()) {
        shurikenImage->SetSprite(spin->sprites.front());
        shurikenImage->SetNativeSize();
      }
      Show(newShurikenText, true);
      if (shurikenNameText) {
        shurikenNameText->SetText(engine::Localization::Get(ShurikenNameKey(shurikenID)));
        Show(shurikenNameText, true);
      }
      break;
    }
    case GEMS_1:
      picture = gemImage, number = "1";
      break;
    case GEMS_10:
      picture = gemImage, number = "10";
      break;
    case COINS_50:
      picture = goldImage, number = "50";
      break;
    case COINS_500:
      picture = goldImage, number = "500";
      break;
    case COINS_10:
      picture = goldImage, number = "10";
      break;
  }
  Show(picture, true);
  if (numberText) numberText->SetText(number);
  if (rewardTween) rewardTween->Show();
  if (chestTween) chestTween->Show();
}

// Works before the reveal too: clearing m_opening cancels the pending ShowReward, so its sound and
// picture do not follow. A shuriken leads to the upgrade route with its ID, while gems and coins
// take the main route.
void OpenChestPanel::CollectButtonPressed() {
  if (!ScreenFlow::Installed()) return;
  m_opening = false;
  if (chestReward == SHURIKEN_1)
    ScreenFlow::Current().ChestOpenToUpgrade(shurikenID);
  else
    ScreenFlow::Current().OpenChestPanelToMainButton();
}

bool OpenChestPanel::BackButtonPressed() {
  CollectButtonPressed();
  return true;
}

void OpenChestPanel::OnMessage(std::string_view message) {
  if (message == "CollectButtonPressed") CollectButtonPressed();
}

// The design's animation name in capitals doubles as its text key. The lambda takes unsigned char
// because std::toupper is undefined for negative values, which a plain char can hold.
std::string OpenChestPanel::ShurikenNameKey(int id) {
  std::string key(ShurikenManager::GetShuriken(id).animationName());
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return key;
}

// m_revealed stays set until the next SetChestReward, so after collecting this still answers as
// long as the label's own object is active.
std::string OpenChestPanel::numberShown() const {
  return m_revealed && numberText && numberText->gameObject().activeSelf() ? numberText->text() : std::string();
}

std::string OpenChestPanel::shurikenNameShown() const {
  return m_revealed && shurikenNameText && shurikenNameText->gameObject().activeSelf() ? shurikenNameText->text()
                                                                                       : std::string();
}

// SetChestReward hides all three pictures and ShowReward shows one, so the order of these tests
// does not affect the answer.
std::string OpenChestPanel::pictureShown() const {
  if (!m_revealed) return {};
  if (shurikenImage && shurikenImage->gameObject().activeSelf()) return "shuriken";
  if (gemImage && gemImage->gameObject().activeSelf()) return "gems";
  if (goldImage && goldImage->gameObject().activeSelf()) return "gold";
  return {};
}
