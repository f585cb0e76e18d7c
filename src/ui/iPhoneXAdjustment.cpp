/*
 * Awake caches the RectTransform that Start would offset, so it has to run first; without one, or
 * while isIPhoneX() is false, Start returns before moving anything.
 */
#include "ui/iPhoneXAdjustment.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void iPhoneXAdjustment::Deserialize(const engine::Fields& fields) { fields.Get("rectAdjustment", rectAdjustment); }

void iPhoneXAdjustment::Awake() { rectTransform = GetComponent<engine::RectTransform>(); }

void iPhoneXAdjustment::Start() {
  if (!isIPhoneX() || !rectTransform) return;
  rectTransform->SetAnchoredPosition(rectTransform->anchoredPosition() + rectAdjustment);
}
