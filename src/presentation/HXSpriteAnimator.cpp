/*
 * Keeps one playback state per animation name and advances the current one. Deserialize loads the
 * assets and builds the states before any renderer is known, Awake binds them to the renderer or
 * image, and Start may play the first. Triggers and direct calls both start animations through
 * PlayAnim. The current animation is a pointer into the map, so entries are reset in place and
 * never erased.
 */
#include "presentation/HXSpriteAnimator.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "presentation/HXSpriteAnimation.h"

void HXSpriteAnimator::Deserialize(const engine::Fields& fields) {
  fields.Get("playOnStart", m_playOnStart);
  fields.Get("ignoreTimeScale", m_ignoreTimeScale);
  if (fields.Has("triggers")) {
    const engine::Fields triggers = fields.Child("triggers");
    for (auto it = triggers.json().begin(); it != triggers.json().end(); ++it) {
      std::string anim;
      if (triggers.Get(it.key(), anim)) m_triggers[it.key()] = anim;
    }
  }
  std::vector<std::string> names;
  // Triggers and start settings are already read by now, so an animator without a list keeps them
  // and can get its animations later through AddAnimation.
  if (!fields.Get("anims", names)) return;
  for (size_t i = 0; i < names.size(); ++i) {
    if (const HXSpriteAnimation* a = HXSpriteAnimation::Load(names[i]))
      anims.push_back(a);
    else
      fields.Error("anims[" + std::to_string(i) + "]", "animation '" + names[i] + "' cannot be loaded; skipped");
  }
  // The states are made now, with the object (a pooled one wakes only when first spawned, in
  // play); Awake then only points them at the renderer, which allocates nothing.
  for (const HXSpriteAnimation* a : anims) AddAnimation(*a);
}

void HXSpriteAnimator::Awake() {
  m_spriteRenderer = GetComponent<engine::SpriteRenderer>();
  // The image is looked up only when there is no sprite renderer, so the renderer wins if the
  // object has both.
  if (!m_spriteRenderer) m_image = GetComponent<engine::Image>();
  if (!m_spriteRenderer && !m_image && !anims.empty())
    engine::Log::Errorf("{}: HXSpriteAnimator has no SpriteRenderer or Image on its object; nothing is shown",
                        gameObject().name());
  // The names already exist, so each state is reset, not added. Reset also stops playback, which
  // is why playing on start waits for Start.
  for (const HXSpriteAnimation* a : anims) AddAnimation(*a);
}

void HXSpriteAnimator::Start() {
  if (!m_playOnStart.empty()) PlayAnim(m_playOnStart, m_ignoreTimeScale);
}

void HXSpriteAnimator::SetTrigger(std::string_view trigger) {
  auto it = m_triggers.find(trigger);
  if (it == m_triggers.end()) {
    engine::Log::Warningf("{}: HXSpriteAnimator has no trigger '{}'", gameObject().name(), trigger);
    return;
  }
  // Passes on the stored time-scale choice, which was set by the template or the last successful
  // PlayAnim.
  PlayAnim(it->second, m_ignoreTimeScale);
}

void HXSpriteAnimator::Update() {
  if (m_currentAnim) m_currentAnim->UpdateAnim();
}

void HXSpriteAnimator::AddAnimation(const HXSpriteAnimation& anim) {
  auto it = animDict.find(anim.name);
  if (it == animDict.end()) {
    animDict.emplace(anim.name, m_image ? HXSpriteAnimate(m_image, anim) : HXSpriteAnimate(m_spriteRenderer, anim));
  } else {
    // Reset in place, so a current animation of that name stays current with the new frames.
    it->second.Reset(m_image ? nullptr : m_spriteRenderer, m_image, anim);
  }
}

void HXSpriteAnimator::PlayAnim(std::string_view anim, bool ignoreTimeScale) {
  // Happens before the name is checked: an empty or unknown name still stops the old animation,
  // which stays current on its last shown frame.
  if (m_currentAnim) m_currentAnim->StopAnim();
  if (anim.empty()) return;
  auto it = animDict.find(anim);
  if (it == animDict.end()) {
    engine::Log::Warning("Animation not set!!!");
    return;
  }
  // Map nodes do not move when others are added, so this pointer survives later AddAnimation
  // calls.
  m_currentAnim = &it->second;
  m_ignoreTimeScale = ignoreTimeScale;
  m_currentAnim->PlayAnim(true, ignoreTimeScale);
}

HXSpriteAnimate& HXSpriteAnimator::GetAnim(std::string_view anim) {
  auto it = animDict.find(anim);
  if (it != animDict.end()) return it->second;
  engine::Log::Errorf("{}: HXSpriteAnimator has no animation '{}'", gameObject().name(), anim);
  static const HXSpriteAnimation kNone{};
  static HXSpriteAnimate none(static_cast<engine::SpriteRenderer*>(nullptr), kNone);
  // The fallback is shared by all callers, so it is rebuilt on each miss to drop whatever an
  // earlier caller did to it.
  none = HXSpriteAnimate(static_cast<engine::SpriteRenderer*>(nullptr), kNone);
  return none;
}

bool HXSpriteAnimator::IsCurrentAnim(std::string_view anim) const {
  if (anim.empty() || !m_currentAnim) return false;
  auto it = animDict.find(anim);
  // Compares addresses, so a stopped or finished animation still counts as current.
  return it != animDict.end() && &it->second == m_currentAnim;
}
