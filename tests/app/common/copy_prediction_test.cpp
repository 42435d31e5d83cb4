// Ctrl+C copies the day's date and sentence, and Ctrl+S saves its card, only once the user can read
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/test_world.h"

namespace {

// A scripted run: input lists events as what@frame, and frames is where the run stops, so it has
// to lie beyond the last event. With "tap@450,key@690:ctrl+c" and 700 frames, the key still has
// ten frames to take effect.
struct CopyCase {
    const char* scene;
    const char* input;
    int frames;
    bool copies;
};

struct SaveCase {
    const char* scene;
    const char* input;
    int frames;
    bool saves;
};

class CopyPredictionTest : public ::testing::TestWithParam<CopyCase> {};

// What the run copied, or nullopt.
std::optional<std::string> copied(testing_support::TestWorld& world) {
    // Reads the engine's event log instead of a real clipboard. The first copy event is the one
    // returned; a second one would go unnoticed here.
    const auto& events = world.engine().events().events();
    auto copy = std::find_if(events.begin(), events.end(), [](auto& e) { return e.kind == "clipboard.copy"; });
    if (copy == events.end()) return std::nullopt;
    return copy->detail;
}

TEST_P(CopyPredictionTest, CopiesTheDayAndItsSentenceOnceRevealed) {
    const CopyCase& c = GetParam();
    testing_support::TempDir dir;
    testing_support::WorldOptions o;
    o.scene = c.scene;
    o.input = c.input;
    // Both passes of the loop open this one store file. That is what makes the second start a
    // repeat: it finds the day the first one stored.
    o.prefsFile = dir.file("prefs.sqlite3");
    // The first start of the day (the first-view lines) and a later one (the repeat view): the
    // same line either way, the date as the record keeps it, then the sentence and nothing else.
    for (const char* start : {"first", "repeat"}) {
        SCOPED_TRACE(start);
        testing_support::TestWorld world(o);
        world.runUntil(c.frames);
        std::optional<std::string> text = copied(world);
        ASSERT_EQ(text.has_value(), c.copies);
        // A case that must not copy ends here, after its first start, because there is no text to
        // compare.
        if (!c.copies) return;
        // The expected sentence comes from the store, so the test depends on no catalogue wording
        // or random draw. A missing "Text" entry makes at() throw, which fails the test.
        std::string sentence = std::get<std::string>(world.engine().prefs().entries().at("Text"));
        ASSERT_FALSE(sentence.empty());
        EXPECT_EQ(*text, "31.12.2026: " + sentence);
    }
}

// For each screen, the key at frame 100 comes before any tap, so nothing may be copied. The space
// row has the same timing as the copying row above it, which shows that the key matters and not
// just the moment. The story screen needs two taps, the second on the Sphere, hence its later
// frames.
INSTANTIATE_TEST_SUITE_P(Screens, CopyPredictionTest,
                         ::testing::Values(CopyCase{"ball", "key@100:ctrl+c", 110, false},
                                           CopyCase{"ball", "tap@450,key@690:ctrl+c", 700, true},
                                           CopyCase{"ball", "tap@450,key@690:space", 700, false},
                                           CopyCase{"story", "key@100:ctrl+c", 110, false},
                                           CopyCase{"story", "tap@20,tap@440:Sphere,key@1090:ctrl+c", 1100, true}));

class SaveCardTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveCardTest, SavesTheCardOfTheRevealedDayOnly) {
    const SaveCase& c = GetParam();
    testing_support::WorldOptions o;
    o.scene = c.scene;
    o.input = c.input;
    testing_support::TestWorld world(o);
    std::vector<std::string> saved;
    // Stands in for the real saver, so no picture is written. It has to be set before runUntil,
    // during which the key is pressed; each call adds an entry, so the vector's size is the number
    // of saves.
    world.setCardSaver([&] {
        saved.emplace_back("card");
        return std::string("/pictures/sooth-2026-12-31.png");
    });
    world.runUntil(c.frames);
    // An exact count: one key press must call the saver once, and a press before the reveal must
    // not reach it at all.
    ASSERT_EQ(saved.size(), c.saves ? 1u : 0u);
    const auto& events = world.engine().events().events();
    auto save = std::find_if(events.begin(), events.end(), [](auto& e) { return e.kind == "card.save"; });
    // Asserted, not just expected, because save is dereferenced below and must not be the end
    // iterator.
    ASSERT_EQ(save != events.end(), c.saves);
    if (!c.saves) return;
    // The path the saver returned must arrive unchanged in two places, the event's detail and the
    // note shown to the user.
    EXPECT_EQ(save->detail, "/pictures/sooth-2026-12-31.png");
    ASSERT_TRUE(world.note());
    EXPECT_EQ(world.note()->kind, runner::ShownNote::Saved);
    EXPECT_EQ(world.note()->file, "/pictures/sooth-2026-12-31.png");
    // Nothing else of the screen answers the key: no copy.
    EXPECT_TRUE(std::none_of(events.begin(), events.end(), [](auto& e) { return e.kind == "clipboard.copy"; }));
}

TEST(SaveCard, AFailedSaveIsRecordedWithItsReasonAndNotedAsNotSaved) {
    testing_support::WorldOptions o;
    o.scene = "ball";
    o.input = "tap@450,key@690:ctrl+s";
    testing_support::TestWorld world(o);
    // A saver reports failure by throwing. The exception's message is expected after "not saved: "
    // in the event, so the reason is kept.
    world.setCardSaver([]() -> std::string { throw std::runtime_error("/pictures: read-only"); });
    world.runUntil(700);
    const auto& events = world.engine().events().events();
    auto save = std::find_if(events.begin(), events.end(), [](auto& e) { return e.kind == "card.save"; });
    ASSERT_NE(save, events.end());
    EXPECT_EQ(save->detail, "not saved: /pictures: read-only");
    ASSERT_TRUE(world.note());
    EXPECT_EQ(world.note()->kind, runner::ShownNote::NotSaved);
    // The exception must not end the run: the engine is still going after the failed save.
    EXPECT_FALSE(world.engine().finished());
}

// The same taps and frames as in the copy cases, so both shortcuts are held to the same moment of
// the reveal.
INSTANTIATE_TEST_SUITE_P(Screens, SaveCardTest,
                         ::testing::Values(SaveCase{"ball", "key@100:ctrl+s", 110, false},
                                           SaveCase{"ball", "tap@450,key@690:ctrl+s", 700, true},
                                           SaveCase{"story", "key@100:ctrl+s", 110, false},
                                           SaveCase{"story", "tap@20,tap@440:Sphere,key@1090:ctrl+s", 1100, true}));

}  // namespace
