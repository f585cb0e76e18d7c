#include "presentation/BackgroundScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

BackgroundScroll::BackgroundScroll() : m_pieceRefs(this, "backgroundPiece") {}

void BackgroundScroll::Deserialize(const engine::Fields& fields) {
  fields.Get("moveSpeed", moveSpeed);
  fields.Get("minCameraDelta", minCameraDelta);
  fields.Get("overlapAmount", overlapAmount);
  if (!m_pieceRefs.paths().empty() && m_pieceRefs.paths().size() != 3)
    fields.Error("backgroundPiece", "needs three pieces; the layer does not scroll");
}

engine::Transform* BackgroundScroll::CameraTransform() const {
  if (cameraTransform) return cameraTransform;
  engine::Camera* cam = engine::Camera::main();
  return cam ? &cam->transform() : nullptr;
}

void BackgroundScroll::Awake() {
  // All three or none: a miss was reported by the reference, and the layer stands still.
  if (backgroundPiece.empty() && m_pieceRefs.size() == 3 &&
      std::find(m_pieceRefs.begin(), m_pieceRefs.end(), nullptr) == m_pieceRefs.end())
    backgroundPiece = m_pieceRefs.items();
  m_spriteTransform.clear();
  if (backgroundPiece.size() != 3) return;
  for (engine::SpriteRenderer* r : backgroundPiece) m_spriteTransform.push_back(&r->transform());
  m_backgroundWidth = backgroundPiece[0]->bounds().w - overlapAmount;
  auto shift = [](engine::Transform* t, float dx) {
    engine::Vec2 p = t->localPosition();
    t->SetLocalPosition({p.x + dx, p.y});
  };
  shift(m_spriteTransform[0], -m_backgroundWidth);
  shift(m_spriteTransform[2], m_backgroundWidth);
  m_minXDistance = -1.5f * m_backgroundWidth;
  if (engine::Transform* cam = CameraTransform()) lastCameraPos = cam->position();
}

void BackgroundScroll::Update() {
  engine::Transform* cam = CameraTransform();
  if (!cam || m_spriteTransform.empty()) return;
  const engine::Vec2 camPos = cam->position();
  float d = camPos.x - lastCameraPos.x;
  if (minCameraDelta > 0.0f && d < minCameraDelta) d = minCameraDelta;
  const float amount = d * engine::Time::deltaTime * moveSpeed;
  for (engine::Transform* t : m_spriteTransform) {
    engine::Vec2 p = t->localPosition();
    p.x += amount;
    // Back into the strip of three widths from minXDistance, whichever way and however far the
    // camera went: a jump back to a new mission's start moves the pieces right, and a piece
    // that only ever wrapped leftwards would leave the left of the view bare.
    const float strip = 3.0f * m_backgroundWidth;
    if (strip > 0.0f && (p.x < m_minXDistance || p.x >= m_minXDistance + strip))
      p.x = m_minXDistance + std::fmod(std::fmod(p.x - m_minXDistance, strip) + strip, strip);
    t->SetLocalPosition(p);
  }
  lastCameraPos = camPos;
}
