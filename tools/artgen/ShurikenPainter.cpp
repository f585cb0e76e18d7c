/*
 * Turns each entry under "designs" in the shuriken data into five sprites: four rotation frames
 * and one trail. Paint reads the shared size and outline colour once, then handles each design on
 * its own, so a bad entry is reported through DataError and skipped or given steel colours while
 * the rest are still drawn. Named does the same for single colours, falling back to a default when
 * the key is absent or not a string.
 */
#include "ShurikenPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Paint.h"

namespace artgen {

namespace {

constexpr float kPi = 3.14159265f;

Rgba Named(const Content& c, const nlohmann::json& d, const char* key, const std::string& file,
           const std::string& where, const char* def) {
  auto it = d.find(key);
  if (it == d.end()) return c.Color(def);
  if (!it->is_string()) {
    c.DataError(file, where + "." + key, "is not a colour name");
    return c.Color(def);
  }
  return c.Color(it->get<std::string>());
}

}  // namespace

void ShurikenPainter::Paint(const Content& c, Atlas& a) {
  const nlohmann::json& doc = c.Json("shuriken");
  const std::string file = "shuriken.json";
  const int size = std::clamp(static_cast<int>(c.Number(doc, file, "size", 16)), 6, 64);
  if (!doc.contains("designs") || !doc["designs"].is_object()) {
    c.DataError(file, "designs", "missing or not an object");
    return;
  }
  const Rgba o = c.Color("outline");
  for (const auto& [name, d] : doc["designs"].items()) {
    const std::string where = "designs." + name;
    if (!d.is_object()) {
      c.DataError(file, where, "is not an object");
      continue;
    }
    const int points = std::clamp(static_cast<int>(c.Number(d, file, "points", 4, where)), 2, 16);
    const float inner = c.Number(d, file, "inner", 0.35f, where), curve = c.Number(d, file, "curve", 0, where);
    const bool hole = d.value("hole", true), round = d.value("round", false);
    Ramp ramp;
    // The drawing below indexes ramp[0] to ramp[2], so both branches must leave exactly three
    // colours, ordered dark to light.
    if (d.contains("colors") && d["colors"].is_array() && d["colors"].size() == 3) {
      for (const auto& v : d["colors"])
        ramp.push_back(v.is_string() ? c.Color(v.get<std::string>()) : c.Color("steel"));
    } else {
      c.DataError(file, where + ".colors", "needs three colour names (dark, mid, light)");
      ramp = {c.Color("steel_dark"), c.Color("steel"), c.Color("steel_light")};
    }
    const Rgba core = Named(c, d, "core", file, where, "steel_dark");
    const float cx = size / 2.0f, cy = size / 2.0f, R = size / 2.0f - 1.2f, r = R * inner;
    for (int f = 0; f < 4; ++f) {
      Image img(size, size);
      // The four frames cover one point spacing, not a full turn: with 4 points they sit at 0,
      // 22.5, 45 and 67.5 degrees. The next step, 90, would look like frame 0, so the loop closes.
      const float base = (360.0f / points) * f / 4.0f;
      for (int k = 0; k < points; ++k) {
        float a = (base + k * 360.0f / points) * kPi / 180;
        float half = kPi / points;
        // The curve, in degrees, moves only the tip; the roots stay put, so neighbouring blades
        // still share a root point.
        float tipA = a + curve * kPi / 180;
        P2 tip{cx + std::cos(tipA) * R, cy + std::sin(tipA) * R};
        P2 l{cx + std::cos(a - half) * r, cy + std::sin(a - half) * r};
        P2 rr{cx + std::cos(a + half) * r, cy + std::sin(a + half) * r};
        if (round) {
          img.Disc(cx + std::cos(a) * R * 0.6f, cy + std::sin(a) * R * 0.6f, R * 0.42f, ramp[1]);
        } else {
          img.Polygon({{cx, cy}, l, tip}, ramp[0]);
          img.Polygon({{cx, cy}, tip, rr}, ramp[1]);
          img.Capsule({cx, cy}, tip, 0.35f, ramp[2]);
        }
      }
      img.Disc(cx, cy, r * 0.95f, ramp[1]);
      img.Disc(cx, cy, std::max(1.0f, r * 0.5f), core);
      if (hole) img.Set(static_cast<int>(cx), static_cast<int>(cy), {});
      img.Outline(o);
      a.Add(name + "_" + std::to_string(f), img, 0.5f, 0.5f);
    }
    // Trail piece: a soft streak in the design's colour, pointing back along the flight.
    const Rgba tc = Named(c, d, "trail", file, where, "white");
    Image trail(14, 7);
    for (int x = 0; x < 14; ++x) {
      float t = x / 13.0f;
      // The streak widens and brightens to the right: on the middle row alpha goes from 60 at x =
      // 0 to 220 at x = 13.
      float hw = 0.6f + 2.4f * t;
      for (int y = 0; y < 7; ++y) {
        float dy = std::fabs(y + 0.5f - 3.5f);
        if (dy <= hw) trail.Set(x, y, tc.WithAlpha(static_cast<int>(60 + 160 * t * (1 - dy / (hw + 0.5f)))));
      }
    }
    a.Add("trail_" + name, trail, 1.0f, 0.5f);
  }
}

}  // namespace artgen
