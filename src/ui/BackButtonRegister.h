// A stand-alone back-key register: the most recently registered listener hears the key.
// No screen of the game uses it; the panel stack is the screens' path.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "ui/IBackButtonListener.h"

class BackButtonRegister : public engine::Component {
 public:
  /// The register, created on first use on its own object named "BackButtonRegister";
  /// nullptr once it has been destroyed (callers must test for it).
  static BackButtonRegister* instance();
  /// Forgets the register and that one was destroyed, as a fresh process starts (tests, between
  /// two of them, with no scene alive).
  static void ResetProcessState();

  void RegisterListener(IBackButtonListener* listener);
  void UnRegisterListener(IBackButtonListener* listener);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  const std::vector<IBackButtonListener*>& listeners() const { return _listeners; }

 private:
  static BackButtonRegister* _instance;
  static bool _destroyed;
  std::vector<IBackButtonListener*> _listeners;
};
