/*
 * At start, writes "v" plus the version constant on its object's text, if it has one.
 */
#include "ui/VersionText.h"

#include <string>

#include "engine/ui/Text.h"
#include "services/HXGameVersion.h"

void VersionText::Start() {
  if (auto* label = GetComponent<engine::Text>()) label->SetText(std::string("v") + HXGameVersion::GAME_VERSION);
}
