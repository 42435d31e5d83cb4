// The note's tables of words: read like every other file from the data folder, so that a table
// that is not a regular file leaves the English words at once instead of hanging the window;
// and the note drawn on a small stage.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "frame_probe.h"
#include "overlays.h"
#include "support/test_world.h"

namespace {

using testing_support::TempDir;
using testing_support::TestWorld;

TEST(CopiedNoteTable, ReadsCodesAndWordsSkippingCommentsAndBadLines) {
    TempDir dir;
    std::ofstream(dir.file("copied.txt")) << "# code<TAB>words\nfr\tCopié\nnot a line\n\nde\tKopiert\n";
    runner::ScreenNote::Table table = runner::ScreenNote::readTable(dir.file("copied.txt"));
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(runner::ScreenNote::wordsFor(table, "fr", "Copied"), "Copié");
    EXPECT_EQ(runner::ScreenNote::wordsFor(table, "de-AT", "Copied"), "Kopiert");
    EXPECT_EQ(runner::ScreenNote::wordsFor(table, "ja", "Copied"), "Copied");
}

TEST(CopiedNoteTable, ATableThatCannotBeReadLeavesTheEnglishWordsWithOneWarning) {
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("pipe.txt").c_str(), 0600), 0);
    for (const std::string& path : {dir.file("pipe.txt"), dir.file("missing.txt"), dir.path()}) {
        SCOPED_TRACE(path);
        testing::internal::CaptureStderr();
        runner::ScreenNote::Table table = runner::ScreenNote::readTable(path);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(table.empty());
        EXPECT_EQ(runner::ScreenNote::wordsFor(table, "fr", "Copied"), "Copied");
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(path), std::string::npos) << err;
    }
}

}  // namespace

namespace {

struct Ink {
    std::vector<int> lines;  // the heights of the runs of inked rows, top first
    bool atEdge = false;     // ink in the stage's outer columns or its last row
};

// Where the note's white ink shows: what differs from the same frame without the note and is light.
Ink inkOf(const sdl_testing::Frame& noted, const sdl_testing::Frame& plain) {
    Ink ink;
    int run = 0;
    for (int y = 0; y < noted.height; ++y) {
        bool inked = false;
        for (int x = 0; x < noted.width; ++x) {
            const unsigned char *a = noted.at(x, y), *b = plain.at(x, y);
            int light = (a[0] + a[1] + a[2]) / 3, before = (b[0] + b[1] + b[2]) / 3;
            if (light < 128 || light - before < 64) continue;
            inked = true;
            ink.atEdge = ink.atEdge || x < 2 || x >= noted.width - 2 || y == noted.height - 1;
        }
        if (inked) ++run;
        if (!inked && run) ink.lines.push_back(run), run = 0;
    }
    if (run) ink.lines.push_back(run);
    return ink;
}

}  // namespace

TEST(CopiedNoteDrawn, TheSavedNoteStaysReadableAndInsideASmallStage) {
    struct Case {
        int width, height;
        std::size_t lines;
        int leastInk;  // rows of the lowest line
    } cases[] = {
        // The default window, whose scale alone would give 14 and 9 pixel texts (11 and 9 rows):
        // "Saved" (a capital and an ascender), then "~/Pictures/sooth-…png" (slashes, descenders).
        {367, 653, 2, 12},
        // The file wraps after "~/Pictures/", which has no descender.
        {160, 284, 3, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        platform::sdl::OffscreenTarget target(c.width, c.height);
        sdl_testing::Frame frames[2];
        for (bool save : {false, true}) {
            testing_support::WorldOptions o = sdl_testing::worldOptions("ball", c.width, c.height);
            o.input = save ? "tap@600,key@800:ctrl+s" : "tap@600";
            TestWorld w(o);
            const char* home = std::getenv("HOME");
            std::string file = std::string(home ? home : "") + "/Pictures/sooth-2026-12-24.png";
            w.setCardSaver([file] { return file; });
            w.runUntil(830);
            ASSERT_EQ(w.note().has_value(), save);
            frames[save] = sdl_testing::draw(target, w);
        }
        Ink ink = inkOf(frames[1], frames[0]);
        ASSERT_EQ(ink.lines.size(), c.lines);
        for (int height : ink.lines) EXPECT_GE(height, c.leastInk);
        EXPECT_FALSE(ink.atEdge);
    }
}
