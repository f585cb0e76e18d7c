/*
 * Restarts the tween's entrance from hidden; without a tween nothing happens.
 */
#include "ui/PopInOnEnable.h"

#include "ui/TweenVisibleBase.h"

void PopInOnEnable::OnEnable() {
  TweenVisibleBase* tween = GetComponent<TweenVisibleBase>();
  if (!tween) return;
  tween->SetVisible(false);
  tween->Show();
}
