/*
 * Adds propeller animations to the moving object, all playing the same animName from Start on; the
 * movement itself is inherited unchanged.
 */
#include "objects/MovingWoodProp.h"

#include "engine/assets/Fields.h"
#include "presentation/HXSpriteAnimator.h"
#include "presentation/ObjectLookup.h"

void MovingWoodProp::Deserialize(const engine::Fields& fields) {
  MovingObject::Deserialize(fields);
  fields.Get("animName", animName);
}

void MovingWoodProp::Awake() { MovingObject::Awake(); }

void MovingWoodProp::Start() {
  for (HXSpriteAnimator* a : m_animatorProp)
    if (a) a->PlayAnim(animName, false);
}
