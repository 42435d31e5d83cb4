// The house ad's offer: the first of the program's own features that is not on yet, else a tip
// about a key; its words in the interface's language, English where a table has none.
#include <gtest/gtest.h>

#include <string>

#include "house_ad_offer.h"
#include "overlays.h"

namespace {

// Words come from the real tables in SOOTH_DATA_DIR, so rewording one of those tables means
// changing the strings expected below.
runner::HouseAdWords wordsOf(runner::HouseAdOffer offer, const std::string& language) {
    return runner::houseAdWordsFor(offer, language, SOOTH_DATA_DIR);
}

}  // namespace

TEST(HouseAdOffer, OffersTheFirstFeatureNotOnThenATip) {
    // Each row gives what is already on and the offer that must follow from it.
    struct Case {
        bool notificationOn, cardSaved;
        runner::HouseAdOffer offer;
    };
    // These are the four combinations of two flags. The second row pins the order: a saved card
    // changes nothing while the notification is still off.
    const Case cases[] = {{false, false, runner::HouseAdOffer::MorningNotification},
                          {false, true, runner::HouseAdOffer::MorningNotification},
                          {true, false, runner::HouseAdOffer::ShareCard},
                          {true, true, runner::HouseAdOffer::KeyTip}};
    // The inner braces fill the argument by position, notification first and card second. Swapped,
    // {false, true} would yield ShareCard and fail the second row.
    for (const Case& c : cases) EXPECT_EQ(runner::chooseHouseAdOffer({c.notificationOn, c.cardSaved}), c.offer);
}

TEST(HouseAdOffer, SpeaksTheInterfacesLanguage) {
    runner::HouseAdWords fr = wordsOf(runner::HouseAdOffer::MorningNotification, "fr");
    EXPECT_EQ(fr.title, "Une prédiction chaque matin");
    EXPECT_EQ(fr.body, "Activez la notification du matin : la prédiction du jour viendra à vous.");
    EXPECT_EQ(fr.action, "Activer");
    EXPECT_EQ(fr.close, "Fermer");
    runner::HouseAdWords ja = wordsOf(runner::HouseAdOffer::ShareCard, "ja");
    EXPECT_EQ(ja.title, "今日をシェアしよう");
    EXPECT_EQ(ja.action, "カードを保存");
    // The tip has no button; a regional code takes its language's words, an unknown one English.
    runner::HouseAdWords ar = wordsOf(runner::HouseAdOffer::KeyTip, "ar");
    EXPECT_EQ(ar.title, "نصيحة");
    EXPECT_EQ(ar.action, "");
    EXPECT_EQ(wordsOf(runner::HouseAdOffer::MorningNotification, "pt-BR").action, "Ativar");
    runner::HouseAdWords unknown = wordsOf(runner::HouseAdOffer::ShareCard, "xx");
    EXPECT_EQ(unknown.title, "Share your day");
    EXPECT_EQ(unknown.action, "Save the card");
    EXPECT_EQ(unknown.close, "Close");
}

TEST(HouseAdOffer, EveryLanguageOfTheInterfaceHasItsOwnWords) {
    // The order here must follow the numeric values of HouseAdOffer, since the loop below picks
    // the English words with static_cast<int>(offer).
    const runner::HouseAdWords english[] = {wordsOf(runner::HouseAdOffer::MorningNotification, "en"),
                                            wordsOf(runner::HouseAdOffer::ShareCard, "en"),
                                            wordsOf(runner::HouseAdOffer::KeyTip, "en")};
    // Only the key of each entry is used, as the list of languages, so a language added to
    // copied.txt is checked here without a change to the test.
    for (const auto& [language, copied] :
         runner::ScreenNote::readTable(std::string(SOOTH_DATA_DIR) + "/interface/copied.txt")) {
        // English compared with itself would fail each of the EXPECT_NE checks.
        if (language == "en") continue;
        SCOPED_TRACE(language);
        for (runner::HouseAdOffer offer : {runner::HouseAdOffer::MorningNotification, runner::HouseAdOffer::ShareCard,
                                           runner::HouseAdOffer::KeyTip}) {
            runner::HouseAdWords w = wordsOf(offer, language);
            const runner::HouseAdWords& en = english[static_cast<int>(offer)];
            // A missing entry falls back to English, so equality with English is how a gap shows.
            // A translation that happens to be spelled as in English fails too.
            EXPECT_NE(w.title, en.title);
            EXPECT_NE(w.body, en.body);
            EXPECT_NE(w.close, en.close);
            // An offer without a button has an empty action, and a translation that rightly leaves
            // it empty as well would fail the comparison.
            if (!en.action.empty()) {
                EXPECT_NE(w.action, en.action);
            }
        }
    }
}
