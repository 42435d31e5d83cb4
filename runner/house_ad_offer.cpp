// Choosing the house ad's offer from what is on, and its words from the interface tables.
#include "house_ad_offer.h"

#include <filesystem>
#include <stdexcept>

#include "card_saver.h"
#include "notify.h"
#include "notify_schedule.h"
#include "overlays.h"
#include "platform/app.h"
#include "platform/engine.h"
#include "report.h"

namespace runner {

namespace {

// Picks what the house ad offers, with its words and its button's effect. readHouseAdFacts looks
// at the notification schedule and the pictures folder, chooseHouseAdOffer turns those facts into
// one offer, and that offer selects both the words in houseAdWordsFor and the callback from
// houseAdAction. Nothing is kept here between calls.
struct Table {
    const char* file;
    const char* english;
};

struct OfferTables {
    Table title, body, action;
};

// By HouseAdOffer.
const OfferTables kOffers[] = {
    {{"ad_notify_title", "A prediction every morning"},
     {"ad_notify_body", "Turn on the morning notification and the day's prediction comes to you."},
     {"ad_turn_on", "Turn on"}},
    {{"ad_card_title", "Share your day"},
     {"ad_card_body", "Save the day's card, a picture of your prediction to send to friends."},
     {"ad_save_card", "Save the card"}},
    {{"ad_tip_title", "A tip"},
     {"ad_tip_body", "Tab moves between the buttons, Ctrl+S saves the card, F11 fills the screen."},
     {nullptr, ""}},
};

std::string words(const Table& t, const std::string& language, const std::string& dataRoot) {
    // A null file marks words without a table, returned as they stand. Otherwise ad_close, say, is
    // read from interface/ad_close.txt under dataRoot.
    if (!t.file) return t.english;
    return ScreenNote::wordsFor(ScreenNote::readTable(dataRoot + "/interface/" + t.file + ".txt"), language, t.english);
}

// Whether the pictures folder holds a card of any day (sooth-YYYY-MM-DD.png).
bool anyCardSaved() {
    std::error_code ec;
    std::string folder;
    try {
        folder = picturesFolder();
    } catch (const std::invalid_argument&) {
        return false;
    }
    // A folder that cannot be opened gives the end iterator, and an error while stepping ends the
    // loop: both count as no card.
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        // Prefix 6, date 10 and suffix 4 make 20 characters; the date part itself is not checked.
        if (name.size() == 20 && name.starts_with("sooth-") && name.ends_with(".png")) return true;
    }
    return false;
}

}  // namespace

HouseAdOffer chooseHouseAdOffer(const HouseAdFacts& facts) {
    if (!facts.notificationOn) return HouseAdOffer::MorningNotification;
    if (!facts.cardSaved) return HouseAdOffer::ShareCard;
    return HouseAdOffer::KeyTip;
}

HouseAdWords houseAdWordsFor(HouseAdOffer offer, const std::string& language, const std::string& dataRoot) {
    // The offer is the index, so kOffers must keep the enum's order: KeyTip is 2, the third entry.
    const OfferTables& t = kOffers[static_cast<int>(offer)];
    const Table close{"ad_close", "Close"};
    return {words(t.title, language, dataRoot), words(t.body, language, dataRoot), words(t.action, language, dataRoot),
            words(close, language, dataRoot)};
}

HouseAdFacts readHouseAdFacts(const std::string& dataRoot, const std::string& configHome) {
    HouseAdFacts facts;
    facts.notificationOn = readNotifyState(installedNotifyPlaces(dataRoot, configHome)).via.has_value();
    facts.cardSaved = anyCardSaved();
    return facts;
}

std::function<void()> houseAdAction(HouseAdOffer offer, platform::Engine& engine, const std::string& configFlag) {
    switch (offer) {
        case HouseAdOffer::MorningNotification:
            // configFlag is copied because the callback runs later; a failure must not throw into
            // whoever runs it.
            return [configFlag] {
                try {
                    enableDailyNotification(configFlag);
                } catch (const std::exception& e) {
                    printWarning(std::string("the morning notification is not on: ") + e.what());
                }
            };
        case HouseAdOffer::ShareCard:
            // Holds the engine by reference, so the engine must outlive this callback.
            return [&engine] { engine.app().saveCard(); };
        case HouseAdOffer::KeyTip:
            break;
    }
    // The tip gets an empty function; calling it would throw std::bad_function_call, so test it
    // first.
    return {};
}

}  // namespace runner
