/*
 * Searches the transform tree afresh on each call, caching nothing, and passes a miss on as null.
 */
#include "ui/SocialPanelLabels.h"

#include "engine/core/GameObject.h"

engine::GameObject* SocialPanelLabels::FindObject(engine::GameObject& root, std::string_view name) {
  engine::Transform* t = root.transform().FindDescendant(name);
  return t ? &t->gameObject() : nullptr;
}
