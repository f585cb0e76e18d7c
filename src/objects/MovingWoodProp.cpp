#include "objects/MovingWoodProp.h"

#include "engine/assets/Fields.h"
#include "presentation/HXSpriteAnimator.h"
#include "presentation/ObjectLookup.h"

void MovingWoodProp::Deserialize(const engine::Fields& fields) {
  MovingObject::Deserialize(fields);
  fields.Get("animatorProp", m_propPaths);
  fields.Get("animName", animName);
}

void MovingWoodProp::Awake() {
  MovingObject::Awake();
  m_animatorProp.clear();
  for (const std::string& path : m_propPaths)
    if (auto* a = ObjectLookup::Find<HXSpriteAnimator>(*this, path)) m_animatorProp.push_back(a);
}

void MovingWoodProp::Start() {
  for (HXSpriteAnimator* a : m_animatorProp) a->PlayAnim(animName, false);
}
