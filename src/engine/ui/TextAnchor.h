// Nine-way alignment of text in its rectangle and of children in a layout group.
#pragma once

#include <string_view>

#include "engine/assets/Fields.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

/// Horizontal place as a fraction: 0 left, 0.5 centre, 1 right.
constexpr float AnchorX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
/// Vertical place measured from the top: 0 upper, 0.5 middle, 1 lower.
constexpr float AnchorYFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

/// Reads a TextAnchor written by name ("MiddleCenter") or number.
inline bool GetTextAnchor(const Fields& fields, std::string_view key, TextAnchor& out) {
  return fields.GetEnum(key, out,
                        {{"UpperLeft", TextAnchor::UpperLeft},
                         {"UpperCenter", TextAnchor::UpperCenter},
                         {"UpperRight", TextAnchor::UpperRight},
                         {"MiddleLeft", TextAnchor::MiddleLeft},
                         {"MiddleCenter", TextAnchor::MiddleCenter},
                         {"MiddleRight", TextAnchor::MiddleRight},
                         {"LowerLeft", TextAnchor::LowerLeft},
                         {"LowerCenter", TextAnchor::LowerCenter},
                         {"LowerRight", TextAnchor::LowerRight}});
}

}  // namespace engine
