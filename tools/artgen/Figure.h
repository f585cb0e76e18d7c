// A jointed character drawn from a pose: torso, head, two arms and two legs as outlined
// capsules, with the style (colours, sizes, head kind) read from content/art. The ninja, the
// walking enemy and the result-screen ninja are all figures.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "Content.h"
#include "Image.h"

namespace artgen {

/// Joint angles in degrees. Limb angles are measured from straight down, positive towards the
/// facing direction (+x); knees bend backwards and elbows forwards by the given amounts.
struct Pose {
  float hipX = 0, hipY = 0;                   ///< hip offset from its standing place, pixels (y down)
  float lean = 8;                             ///< torso angle from vertical, positive forward
  float head = 0;                             ///< extra head tilt
  float ft = 12, fk = 8, bt = -8, bk = 12;    ///< front/back thigh angle and knee bend
  float fa = -15, fe = 35, ba = 20, be = 30;  ///< front/back upper-arm angle and elbow bend
  float rot = 0;                              ///< whole-figure rotation about the belly (roll, flip)
  float scarf = 0;                            ///< phase of the scarf's wave, 0..1
  float lift = 0.4f;                          ///< 0 the scarf hangs, 1 it streams straight back
  float blink = 0;                            ///< 1 draws the eye closed
  std::string hand;                           ///< item held in the front hand: "", "shuriken", "club"
  float flash = 0;                            ///< 0..1 blend of the whole figure towards white (hurt frames)
  float streaks = 0;                          ///< speed lines drawn above the figure (a plunging dive); their phase

  /// Reads the keys present in obj over the defaults (or over `base`).
  static Pose FromJson(const nlohmann::json& obj, const Pose& base, const Content& c, const std::string& file);
};

struct FigureStyle {
  std::string kind = "ninja";  ///< "ninja" or "oni": decides the head and the costume details
  Rgba outline, suitDark, suit, suitLight, skin, skinDark, scarf, scarfDark, eye, metal, wood, extra;
  float thigh = 4.5f, shin = 4.5f, torso = 6.0f, headR = 4.6f;
  float legW = 1.35f, armW = 1.1f, bodyW = 2.8f, upperArm = 3.6f, foreArm = 3.4f;

  static FigureStyle FromJson(const nlohmann::json& obj, const Content& c, const std::string& file);
};

class Figure {
 public:
  /// Draws the posed figure on a w x h canvas with the feet's lowest row on the bottom row
  /// when standing, facing right.
  static Image Draw(const FigureStyle& style, const Pose& pose, int w, int h);
};

}  // namespace artgen
