// The template names of one backdrop: a background and up to three parallax layers, each under
// "_Backgrounds/".
#pragma once

#include <string>

namespace engine {
class Fields;
}

/// `background` is required; an empty layer name means no layer.
struct BackgroundResources {
  std::string background;
  std::string layer1;
  std::string layer2;
  std::string layer3;

  /// {"background": "...", "layer1": "...", ...}; missing keys stay empty.
  static BackgroundResources Read(const engine::Fields& fields);
};
