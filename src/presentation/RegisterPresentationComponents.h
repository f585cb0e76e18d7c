// Registers the camera and backdrop components ("CameraFollow", "CameraOrthoSetter",
// "BackgroundManager", "BackgroundScroll", "RawImageUVScroll") with the component registry.
#pragma once

void RegisterPresentationComponents();
