/*
 * Pairs two component classes with name strings held apart from them, so renaming a class leaves
 * its string unchanged.
 */
#include "engine/render/RenderComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderComponents() {
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Register<Camera>("Camera");
}

}  // namespace engine
