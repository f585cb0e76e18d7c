/*
 * Fills the shared graphic settings from the "settings" object that ReadSettingsFile loads.
 */
#include "ui/TweenVisibleGraphicFromFile.h"

#include "engine/assets/Fields.h"

void TweenVisibleGraphicFromFile::Deserialize(const engine::Fields& fields) {
  ReadSettingsFile(fields, [this](const engine::Fields& f) { settingsFile.Deserialize(f); });
}
