// Registers the render area's components ("SpriteRenderer", "Camera") with the registry.
#pragma once

namespace engine {
void RegisterRenderComponents();
}  // namespace engine
