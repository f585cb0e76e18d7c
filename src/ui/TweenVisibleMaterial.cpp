/*
 * Reads the item's inline material settings; without "settings" the defaults stay.
 */
#include "ui/TweenVisibleMaterial.h"

#include "engine/assets/Fields.h"

void TweenVisibleMaterial::Deserialize(const engine::Fields& fields) {
  if (fields.Has("settings")) settings.Deserialize(fields.Child("settings"));
}
