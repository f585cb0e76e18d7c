/*
 * Reads a graphic's own colour and touch flag, and multiplies colour by tint channel by channel,
 * alpha included.
 */
#include "engine/ui/Graphic.h"

#include "engine/assets/Fields.h"

namespace engine {

void Graphic::Deserialize(const Fields& fields) {
  fields.Get("color", m_color);
  fields.Get("raycastTarget", m_raycastTarget);
}

Color Graphic::drawColor() const {
  return {m_color.r * m_tint.r, m_color.g * m_tint.g, m_color.b * m_tint.b, m_color.a * m_tint.a};
}

}  // namespace engine
