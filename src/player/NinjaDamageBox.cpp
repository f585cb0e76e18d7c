/*
 * Gives the box its ninja at creation, unless one is already set.
 */
#include "player/NinjaDamageBox.h"

#include "engine/core/GameObject.h"
#include "player/Ninja.h"

void NinjaDamageBox::Awake() {
  if (!ninja) ninja = gameObject().GetComponentInParent<Ninja>();
}
