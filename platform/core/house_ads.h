// The house-ad provider: an interstitial that loads after a delay of game time and is modal.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/events.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace platform {

class HouseAds : public Ads {
public:
    // readyAt: seconds of game time after which a requested ad has loaded; nullopt: never.
    // The ad's "Open" button hands openUrl to opener.
    HouseAds(EventLog& events, const Time& time, std::optional<double> readyAt,
             std::function<void(const std::string&)> opener = {}, std::string openUrl = {});
    ~HouseAds() override;

    void initialize(const std::string& applicationId) override;
    InterstitialAd* createInterstitial(const std::string& adUnitId) override;
    void tick() override;
    bool modalShown() const override;
    void handleTap(float x, float y, int screenW, int screenH) override;
    void handleBack() override;

    // Where the close button sits on a screen of this size.
    static ScreenRect closeButtonRect(int screenW, int screenH);
    // Where the picture's "Open" button shows once the picture covers a screen of this size.
    static ScreenRect openButtonRect(int screenW, int screenH);
    // The house ad's picture, its size in pixels, and how it covers a screen: scaled to cover
    // it without stretching, the overflow cut evenly on both sides.
    static constexpr float kPictureWidth = 1080, kPictureHeight = 1920;
    static ScreenRect pictureRect(float pictureW, float pictureH, int screenW, int screenH);
    static constexpr double kAutoCloseSeconds = 5;

private:
    class Interstitial;
    void close(const char* how);
    EventLog& events_;
    const Time& time_;
    std::optional<double> readyAt_;
    std::function<void(const std::string&)> opener_;
    std::string openUrl_;
    std::vector<std::unique_ptr<Interstitial>> ads_;
    Interstitial* shown_ = nullptr;
    double shownAt_ = 0;
};

}  // namespace platform
