/*
 * Copies a label's settings and changes its text; onTextChanged runs after the new value is
 * stored, so listeners already read it from text().
 */
#include "engine/ui/Text.h"

namespace varno::engine {

Text::Text(const Text& other)
    : Graphic(other),
      m_text(other.m_text),
      m_font(other.m_font),
      m_fontSize(other.m_fontSize),
      m_fontStyle(other.m_fontStyle),
      m_alignment(other.m_alignment),
      m_bestFit(other.m_bestFit) {}

void Text::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    onTextChanged.Invoke(m_text);
}

}  // namespace varno::engine
