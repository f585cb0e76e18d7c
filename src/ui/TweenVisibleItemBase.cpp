/*
 * Loads the shared settings asset for the "FromFile" items and passes its "settings" object to the
 * caller's reader.
 */
#include "ui/TweenVisibleItemBase.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

void TweenVisibleItemBase::ReadSettingsFile(const engine::Fields& fields,
                                            const std::function<void(const engine::Fields&)>& read) {
  std::string path;
  if (!fields.Get("settingsFile", path) || path.empty()) {
    engine::Log::DataError(fields.file(), fields.KeyPath("settingsFile"), "is missing; default settings are used");
    return;
  }
  const nlohmann::json* json = engine::Resources::LoadJson(path);
  // A failed load, a root that is no object (an array, say) or an absent "settings" ends here
  // before `read` runs.
  if (!json || !json->is_object() || !json->contains("settings")) {
    engine::Log::DataError(path, "settings", "is missing; default settings are used");
    return;
  }
  engine::Fields file(*json, path);
  read(file.Child("settings"));
  file.ReportUnknownKeys("a tween settings file");
}
