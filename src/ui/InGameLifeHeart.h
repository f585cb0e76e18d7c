// One heart of the HUD's health row: shows the full or the empty sprite, and can hide its image
// while its object stays active (the blink).
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

class InGameLifeHeart : public engine::Component {
 public:
  /// Template fields: "fullHeart", "emptyHeart" (sprite names, "ATLAS/SPRITE"). The image is
  /// the Image on this object.
  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;

  void SetHeart(bool full);
  bool IsHeartFull() const;
  /// Stops (hide) or resumes the drawing of the heart image.
  void HideImage(bool hide);
  /// Whether the heart image is drawn (not hidden by a blink).
  bool IsImageShown() const;

 private:
  engine::Image* heartImage = nullptr;
  const engine::Sprite* fullHeart = nullptr;
  const engine::Sprite* emptyHeart = nullptr;
  /// The sprite last chosen; kept apart so a run without art (headless) still knows it.
  bool m_full = true;
  std::string m_fullName = "ui/heart_full";
  std::string m_emptyName = "ui/heart_empty";
};
