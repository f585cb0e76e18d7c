/*
 * Ties the presentation component classes to text names in the engine's component registry, all in
 * one call. Besides the camera and backdrop classes it covers the effects, the particles and the
 * particle managers. Each name is spelled exactly like its class, but the compiler does not check
 * the strings: a renamed class keeps its old registered name until the string is changed too.
 */
#include "presentation/RegisterPresentationComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "presentation/AnimatedParticle.h"
#include "presentation/BackgroundManager.h"
#include "presentation/BackgroundScroll.h"
#include "presentation/BlueExplosionEffect.h"
#include "presentation/BreakEffect.h"
#include "presentation/CameraFollow.h"
#include "presentation/CameraOrthoSetter.h"
#include "presentation/ExplosionEffect.h"
#include "presentation/MovingAnimatedParticle.h"
#include "presentation/MovingParticleManager.h"
#include "presentation/RawImageUVScroll.h"
#include "presentation/SimpleParticleAnim.h"
#include "presentation/SmokeParticle.h"
#include "presentation/SmokeParticleManager.h"

void RegisterPresentationComponents() {
  engine::ComponentRegistry::Register<CameraFollow>("CameraFollow");
  engine::ComponentRegistry::Register<CameraOrthoSetter>("CameraOrthoSetter");
  engine::ComponentRegistry::Register<BackgroundManager>("BackgroundManager");
  engine::ComponentRegistry::Register<BackgroundScroll>("BackgroundScroll");
  engine::ComponentRegistry::Register<RawImageUVScroll>("RawImageUVScroll");
  // Effects.
  engine::ComponentRegistry::Register<AnimatedParticle>("AnimatedParticle");
  engine::ComponentRegistry::Register<SimpleParticleAnim>("SimpleParticleAnim");
  engine::ComponentRegistry::Register<ExplosionEffect>("ExplosionEffect");
  engine::ComponentRegistry::Register<BlueExplosionEffect>("BlueExplosionEffect");
  engine::ComponentRegistry::Register<BreakEffect>("BreakEffect");
  engine::ComponentRegistry::Register<MovingAnimatedParticle>("MovingAnimatedParticle");
  // SmokeParticleManager looks for this component on the objects it emits. PooledParticles::Emit
  // does not add an object without it to its list, so the manager would neither move nor expire
  // it.
  engine::ComponentRegistry::Register<SmokeParticle>("SmokeParticle");
  engine::ComponentRegistry::Register<MovingParticleManager>("MovingParticleManager");
  engine::ComponentRegistry::Register<SmokeParticleManager>("SmokeParticleManager");
}
