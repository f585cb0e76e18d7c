// The horizontally scrolling list of shuriken designs: one button per design of the catalogue,
// built once, showing which designs are owned and which is in use; a click picks the design.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneRef.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"

class ShurikenButton;

/// Sits on the list object, which holds the buttons as children under a horizontal layout.
/// Template fields: "shurikenButtonPrefab" (template of one button), "horizLayoutGroup" (path
/// below this object to the layout whose paddings are read; this object's when empty),
/// "parentRectTransform" (path from the scene root to the viewport the list scrolls in; this
/// object's parent when empty), "buttonWidth" (list units per button, default 34).
/// The list's anchors must not stretch horizontally: its width is set from the catalogue.
/// A finger dragged across the viewport scrolls the list (the viewport's graphics must catch
/// touches, so a pop-up above it keeps them); a drag that ends on a button does not pick it.
class LoadShurikenButtons : public engine::Component {
 public:
  std::string shurikenButtonPrefab;
  engine::SceneRef<engine::HorizontalLayoutGroup> horizLayoutGroup{this, "horizLayoutGroup"};
  ShurikenButton* selectedButton = nullptr;
  /// In catalogue order.
  std::vector<ShurikenButton*> buttonList;
  bool listAvailable = false;
  engine::RectTransform* parentRectTransform = nullptr;
  float buttonWidth = 34.0f;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void Update() override;

  /// Builds the list if needed, then sets each button's lock from the catalogue's owned flags.
  void UpdateShurikenList();
  /// Builds the list if needed; one frame later (once the layout has placed the buttons)
  /// scrolls the design `shurikenID` to the middle of the viewport and, with isNew, shows its
  /// "new" badge. Every other badge is hidden.
  void CenterOnShuriken(int shurikenID, bool isNew);
  /// The click action of every button: it becomes the selection and its design the one in use.
  void SelectShurikenButton(ShurikenButton* shurikenButton);

  /// The design last asked to be centred (-1 before any).
  int centredShuriken() const { return m_centredId; }
  /// The centring has run for the last request.
  bool centred() const { return m_centreDone; }

 private:
  void InitList();
  engine::Routine DoCenter(int shurikenID, bool isNew);
  void Scroll(float dxPixels);
  /// A scroll by dxPixels changed so the list lies wholly in the viewport when it fits there,
  /// and covers the viewport without an empty end when it does not.
  float Fitted(float dxPixels) const;
  /// The touch now lifting moved far enough to be a drag (its click is not a pick).
  bool Dragged() const;
  bool TouchesList(engine::Vec2 screenPoint) const;

  engine::SceneRef<engine::RectTransform> m_viewport{this, "parentRectTransform", "", engine::RefNeed::Optional,
                                                     engine::RefFrom::Scene};
  engine::RoutineId m_centreRoutine = 0;
  int m_centredId = -1;
  bool m_centreDone = false;
  int m_dragFinger = -1;
  float m_dragDistance = 0.0f;  // pixels moved by the current drag
};
