// What a sprite is drawn with besides its picture: named colour and number values, as a shader's
// properties. The sprite drawing reads "_Color" (multiplied into the renderer's tint); other
// values are kept for the code that sets and reads them.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Fields;

class Material {
 public:
  /// The property the sprite drawing multiplies into the renderer's colour.
  static constexpr const char* kColor = "_Color";

  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }

  bool HasColor(std::string_view property) const { return m_colors.find(property) != m_colors.end(); }
  /// White when the material has no such colour.
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, Color value);
  bool HasFloat(std::string_view property) const { return m_floats.find(property) != m_floats.end(); }
  /// 0 when the material has no such value.
  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float value);

  /// Template form: {"name": "...", "colors": {"_Color": "#rrggbbaa", ...}, "floats": {"_Glow": 0.5}}.
  /// A value of the wrong kind is reported with its key and left out.
  void Deserialize(const Fields& fields);

 private:
  std::string m_name;
  std::map<std::string, Color, std::less<>> m_colors;
  std::map<std::string, float, std::less<>> m_floats;
};

}  // namespace engine
