#include "app/RegisterAll.h"

#include "engine/audio/Audio.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"
#include "game/RegisterGameComponents.h"
#include "game/RegisterTutorialComponents.h"
#include "objects/RegisterObjectComponents.h"
#include "player/RegisterPlayerComponents.h"
#include "presentation/AnimationComponents.h"
#include "presentation/RegisterPresentationComponents.h"
#include "services/RegisterServicesComponents.h"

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
  RegisterPlayerComponents();
  RegisterObjectComponents();
  RegisterServicesComponents();
  RegisterGameComponents();
  RegisterTutorialComponents();
}
