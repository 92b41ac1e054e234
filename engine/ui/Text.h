#pragma once
// Text: a label drawn inside its rectangle. The renderer lays out the glyphs; this
// model keeps what to draw and how (size, colour, alignment). Localize (engine/l10n) sets
// the text of a label from a translation term.
#include "engine/reactive/Event.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace varno::engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
public:
    Text() = default;
    explicit Text(std::string text) : m_text(std::move(text)) {}
    // Copies the settings; listeners of onTextChanged stay with the original.
    Text(const Text& other);

    const std::string& text() const { return m_text; }
    // Raises onTextChanged when the text really changes.
    void SetText(std::string text);

    // The font's name; empty means the default font.
    const std::string& font() const { return m_font; }
    void SetFont(std::string font) { m_font = std::move(font); }
    int fontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size < 1 ? 1 : size; }
    FontStyle fontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle style) { m_fontStyle = style; }
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment) { m_alignment = alignment; }
    // Shrink the font (down to a third of fontSize) until the text fits its rectangle.
    bool bestFit() const { return m_bestFit; }
    void SetBestFit(bool bestFit) { m_bestFit = bestFit; }

    Event<const std::string&> onTextChanged;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }

private:
    std::string m_text;
    std::string m_font;
    int m_fontSize = 40;
    FontStyle m_fontStyle = FontStyle::Normal;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_bestFit = false;
};

}  // namespace varno::engine
