// The advertising interface: full-screen interstitial ads, loaded in the background.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AdRequest {
public:
    class Builder {
    public:
        AdRequest build() const { return AdRequest(); }
    };
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    // Starts loading in the background; nothing waits for it.
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Shows the ad over the screen; it is modal until it closes.
    virtual void show() = 0;
};

class Ads {
public:
    virtual ~Ads() = default;
    virtual void initialize(const std::string& applicationId) = 0;
    // The ad stays owned by the provider for the life of the scene.
    virtual InterstitialAd* createInterstitial(const std::string& adUnitId) = 0;
    // Engine side: called once per frame after the updates.
    virtual void tick() = 0;
    // Whether a shown ad covers the screen and takes the input.
    virtual bool modalShown() const = 0;
    // Engine side: a touch that began at this point, or the Back key, while modal.
    virtual void handleTap(float x, float y, int screenW, int screenH) = 0;
    virtual void handleBack() = 0;
    // Engine side: a key while modal (FocusNext, FocusPrevious, Enter, Space): the focus moves
    // through the ad's buttons, Enter and Space press the focused one.
    virtual void handleKey(int key) = 0;
    // The focused button of the shown ad, for its focus ring: kAdAction or kAdClose; -1: none.
    static constexpr int kAdAction = 0, kAdClose = 1;
    virtual int focusedButton() const = 0;
    // What the provider's own ad (the house ad) offers: its action button runs `action`; an empty
    // one leaves the ad without that button.
    virtual void offer(std::function<void()> action) = 0;
};

}  // namespace platform
