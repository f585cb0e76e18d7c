#include "presentation/RegisterPresentationComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "presentation/BackgroundManager.h"
#include "presentation/BackgroundScroll.h"
#include "presentation/CameraFollow.h"
#include "presentation/CameraOrthoSetter.h"
#include "presentation/RawImageUVScroll.h"

void RegisterPresentationComponents() {
  engine::ComponentRegistry::Register<CameraFollow>("CameraFollow");
  engine::ComponentRegistry::Register<CameraOrthoSetter>("CameraOrthoSetter");
  engine::ComponentRegistry::Register<BackgroundManager>("BackgroundManager");
  engine::ComponentRegistry::Register<BackgroundScroll>("BackgroundScroll");
  engine::ComponentRegistry::Register<RawImageUVScroll>("RawImageUVScroll");
}
