/*
 * Fills the shared material settings from the "settings" object that ReadSettingsFile loads.
 */
#include "ui/TweenVisibleMaterialFromFile.h"

#include "engine/assets/Fields.h"

void TweenVisibleMaterialFromFile::Deserialize(const engine::Fields& fields) {
  ReadSettingsFile(fields, [this](const engine::Fields& f) { settingsFile.Deserialize(f); });
}
