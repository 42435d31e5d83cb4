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
    void handleKey(int key) override;
    int focusedButton() const override { return shown_ ? focus_ : -1; }
    // Until an offer is set, the action button opens the settings' address.
    void offer(std::function<void()> action) override;

    static constexpr double kAutoCloseSeconds = 5;

private:
    class Interstitial;
    void close(const char* how);
    void press(int button);
    EventLog& events_;
    const Time& time_;
    std::optional<double> readyAt_;
    std::function<void(const std::string&)> opener_;
    std::string openUrl_;
    std::vector<std::unique_ptr<Interstitial>> ads_;
    Interstitial* shown_ = nullptr;
    double shownAt_ = 0;
    bool offered_ = false;
    std::function<void()> action_;
    int focus_ = -1;
};

}  // namespace platform
