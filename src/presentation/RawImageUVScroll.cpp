/*
 * Adds the rate times the unscaled frame time to a running offset and writes that offset into the
 * image's UV rectangle, leaving the rectangle's size alone.
 */
#include "presentation/RawImageUVScroll.h"

#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"

void RawImageUVScroll::Deserialize(const engine::Fields& fields) { fields.Get("uvAnimationRate", uvAnimationRate); }

void RawImageUVScroll::Awake() {
  if (!rawImage) rawImage = GetComponent<engine::RawImage>();
}

void RawImageUVScroll::LateUpdate() {
  uvOffset += uvAnimationRate * engine::Time::unscaledDeltaTime;
  // The offset has already advanced here, so an image that is switched on again shows the position
  // the scroll has reached meanwhile.
  if (!rawImage || !rawImage->enabled()) return;
  engine::Rect r = rawImage->uvRect();
  r.x = uvOffset.x;
  r.y = std::fmod(uvOffset.y, 1.0f);
  rawImage->SetUVRect(r);
}
