// One entry of the shuriken list: the design's picture in a frame that shows whether it is the
// design in use, black and not clickable while the player does not own it, with a "new" badge.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneRef.h"
#include "engine/ui/Image.h"
#include "player/ShurikenData.h"

namespace engine {
class Button;
}  // namespace engine

/// Template fields (paths below this object): "shurikenImage", "newImage" (the badge), and
/// optionally "lockImage" (shown while locked); "selectedButtonSprite", "unSelectedButtonSprite"
/// (the frame, drawn by the image on this object). The clickable control is the Button on this
/// object.
class ShurikenButton : public engine::Component {
 public:
  engine::Button* button = nullptr;
  engine::SceneRef<engine::Image> shurikenImage{this, "shurikenImage"};
  std::string selectedButtonSprite, unSelectedButtonSprite;
  engine::SceneRef<engine::GameObject> newImage{this, "newImage"};
  engine::SceneRef<engine::GameObject> lockImage{this, "lockImage", "", engine::RefNeed::Optional};
  ShurikenData m_shurikenData;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;

  /// Keeps the design, shows the first frame of its spin at the sprite's own size and hides the
  /// badge.
  void InitShurikenButton(const ShurikenData& shurikenData);
  /// Locked: the picture is tinted black and the control does not click; unlocked: white and
  /// clickable.
  void SetLocked(bool locked);
  void SetSelected(bool selected);
  void SetNew(bool isNew);

  bool locked() const { return m_locked; }
  bool selected() const { return m_selected; }
  bool isNew() const;

 private:
  void Resolve();
  bool m_resolved = false;
  bool m_locked = false;
  bool m_selected = false;
};
