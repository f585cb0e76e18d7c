/*
 * Keeps a material's colours and numbers in two maps by property name and fills them from template
 * fields. Lookups take the string_view as it is; a std::string key is built only when a new name
 * is stored. Loading goes through the setters, so it merges: names missing from the template keep
 * the values they had.
 */
#include "engine/render/Material.h"

#include "engine/assets/Fields.h"

namespace engine {

Color Material::GetColor(std::string_view property) const {
  auto it = m_colors.find(property);
  return it == m_colors.end() ? Color::White() : it->second;
}

void Material::SetColor(std::string_view property, Color value) {
  auto it = m_colors.find(property);
  if (it != m_colors.end())
    it->second = value;
  else
    m_colors.emplace(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
  auto it = m_floats.find(property);
  return it == m_floats.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
  auto it = m_floats.find(property);
  if (it != m_floats.end())
    it->second = value;
  else
    m_floats.emplace(std::string(property), value);
}

void Material::Deserialize(const Fields& fields) {
  fields.Get("name", m_name);
  if (fields.Has("colors")) {
    const Fields colors = fields.Child("colors");
    for (auto it = colors.json().begin(); it != colors.json().end(); ++it) {
      Color c;
      // An unreadable value skips the setter, so an earlier colour under that key stays.
      if (colors.Get(it.key(), c)) SetColor(it.key(), c);
    }
  }
  if (fields.Has("floats")) {
    const Fields floats = fields.Child("floats");
    for (auto it = floats.json().begin(); it != floats.json().end(); ++it) {
      float f = 0.0f;
      if (floats.Get(it.key(), f)) SetFloat(it.key(), f);
    }
  }
}

}  // namespace engine
