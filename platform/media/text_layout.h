// Shaped, wrapped text through Pango and Cairo: a white bitmap over a dark halo, tinted later.
#pragma once

#include <pango/pangocairo.h>

#include <cstddef>

#include <string>
#include <vector>

#include "media/word_breaks.h"

namespace platform::media {

struct TextStyle {
    std::string text;
    float pixelSize = 0;
    int width = 0;         // wrapping width in pixels; 0 does not wrap
    std::string language;  // the device language, Java-style ("in" for Indonesian)
    bool bold = false;
    // A wrapped text takes the narrowest width that keeps its number of lines, so that its lines
    // come out of even length; false wraps greedily at the full width.
    bool balanced = true;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextBitmap {
    int width = 0, height = 0;
    // Where the layout box's top-left corner lies in the bitmap (the halo and ink reach past it).
    int originX = 0, originY = 0;
    int layoutHeight = 0;
    std::vector<unsigned char> rgba;  // premultiplied, top row first
};

class TextLayouter {
public:
    TextLayouter();
    ~TextLayouter();
    TextLayouter(const TextLayouter&) = delete;
    TextLayouter& operator=(const TextLayouter&) = delete;

    TextBitmap render(const TextStyle& style) const;
    // Characters no font could show (tofu boxes), from the same layout render() draws.
    int unknownGlyphs(const TextStyle& style) const;
    // Families of the faces the text is drawn with, run by run (which fallback each script took).
    std::vector<std::string> faceFamilies(const TextStyle& style) const;
    // The text of each line as wrapped.
    std::vector<std::string> lines(const TextStyle& style) const;
    // Byte offsets where a line may start, at this width, whatever the balancing picks.
    std::vector<std::size_t> breakOpportunities(const TextStyle& style) const;
    // The drawn width in pixels of each line as wrapped.
    std::vector<int> lineWidths(const TextStyle& style) const;
    // The tag Pango picks faces by: "zh-cn" for Chinese, ISO codes for the legacy Java ones.
    static std::string pangoLanguage(const std::string& deviceLanguage);

private:
    // The layout of the text; indent: where its box lies right of the style's box, in Pango units
    // (the balanced lines stay centred in the full width).
    PangoLayout* layout(const TextStyle& style, int* indent = nullptr) const;
    // Sets the layout's attributes: its language, and the pieces its lines keep together (phrases
    // where the language has them, else words).
    void keepTogether(PangoLayout* layout, const std::string& text, const std::string& tag, bool phrases) const;
    PangoContext* context_ = nullptr;
    PangoFontDescription* regular_ = nullptr;
    PangoFontDescription* bold_ = nullptr;
    WordBreaks words_;
};

}  // namespace platform::media
