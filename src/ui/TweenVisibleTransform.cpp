/*
 * Reads the item's inline transform settings; without "settings" the defaults stay.
 */
#include "ui/TweenVisibleTransform.h"

#include "engine/assets/Fields.h"

void TweenVisibleTransform::Deserialize(const engine::Fields& fields) {
  if (fields.Has("settings")) settings.Deserialize(fields.Child("settings"));
}
