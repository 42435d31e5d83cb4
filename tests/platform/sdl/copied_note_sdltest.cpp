// The note's tables of words: read like every other file from the data folder, so that a table
// that is not a regular file leaves the English words at once instead of hanging the window.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "sdl/copied_note.h"
#include "support/test_world.h"

namespace {

using platform::sdl::CopiedNote;
using testing_support::TempDir;

TEST(CopiedNoteTable, ReadsCodesAndWordsSkippingCommentsAndBadLines) {
    TempDir dir;
    std::ofstream(dir.file("copied.txt")) << "# code<TAB>words\nfr\tCopié\nnot a line\n\nde\tKopiert\n";
    CopiedNote::Table table = CopiedNote::readTable(dir.file("copied.txt"));
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(CopiedNote::wordsFor(table, "fr", "Copied"), "Copié");
    EXPECT_EQ(CopiedNote::wordsFor(table, "de-AT", "Copied"), "Kopiert");
    EXPECT_EQ(CopiedNote::wordsFor(table, "ja", "Copied"), "Copied");
}

TEST(CopiedNoteTable, ATableThatCannotBeReadLeavesTheEnglishWordsWithOneWarning) {
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("pipe.txt").c_str(), 0600), 0);
    for (const std::string& path : {dir.file("pipe.txt"), dir.file("missing.txt"), dir.path()}) {
        SCOPED_TRACE(path);
        testing::internal::CaptureStderr();
        CopiedNote::Table table = CopiedNote::readTable(path);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(table.empty());
        EXPECT_EQ(CopiedNote::wordsFor(table, "fr", "Copied"), "Copied");
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(path), std::string::npos) << err;
    }
}

}  // namespace
