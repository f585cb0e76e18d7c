// The upgrade screen's stormy backdrop: a lit frame flashes up at random intervals, on real
// time, with the lightning sound.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneRef.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

/// Template fields: "image" (path below this object; this object's image when empty),
/// "backgroundTexture" (sprite), "lightningTexture" (sprites), "flashTimeMin" 0.2,
/// "flashTimeMax" 0.5, "nextFlashMin" 0.01, "nextFlashMax" 6 (seconds).
/// The hold time counts down from the moment it is drawn, also while waiting for the flash: a
/// flash that waited longer than its hold lasts one frame.
class UpgradePanelBackground : public engine::Component {
 public:
  UpgradePanelBackground() : UpgradePanelBackground(engine::RefNeed::Required) {}

  engine::SceneRef<engine::Image> image;
  const engine::Sprite* backgroundTexture = nullptr;
  std::vector<const engine::Sprite*> lightningTexture;
  float flashTimeMin = 0.2f;
  float flashTimeMax = 0.5f;
  float nextFlashMin = 0.01f;
  float nextFlashMax = 6.0f;
  float nextFlashIn = 0.0f;
  float holdFlashFor = 0.0f;
  bool showingLightning = false;

  void Deserialize(const engine::Fields& fields) override;
  void Start() override;
  void Update() override;

  /// Flashes started since creation (the report and tests count them).
  int flashCount() const { return m_flashes; }

 protected:
  /// Puts a picture on the backdrop's drawing target.
  virtual void ShowTexture(const engine::Sprite* sprite);
  /// A backdrop that draws elsewhere needs no canvas image under "image".
  explicit UpgradePanelBackground(engine::RefNeed imageNeed) : image{this, "image", "", imageNeed} {}

 private:
  void DrawNextFlash();
  int m_flashes = 0;
};
