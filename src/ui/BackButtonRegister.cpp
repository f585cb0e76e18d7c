/*
 * Hands the back key to the listener at the end of a list, so the latest registration shadows the
 * earlier ones. The register creates itself on first use and clears its pointer when destroyed;
 * from then on instance() yields null until ResetProcessState runs.
 */
#include "ui/BackButtonRegister.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"

BackButtonRegister* BackButtonRegister::_instance = nullptr;
bool BackButtonRegister::_destroyed = false;

BackButtonRegister* BackButtonRegister::instance() {
  // Without this, a call made after the destruction, such as a listener leaving during shutdown,
  // would create a fresh object.
  if (_destroyed) return nullptr;
  if (!_instance) {
    engine::World* world = engine::World::current();
    if (!world) return nullptr;
    // Lives for the rest of the game, like an object kept across scene loads.
    engine::GameObject* go = world->CreateGameObject("BackButtonRegister");
    _instance = go->AddComponent<BackButtonRegister>();
  }
  return _instance;
}

void BackButtonRegister::ResetProcessState() {
  _instance = nullptr;
  _destroyed = false;
}

void BackButtonRegister::Awake() { _listeners.reserve(10); }

void BackButtonRegister::RegisterListener(IBackButtonListener* listener) {
  if (!listener) return;
  // A listener already in the list keeps its place: registering A, B, A leaves B last, so B still
  // hears the key.
  if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end()) _listeners.push_back(listener);
}

void BackButtonRegister::UnRegisterListener(IBackButtonListener* listener) {
  auto it = std::find(_listeners.begin(), _listeners.end(), listener);
  if (it != _listeners.end()) _listeners.erase(it);
}

void BackButtonRegister::Update() {
  if (engine::Input::backKeyDown() && !_listeners.empty()) _listeners.back()->OnBackButtonClicked();
}

void BackButtonRegister::OnDestroy() {
  if (_instance == this) _instance = nullptr;
  _destroyed = true;
}
