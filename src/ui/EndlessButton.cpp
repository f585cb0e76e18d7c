/*
 * Switches the button between its locked and open looks, and moves the label like a bouncing ball
 * while the best score is still 0. SetAvailable decides whether the label hops, and Update then
 * feeds Hop the unscaled frame time, so the motion goes on even at time scale 0. Awake has to
 * store the label's resting position before SetAvailable can put it back there.
 */
#include "ui/EndlessButton.h"

#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void EndlessButton::Deserialize(const engine::Fields& fields) {
  fields.Get("floorHeight", floorHeight);
  fields.Get("sleepThreshold", sleepThreshold);
  fields.Get("bounceCooef", bounceCooef);
  fields.Get("gravity", gravity);
}

void EndlessButton::Awake() {
  if (m_endlessText) m_endlessTextStartPos = m_endlessText->anchoredPosition();
}

void EndlessButton::SetAvailable(bool available, int highscore) {
  if (!available) {
    if (m_highscoreText) m_highscoreText->gameObject().SetActive(false);
    if (m_notAvailableText) m_notAvailableText->gameObject().SetActive(true);
    if (m_button) m_button->SetInteractable(false);
    m_bounceText = false;
    return;
  }
  if (m_highscoreText) {
    m_highscoreText->gameObject().SetActive(true);
    m_highscoreText->SetText(engine::Localization::Format("MAIN_MENU_ENDLESS_SCORE", highscore));
  }
  if (m_notAvailableText) m_notAvailableText->gameObject().SetActive(false);
  if (m_button) m_button->SetInteractable(true);
  // The last hop may have stopped in mid-air, so the label returns to its resting place.
  if (m_endlessText) m_endlessText->SetAnchoredPosition(m_endlessTextStartPos);
  m_bounceText = highscore < 1;
}

void EndlessButton::Update() {
  if (m_bounceText) Hop(engine::Time::unscaledDeltaTime);
}

void EndlessButton::Hop(float dt) {
  // A frame longer than 0.1 s is dropped whole, since one big step would throw the label far off
  // its path.
  if (!m_endlessText || dt > 0.1f) return;
  engine::Vec2 p = m_endlessText->anchoredPosition();
  const float speed = std::sqrt(m_velocity.x * m_velocity.x + m_velocity.y * m_velocity.y);
  // A label that is both slow and on the floor is launched again at 30 units per second, which
  // starts the hopping over.
  if (speed > sleepThreshold || p.y > floorHeight)
    m_velocity.y += gravity * dt;
  else
    m_velocity = {0.0f, 30.0f};
  p = {p.x + m_velocity.x * dt, p.y + m_velocity.y * dt};
  m_endlessText->SetAnchoredPosition(p);
  if (p.y <= floorHeight) {
    m_endlessText->SetAnchoredPosition({p.x, floorHeight});
    // With the default factor of 0.8, a landing at -30 becomes a rise at 24.
    m_velocity = {m_velocity.x * bounceCooef, -m_velocity.y * bounceCooef};
  }
}
