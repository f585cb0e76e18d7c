// The HUD of a run: the mission intro card, goal line, gold, hearts and the continue offer.
#pragma once

#include "ui/UIPanel.h"

class GamePanel : public UIPanel {
 public:
  /// Back key: closes the mission intro while it shows in a frozen game, else declines the
  /// continue offer while it shows, else pauses.
  bool BackButtonPressed() override;

  /// Prepares the HUD for a run that was just launched (the intro card shows).
  void UISetup();
  /// The intro card's start control: the run begins (time scale 1).
  void StartMission();
  bool introShowing() const { return m_introShowing; }
  bool continueShowing() const { return m_continueShowing; }
  void ShowContinue(bool show) { m_continueShowing = show; }
  /// The continue offer was declined.
  void DeclineContinue();

 private:
  bool m_introShowing = false;
  bool m_continueShowing = false;
};
