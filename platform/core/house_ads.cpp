// House ads: loading on the game clock, showing modally, closing by button, Back or timeout.
#include "house_ads.h"

#include "platform/house_ad.h"

#include <algorithm>
#include <vector>

#include "platform/input.h"

namespace platform {

// One ad unit's handle. It keeps just whether it was requested; the ready time, the ad on show and
// the focus belong to the owner, so two ads cannot be up at once.
class HouseAds::Interstitial : public InterstitialAd {
public:
    Interstitial(HouseAds& owner, std::string unit) : owner_(owner), unit_(std::move(unit)) {}
    void loadAd(const AdRequest&) override {
        requested_ = true;
        owner_.events_.record("ad.load", unit_);
    }
    // The ready time is a point on the game clock, not a wait counted from the request: with
    // readyAt 3, an ad requested at second 10 is loaded at once.
    bool isLoaded() const override { return requested_ && owner_.readyAt_ && owner_.time_.reached(*owner_.readyAt_); }
    void show() override {
        if (!isLoaded() || owner_.shown_) return;
        owner_.events_.record("ad.show", unit_);
        owner_.shown_ = this;
        owner_.shownAt_ = owner_.time_.timeExact();
        // No button has the focus at first, so Enter does nothing until a focus key has chosen
        // one.
        owner_.focus_ = -1;
    }

private:
    HouseAds& owner_;
    std::string unit_;
    bool requested_ = false;
};

HouseAds::HouseAds(EventLog& events, const Time& time, std::optional<double> readyAt,
                   std::function<void(const std::string&)> opener, std::string openUrl)
    : events_(events), time_(time), readyAt_(readyAt), opener_(std::move(opener)), openUrl_(std::move(openUrl)) {}

// Defined here because destroying ads_ needs the complete Interstitial, which the header merely
// declares.
HouseAds::~HouseAds() = default;

void HouseAds::initialize(const std::string& applicationId) { events_.record("ad.init", applicationId); }

// The caller borrows the pointer. It stays valid as long as this provider, since entries are not
// removed and a growing vector moves the owners, not the ads.
InterstitialAd* HouseAds::createInterstitial(const std::string& adUnitId) {
    ads_.push_back(std::make_unique<Interstitial>(*this, adUnitId));
    return ads_.back().get();
}

// An ad shown at second 12 closes on the first tick at second 17 or later.
void HouseAds::tick() {
    if (shown_ && time_.reached(shownAt_ + kAutoCloseSeconds)) close("timeout");
}

bool HouseAds::modalShown() const { return shown_ != nullptr; }

// At scale 1 and a width of 1080 the square starts at x = 1080 - 120 - 40 = 920 and y = 40.
ScreenRect houseAdCloseButton(int screenW, int screenH) {
    float s = UIRect::scaleFactor(screenW, screenH);
    float size = 120 * s, margin = 40 * s;
    return {screenW - size - margin, margin, size, size};
}

ScreenRect houseAdOpenButton(int screenW, int screenH) {
    float s = UIRect::scaleFactor(screenW, screenH);
    float w = 600 * s, h = 128 * s;
    return {(float(screenW) - w) / 2, float(screenH) * kHouseAdButtonFromTop - h / 2, w, h};
}

// An empty action still counts as an offer: it switches the action button off instead of falling
// back to openUrl.
void HouseAds::offer(std::function<void()> action) {
    offered_ = true;
    action_ = std::move(action);
}

void HouseAds::handleTap(float x, float y, int screenW, int screenH) {
    if (!shown_) return;
    if (houseAdCloseButton(screenW, screenH).contains(x, y)) {
        close("button");
    } else if (houseAdOpenButton(screenW, screenH).contains(x, y) && (!offered_ || action_)) {
        press(kAdAction);
    }
}

// Callers must have ruled out an offer with an empty action, as handleTap and handleKey do;
// calling an empty function would throw.
void HouseAds::press(int button) {
    if (button == kAdClose) {
        close("button");
        return;
    }
    // Closed first: what the action opens or saves comes after the ad, not under it.
    close("open");
    if (offered_) {
        action_();
    } else if (opener_ && !openUrl_.empty()) {
        opener_(openUrl_);
    }
}

void HouseAds::handleKey(int key) {
    if (!shown_) return;
    std::vector<int> buttons;
    if (!offered_ || action_) buttons.push_back(kAdAction);
    buttons.push_back(kAdClose);
    int n = int(buttons.size());
    auto at = std::find(buttons.begin(), buttons.end(), focus_);
    int i = at == buttons.end() ? -1 : int(at - buttons.begin());
    // With both buttons the order is action, close, then action again. Without a focus, next takes
    // the first button and previous the last.
    if (key == key_code::FocusNext) focus_ = buttons[std::size_t(i < 0 ? 0 : (i + 1) % n)];
    if (key == key_code::FocusPrevious) focus_ = buttons[std::size_t(i < 0 ? n - 1 : (i + n - 1) % n)];
    if ((key == key_code::Enter || key == key_code::Space) && i >= 0) press(focus_);
}

void HouseAds::handleBack() {
    if (shown_) close("back");
}

// Clearing shown_ ends the modal state and makes focusedButton() answer -1; the ad itself stays in
// ads_.
void HouseAds::close(const char* how) {
    shown_ = nullptr;
    events_.record("ad.close", how);
}

}  // namespace platform
