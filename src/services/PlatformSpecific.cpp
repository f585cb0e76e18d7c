#include "services/PlatformSpecific.h"

#include "engine/assets/Fields.h"
#include "engine/core/World.h"

void PlatformSpecific::Deserialize(const engine::Fields& fields) {
  fields.Get("iOS", iOS);
  fields.Get("android", android);
}

void PlatformSpecific::Awake() {
  // Only the Android flag is consulted; the iOS flag is carried for the scene data's sake.
  if (!android) world().Destroy(&gameObject());
}
