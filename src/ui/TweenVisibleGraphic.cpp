/*
 * Reads the settings record; without the field the defaults stay.
 */
#include "ui/TweenVisibleGraphic.h"

#include "engine/assets/Fields.h"

void TweenVisibleGraphic::Deserialize(const engine::Fields& fields) {
  if (fields.Has("settings")) settings.Deserialize(fields.Child("settings"));
}
