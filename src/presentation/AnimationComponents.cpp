/*
 * Enters three sprite-animation classes in the component registry, each under its own class name,
 * once the function is called.
 */
#include "presentation/AnimationComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "presentation/HXSpriteAnimator.h"
#include "presentation/UISpriteAnim.h"
#include "presentation/UISpriteAnimation.h"

void RegisterAnimationComponents() {
  engine::ComponentRegistry::Register<HXSpriteAnimator>("HXSpriteAnimator");
  engine::ComponentRegistry::Register<UISpriteAnim>("UISpriteAnim");
  engine::ComponentRegistry::Register<UISpriteAnimation>("UISpriteAnimation");
}
