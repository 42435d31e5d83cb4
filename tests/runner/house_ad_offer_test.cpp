// The house ad's offer: the first of the program's own features that is not on yet, else a tip
// about a key; its words in the interface's language, English where a table has none.
#include <gtest/gtest.h>

#include <string>

#include "house_ad_offer.h"
#include "overlays.h"

namespace {

HouseAdWords wordsOf(HouseAdOffer offer, const std::string& language) {
    return HouseAdWordsFor(offer, language, SOOTH_DATA_DIR);
}

}  // namespace

TEST(HouseAdOffer, OffersTheFirstFeatureNotOnThenATip) {
    struct Case {
        bool notificationOn, cardSaved;
        HouseAdOffer offer;
    };
    const Case cases[] = {{false, false, HouseAdOffer::MorningNotification},
                          {false, true, HouseAdOffer::MorningNotification},
                          {true, false, HouseAdOffer::ShareCard},
                          {true, true, HouseAdOffer::KeyTip}};
    for (const Case& c : cases) EXPECT_EQ(ChooseHouseAdOffer({c.notificationOn, c.cardSaved}), c.offer);
}

TEST(HouseAdOffer, SpeaksTheInterfacesLanguage) {
    HouseAdWords fr = wordsOf(HouseAdOffer::MorningNotification, "fr");
    EXPECT_EQ(fr.title, "Une prédiction chaque matin");
    EXPECT_EQ(fr.body, "Activez la notification du matin : la prédiction du jour viendra à vous.");
    EXPECT_EQ(fr.action, "Activer");
    EXPECT_EQ(fr.close, "Fermer");
    HouseAdWords ja = wordsOf(HouseAdOffer::ShareCard, "ja");
    EXPECT_EQ(ja.title, "今日をシェアしよう");
    EXPECT_EQ(ja.action, "カードを保存");
    // The tip has no button; a regional code takes its language's words, an unknown one English.
    HouseAdWords ar = wordsOf(HouseAdOffer::KeyTip, "ar");
    EXPECT_EQ(ar.title, "نصيحة");
    EXPECT_EQ(ar.action, "");
    EXPECT_EQ(wordsOf(HouseAdOffer::MorningNotification, "pt-BR").action, "Ativar");
    HouseAdWords unknown = wordsOf(HouseAdOffer::ShareCard, "xx");
    EXPECT_EQ(unknown.title, "Share your day");
    EXPECT_EQ(unknown.action, "Save the card");
    EXPECT_EQ(unknown.close, "Close");
}

TEST(HouseAdOffer, EveryLanguageOfTheInterfaceHasItsOwnWords) {
    const HouseAdWords english[] = {wordsOf(HouseAdOffer::MorningNotification, "en"),
                                    wordsOf(HouseAdOffer::ShareCard, "en"), wordsOf(HouseAdOffer::KeyTip, "en")};
    for (const auto& [language, copied] :
         ScreenNote::readTable(std::string(SOOTH_DATA_DIR) + "/interface/copied.txt")) {
        if (language == "en") continue;
        SCOPED_TRACE(language);
        for (HouseAdOffer offer : {HouseAdOffer::MorningNotification, HouseAdOffer::ShareCard, HouseAdOffer::KeyTip}) {
            HouseAdWords w = wordsOf(offer, language);
            const HouseAdWords& en = english[static_cast<int>(offer)];
            EXPECT_NE(w.title, en.title);
            EXPECT_NE(w.body, en.body);
            EXPECT_NE(w.close, en.close);
            if (!en.action.empty()) {
                EXPECT_NE(w.action, en.action);
            }
        }
    }
}
