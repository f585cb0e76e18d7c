/*
 * Fills the shared layout settings from the "settings" object that ReadSettingsFile loads.
 */
#include "ui/TweenVisibleRectTransformFromFile.h"

#include "engine/assets/Fields.h"

void TweenVisibleRectTransformFromFile::Deserialize(const engine::Fields& fields) {
  ReadSettingsFile(fields, [this](const engine::Fields& f) { settingsFile.Deserialize(f); });
}
