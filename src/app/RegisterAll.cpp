#include "app/RegisterAll.h"

#include "engine/audio/Audio.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"
#include "game/RegisterGameComponents.h"
#include "game/RegisterTutorialComponents.h"
#include "level/RegisterLevelComponents.h"
#include "objects/RegisterObjectComponents.h"
#include "player/RegisterPlayerComponents.h"
#include "presentation/AnimationComponents.h"
#include "presentation/RegisterPresentationComponents.h"
#include "services/RegisterServicesComponents.h"
#include "ui/RegisterMenuComponents.h"
#include "ui/RegisterUpgradeComponents.h"

void RegisterAllComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterPhysicsComponents();
  engine::RegisterRenderComponents();
  engine::RegisterUIComponents();
  engine::RegisterAudioComponents();
  RegisterAnimationComponents();
  RegisterPresentationComponents();
  RegisterLevelComponents();
  RegisterPlayerComponents();
  RegisterObjectComponents();
  RegisterServicesComponents();
  RegisterMenuComponents();
  RegisterUpgradeComponents();
  RegisterGameComponents();
  RegisterTutorialComponents();
}
