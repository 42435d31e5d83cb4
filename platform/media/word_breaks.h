// Where a line may not break, by language: inside the words of scripts written without spaces
// (found by ICU's dictionaries, which Pango lacks for most of them), inside Japanese phrases, after
// a short Slavic preposition, before a German separable prefix.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform::media {

// Bytes [start, end) of a UTF-8 text that one line keeps together: no break inside, one right
// before start stays possible.
struct KeptTogether {
    std::size_t start = 0, end = 0;
    friend bool operator==(const KeptTogether&, const KeptTogether&) = default;
};

class WordBreaks {
public:
    WordBreaks();
    ~WordBreaks();
    WordBreaks(const WordBreaks&) = delete;
    WordBreaks& operator=(const WordBreaks&) = delete;

    // What text, in the language of Pango tag, keeps on one line. phrases: Japanese words are
    // joined into phrases (a word with the kana that follow it, as "分かち合い", not "分/かち合い");
    // false keeps only the words, for a width too narrow for a phrase.
    std::vector<KeptTogether> keptTogether(const std::string& text, const std::string& tag, bool phrases) const;
    // Byte offsets of the word boundaries ICU's dictionary finds in text (0 and its size among
    // them), for a language written without spaces; empty for the others.
    std::vector<std::size_t> wordBoundaries(const std::string& text, const std::string& tag) const;
    // Whether the language's words are found by dictionary (Japanese, Chinese, Thai, Lao, Khmer,
    // Burmese).
    static bool byDictionary(const std::string& tag);

private:
    struct Iterators;
    std::unique_ptr<Iterators> iterators_;
};

}  // namespace platform::media
