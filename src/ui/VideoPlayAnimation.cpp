/*
 * Loops a button's picture through its frames while a video is available and otherwise holds the
 * locked picture. SetAvailable switches between the two and may run before Start, so it looks up
 * the button itself.
 */
#include "ui/VideoPlayAnimation.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void VideoPlayAnimation::Deserialize(const engine::Fields& fields) {
  fields.Get("framesPerSecond", framesPerSecond);
  fields.Get("animationImages", animationImages);
  fields.Get("lockedImage", lockedImage);
  // Start divides by this value, so it must be above zero.
  if (framesPerSecond <= 0.0f) {
    fields.Error("framesPerSecond", "must be above 0; 15 is used");
    framesPerSecond = 15.0f;
  }
}

void VideoPlayAnimation::Start() {
  m_button = GetComponent<engine::Button>();
  m_clock.frameTime = 1.0f / framesPerSecond;
  m_clock.frame = m_clock.shown = 0;
  // If SetAvailable(false) came before Start, the locked picture is already up and frame 0 must
  // not replace it.
  if (m_videoAvailable) ShowFrame(0);
}

void VideoPlayAnimation::SetAvailable(bool available) {
  m_videoAvailable = available;
  if (!m_button) m_button = GetComponent<engine::Button>();
  if (m_button) m_button->SetInteractable(available);
  if (available) {
    ShowFrame(0);
  } else if (m_buttonImage && !lockedImage.empty()) {
    m_buttonImage->SetSprite(lockedImage);
  }
  if (m_videoAnimation) m_videoAnimation->gameObject().SetActive(available);
}

void VideoPlayAnimation::Update() {
  // The empty check also keeps the modulo below from dividing by zero.
  if (!m_videoAvailable || animationImages.empty()) return;
  // Wraps past the end: with 4 images, frame 4 becomes 0 and frame 5 becomes 1.
  if (m_clock.Tick(engine::Time::unscaledDeltaTime)) m_clock.frame %= static_cast<int>(animationImages.size());
  if (m_clock.Changed()) ShowFrame(m_clock.frame);
}

void VideoPlayAnimation::ShowFrame(int frame) {
  if (m_buttonImage && frame >= 0 && frame < static_cast<int>(animationImages.size()))
    m_buttonImage->SetSprite(animationImages[static_cast<size_t>(frame)]);
}
