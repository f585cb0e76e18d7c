/*
 * Reads the item's inline layout settings; without "settings" the defaults stay.
 */
#include "ui/TweenVisibleRectTransform.h"

#include "engine/assets/Fields.h"

void TweenVisibleRectTransform::Deserialize(const engine::Fields& fields) {
  if (fields.Has("settings")) settings.Deserialize(fields.Child("settings"));
}
