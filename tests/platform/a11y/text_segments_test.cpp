// The pieces of a label's text a reader steps through: characters, words, sentences, lines.
#include "a11y/text_segments.h"

#include <gtest/gtest.h>

using a11y::pieceAt;
using a11y::Segment;

TEST(TextSegments, CharactersAreCodePoints) {
    const std::string text = "Звёзды 星";
    EXPECT_EQ(a11y::characterCount(text), 8);
    EXPECT_EQ(a11y::characters(text, 2, 3), "ё");
    EXPECT_EQ(a11y::characters(text, 7, -1), "星");
    EXPECT_EQ(a11y::characters(text, 5, 100), "ы 星");
    EXPECT_EQ(pieceAt(text, 7, Segment::Character).text, "星");
}

TEST(TextSegments, PiecesAtAnOffset) {
    struct Case {
        std::string text;
        int offset;
        Segment segment;
        int start, end;
        std::string piece;
    };
    const std::string day = "Today 24.12.2026. On this day the stars say:";
    const Case cases[] = {
        {day, 0, Segment::Word, 0, 6, "Today "},
        {day, 5, Segment::Word, 0, 6, "Today "},
        {day, 8, Segment::Word, 6, 18, "24.12.2026. "},
        {day, 43, Segment::Word, 40, 44, "say:"},
        // A stop inside a date does not end the sentence; one before a space does.
        {day, 3, Segment::Sentence, 0, 18, "Today 24.12.2026. "},
        {day, 20, Segment::Sentence, 18, 44, "On this day the stars say:"},
        {"一句。二句。", 4, Segment::Sentence, 3, 6, "二句。"},
        {"one\ntwo", 5, Segment::Line, 4, 7, "two"},
        {"one\ntwo", 1, Segment::Line, 0, 4, "one\n"},
        // Outside the text: an empty piece at the nearest end.
        {"abc", 3, Segment::Word, 3, 3, ""},
        {"abc", -1, Segment::Word, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " @" + std::to_string(c.offset));
        a11y::TextPiece p = pieceAt(c.text, c.offset, c.segment);
        EXPECT_EQ(p.start, c.start);
        EXPECT_EQ(p.end, c.end);
        EXPECT_EQ(p.text, c.piece);
    }
}
