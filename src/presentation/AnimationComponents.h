// Registers the sprite-animation components ("HXSpriteAnimator", "UISpriteAnim",
// "UISpriteAnimation") with the component registry.
#pragma once

void RegisterAnimationComponents();
