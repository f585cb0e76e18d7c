/*
 * Reads one figure document and adds a sprite for each frame of each of its animations. An
 * animation is either a generated walk cycle or a list of explicit poses, and both start from the
 * same optional base pose and end in Figure::Draw. Bad data is reported and skipped one animation
 * at a time, except that a missing animations object ends the work.
 */
#include "FigureSheet.h"

#include <algorithm>
#include <cmath>

#include "Figure.h"

namespace artgen {

void FigureSheet::Paint(const Content& c, const std::string& doc, Atlas& atlas) {
  const nlohmann::json& d = c.Json(doc);
  const std::string file = doc + ".json";
  int w = 40, h = 36;
  if (d.contains("canvas") && d["canvas"].is_array() && d["canvas"].size() == 2 && d["canvas"][0].is_number() &&
      d["canvas"][1].is_number()) {
    w = std::clamp(d["canvas"][0].get<int>(), 8, 256);
    h = std::clamp(d["canvas"][1].get<int>(), 8, 256);
  } else if (d.contains("canvas")) {
    c.DataError(file, "canvas", "is not [width, height]");
  }
  const bool left = d.value("facing", std::string("right")) == "left";
  auto add = [&](const std::string& name, const Image& img) { atlas.Add(name, left ? img.FlippedX() : img); };
  FigureStyle style = FigureStyle::FromJson(d.value("style", nlohmann::json::object()), c, file);
  if (!d.contains("animations") || !d["animations"].is_object()) {
    c.DataError(file, "animations", "missing or not an object");
    return;
  }
  for (const auto& [anim, def] : d["animations"].items()) {
    const std::string key = "animations." + anim;
    if (!def.is_object()) {
      c.DataError(file, key, "is not an object");
      continue;
    }
    Pose base = Pose::FromJson(def.value("base", nlohmann::json::object()), Pose{}, c, file);
    // A cycle takes precedence: when it is present, a frames list beside it is not read. The cycle
    // overwrites the limbs, hipY, lean and scarf, so base only contributes hipX, head, rot, blink,
    // hand, flash and streaks.
    if (def.contains("cycle")) {
      const nlohmann::json& cy = def["cycle"];
      int n = std::clamp(static_cast<int>(c.Number(cy, file, "frames", 8, key + ".cycle")), 1, 32);
      float stride = c.Number(cy, file, "stride", 36), kneeSwing = c.Number(cy, file, "kneeSwing", 75);
      float kneeStance = c.Number(cy, file, "kneeStance", 12), arm = c.Number(cy, file, "arm", 45);
      float elbow = c.Number(cy, file, "elbow", 70), bob = c.Number(cy, file, "bob", 1);
      float lean = c.Number(cy, file, "lean", 18), lift = c.Number(cy, file, "scarfLift", 0.9f);
      for (int i = 0; i < n; ++i) {
        // Dividing by n rather than n - 1 leaves out the full turn, which would repeat frame 0.
        float ph = static_cast<float>(i) / static_cast<float>(n) * 6.2831853f;
        float co = std::cos(ph), si = std::sin(ph);
        Pose p = base;
        // The legs swing in opposition, and a knee bends only while its leg travels forward. With
        // 8 frames, i = 2 has both thighs at 0, the back knee at 75 and the front one at 12.
        p.ft = stride * co;
        p.fk = kneeStance + (kneeSwing - kneeStance) * std::max(0.0f, -si);
        p.bt = -stride * co;
        p.bk = kneeStance + (kneeSwing - kneeStance) * std::max(0.0f, si);
        p.fa = -arm * co + 10;
        p.fe = elbow;
        p.ba = arm * co + 10;
        p.be = elbow;
        // The hip is lowest at full stride and highest as the legs pass, half of bob either way.
        p.hipY = bob * std::fabs(co) - bob * 0.5f;
        p.lean = lean;
        p.scarf = static_cast<float>(i) / static_cast<float>(n);
        p.lift = lift;
        add(anim + "_" + std::to_string(i), Figure::Draw(style, p, w, h));
      }
      continue;
    }
    if (!def.contains("frames") || !def["frames"].is_array()) {
      c.DataError(file, key + ".frames", "missing or not an array");
      continue;
    }
    for (size_t i = 0; i < def["frames"].size(); ++i) {
      // Each frame is read over base, not over the frame before it, so a change does not carry on.
      Pose p = Pose::FromJson(def["frames"][i], base, c, file);
      add(anim + "_" + std::to_string(i), Figure::Draw(style, p, w, h));
    }
  }
}

}  // namespace artgen
