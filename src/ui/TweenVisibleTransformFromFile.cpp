/*
 * Fills the shared transform settings from the "settings" object that ReadSettingsFile loads.
 */
#include "ui/TweenVisibleTransformFromFile.h"

#include "engine/assets/Fields.h"

void TweenVisibleTransformFromFile::Deserialize(const engine::Fields& fields) {
  ReadSettingsFile(fields, [this](const engine::Fields& f) { settingsFile.Deserialize(f); });
}
