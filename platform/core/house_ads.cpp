// House ads: loading on the game clock, showing modally, closing by button, Back or timeout.
#include "house_ads.h"

#include "platform/house_ad.h"

#include <algorithm>

namespace platform {

class HouseAds::Interstitial : public InterstitialAd {
public:
    Interstitial(HouseAds& owner, std::string unit) : owner_(owner), unit_(std::move(unit)) {}
    void loadAd(const AdRequest&) override {
        requested_ = true;
        owner_.events_.record("ad.load", unit_);
    }
    bool isLoaded() const override { return requested_ && owner_.readyAt_ && owner_.time_.reached(*owner_.readyAt_); }
    void show() override {
        if (!isLoaded() || owner_.shown_) return;
        owner_.events_.record("ad.show", unit_);
        owner_.shown_ = this;
        owner_.shownAt_ = owner_.time_.timeExact();
    }

private:
    HouseAds& owner_;
    std::string unit_;
    bool requested_ = false;
};

HouseAds::HouseAds(EventLog& events, const Time& time, std::optional<double> readyAt,
                   std::function<void(const std::string&)> opener, std::string openUrl)
    : events_(events), time_(time), readyAt_(readyAt), opener_(std::move(opener)), openUrl_(std::move(openUrl)) {}

HouseAds::~HouseAds() = default;

void HouseAds::initialize(const std::string& applicationId) { events_.record("ad.init", applicationId); }

InterstitialAd* HouseAds::createInterstitial(const std::string& adUnitId) {
    ads_.push_back(std::make_unique<Interstitial>(*this, adUnitId));
    return ads_.back().get();
}

void HouseAds::tick() {
    if (shown_ && time_.reached(shownAt_ + kAutoCloseSeconds)) close("timeout");
}

bool HouseAds::modalShown() const { return shown_ != nullptr; }

ScreenRect houseAdCloseButton(int screenW, int screenH) {
    float s = UIRect::scaleFactor(screenW, screenH);
    float size = 120 * s, margin = 40 * s;
    return {screenW - size - margin, margin, size, size};
}

ScreenRect houseAdPictureRect(float pictureW, float pictureH, int screenW, int screenH) {
    float s = std::max(float(screenW) / std::max(pictureW, 1.0f), float(screenH) / std::max(pictureH, 1.0f));
    float w = pictureW * s, h = pictureH * s;
    return {(float(screenW) - w) / 2, (float(screenH) - h) / 2, w, h};
}

ScreenRect houseAdOpenButton(int screenW, int screenH) {
    // The pill as the picture draws it, in the picture's pixels.
    constexpr float kX = 320, kY = 1650, kW = 440, kH = 120;
    ScreenRect p = houseAdPictureRect(kHouseAdWidth, kHouseAdHeight, screenW, screenH);
    float s = p.w / kHouseAdWidth;
    return {p.x + kX * s, p.y + kY * s, kW * s, kH * s};
}

void HouseAds::handleTap(float x, float y, int screenW, int screenH) {
    if (!shown_) return;
    if (houseAdCloseButton(screenW, screenH).contains(x, y)) {
        close("button");
    } else if (houseAdOpenButton(screenW, screenH).contains(x, y)) {
        if (opener_ && !openUrl_.empty()) opener_(openUrl_);
        close("open");
    }
}

void HouseAds::handleBack() {
    if (shown_) close("back");
}

void HouseAds::close(const char* how) {
    shown_ = nullptr;
    events_.record("ad.close", how);
}

}  // namespace platform
