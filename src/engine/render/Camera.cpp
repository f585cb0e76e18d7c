/*
 * Maps between world units and screen pixels for an orthographic camera and adds a timed shake on
 * top. Enabled cameras sit in one shared list whose front is main(), and both disabling and
 * destroying take a camera off it. LateUpdate picks the shake offset; viewPosition adds it to the
 * transform's position, so conversions and viewRect follow the shake while the transform itself
 * stays put.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> list;
  return list;
}
bool g_shakeEnabled = true;
}  // namespace

Camera::Camera() = default;
Camera::~Camera() { Unlist(); }

// The camera enabled longest ago; when it is disabled the next in the list takes over.
Camera* Camera::main() {
  const auto& list = Enabled();
  return list.empty() ? nullptr : list.front();
}

void Camera::Deserialize(const Fields& fields) {
  fields.GetPositive("orthographicSize", m_orthographicSize, "keeping the default");
  fields.Get("backgroundColor", m_backgroundColor);
}

void Camera::OnEnable() {
  if (m_listed) return;
  Enabled().push_back(this);
  m_listed = true;
}

void Camera::Unlist() {
  if (!m_listed) return;
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  m_listed = false;
}

void Camera::OnDisable() { Unlist(); }
void Camera::OnDestroy() { Unlist(); }

void Camera::SetOrthographicSize(float size) {
  // The size is a divisor in pixelsPerWorldUnit, so zero and negative values are ignored.
  if (size > 0.0f) m_orthographicSize = size;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }
// m_orthographicSize is half the visible height: at 1080 pixels and size 5, a unit is 1080 / 10 =
// 108 pixels.
float Camera::pixelsPerWorldUnit() const { return static_cast<float>(pixelHeight()) / (2.0f * m_orthographicSize); }

Vec2 Camera::viewPosition() const { return transform().position() + m_shakeOffset; }

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  const float k = pixelsPerWorldUnit();
  const Vec2 c = viewPosition();
  return {(world.x - c.x) * k + static_cast<float>(pixelWidth()) * 0.5f,
          (world.y - c.y) * k + static_cast<float>(pixelHeight()) * 0.5f};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
  const float k = pixelsPerWorldUnit();
  const Vec2 c = viewPosition();
  return {(screen.x - static_cast<float>(pixelWidth()) * 0.5f) / k + c.x,
          (screen.y - static_cast<float>(pixelHeight()) * 0.5f) / k + c.y};
}

Rect Camera::viewRect() const {
  const float h = m_orthographicSize * 2.0f;
  const float w = h * aspect();
  const Vec2 c = viewPosition();
  return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

void Camera::Shake(float range, float duration) {
  if (!g_shakeEnabled || duration <= 0.0f) return;
  // Replaces a shake still running rather than adding to it.
  m_shakeRange = std::fabs(range);
  m_shakeRemaining = duration;
}

void Camera::SetShakeEnabled(bool enabled) { g_shakeEnabled = enabled; }
bool Camera::shakeEnabled() { return g_shakeEnabled; }

void Camera::LateUpdate() {
  if (m_shakeRemaining <= 0.0f) {
    m_shakeOffset = {};
    return;
  }
  // Ends a shake that was already running when shaking was switched off.
  if (!g_shakeEnabled) {
    m_shakeRemaining = 0.0f;
    m_shakeOffset = {};
    return;
  }
  const float dt = Time::deltaTime;
  // While time stands still the view rests, but the remaining time is kept, so the shake goes on
  // afterwards.
  if (dt <= 0.0f) {
    m_shakeOffset = {};
    return;
  }
  m_shakeRemaining -= dt;
  if (m_shakeRemaining <= 0.0f) {
    m_shakeRemaining = 0.0f;
    m_shakeOffset = {};
    return;
  }
  m_shakeOffset = {m_shakeRandom.Range(-m_shakeRange, m_shakeRange), m_shakeRandom.Range(-m_shakeRange, m_shakeRange)};
}

}  // namespace engine
