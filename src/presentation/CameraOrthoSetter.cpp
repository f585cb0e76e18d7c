/*
 * Derives one art scale from the screen height, then gives it to the orthographic camera and the
 * optional canvas so both agree. Awake gathers the height and aspect, and Apply does the
 * arithmetic.
 */
#include "presentation/CameraOrthoSetter.h"

#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

void CameraOrthoSetter::Deserialize(const engine::Fields& fields) {
  fields.Get("backgroundHeight", backgroundHeight);
  fields.Get("backgroundWidth", backgroundWidth);
  fields.Get("pixelsPerUnit", pixelsPerUnit);
  if (backgroundHeight <= 0) {
    fields.Error("backgroundHeight", "must be above 0; 240 is used");
    backgroundHeight = 240;
  }
  // Written as a negation so that NaN is rejected along with zero and negative values.
  if (!(pixelsPerUnit > 0.0f)) {
    fields.Error("pixelsPerUnit", "must be above 0; 100 is used");
    pixelsPerUnit = 100.0f;
  }
}

void CameraOrthoSetter::Awake() {
  engine::Camera* cam = GetComponent<engine::Camera>();
  if (!cam) cam = engine::Camera::main();
  const int h = engine::Screen::height();
  const float aspect = cam ? cam->aspect() : static_cast<float>(engine::Screen::width()) / static_cast<float>(h);
  Apply(h, aspect);
}

float CameraOrthoSetter::Apply(int screenHeight, float aspect) {
  const float h = static_cast<float>(screenHeight);
  if (screenHeight <= 540) {
    backgroundHeight = aspect < 1.55f ? 238 : 228;
    m_scale = h / static_cast<float>(backgroundHeight);
  } else {
    // Height 720 over 240 gives scale 3. The 0.01 lifts ratios just short of a half: 2.495 becomes
    // 2.505 and rounds to 3.
    m_scale = std::round(h / static_cast<float>(backgroundHeight) + 0.01f);
  }
  if (!(m_scale > 0.0f)) m_scale = 1.0f;  // a zero-height screen: keep a usable camera
  engine::Camera* cam = GetComponent<engine::Camera>();
  if (!cam) cam = engine::Camera::main();
  // Half the visible height in world units: 720 / 100 * 0.5 / 3 = 1.2.
  if (cam && screenHeight > 0) cam->SetOrthographicSize(h / pixelsPerUnit * 0.5f / m_scale);
  if (canvasScaler) canvasScaler->SetScaleFactor(m_scale);
  return m_scale;
}
