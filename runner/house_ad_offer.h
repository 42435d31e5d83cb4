// What the house ad advertises: one of Sooth's own features the user has not turned on yet, or a
// tip about a key once every one is on, in the interface's language.
#pragma once

#include <functional>
#include <string>

namespace platform {
class Engine;
}

namespace runner {

// In the order offered: the first that is not on yet.
enum class HouseAdOffer { MorningNotification, ShareCard, KeyTip };

struct HouseAdFacts {
    bool notificationOn = false;  // the daily notification is enabled (sooth notify --enable)
    bool cardSaved = false;       // a day's card has been saved into the pictures folder
};

HouseAdOffer chooseHouseAdOffer(const HouseAdFacts& facts);

// The offer's words; `action` is the button's label, empty for the tip, which has none; `close`
// names the close button for screen readers.
struct HouseAdWords {
    std::string title, body, action, close;
};

// The words for a language code (Java-style: "in", "pt-BR") from the tables under dataRoot
// (interface/ad_*.txt), English where a table has no entry for it.
HouseAdWords houseAdWordsFor(HouseAdOffer offer, const std::string& language, const std::string& dataRoot);

// The facts of this user: the notification's state under configHome for the installation whose
// data folder is dataRoot, and the cards in the pictures folder.
HouseAdFacts readHouseAdFacts(const std::string& dataRoot, const std::string& configHome);

// What the offer's button does: the morning notification turned on as `sooth notify --enable`
// turns it on (with the settings at configFlag; a failure is one warning), the day's card saved
// as Ctrl+S saves it; nothing for the tip, which has no button.
std::function<void()> houseAdAction(HouseAdOffer offer, platform::Engine& engine, const std::string& configFlag);

}  // namespace runner
