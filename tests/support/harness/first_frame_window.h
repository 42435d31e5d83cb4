// The program's window, closed as a person closes it once its first frame has been presented.
#pragma once

#include <memory>

#include "platform/host.h"

namespace harness {

// Stands in front of another backend and forwards the calls it overrides, so size, pacing and
// sound stay those of the wrapped window. The first present() sets a flag, and from then on
// pollInput() adds a close request to whatever input the wrapped window reported.
class FirstFrameWindow : public platform::Backend {
public:
    explicit FirstFrameWindow(std::unique_ptr<platform::Backend> window) : window_(std::move(window)) {}
    int windowWidth() const override { return window_->windowWidth(); }
    int windowHeight() const override { return window_->windowHeight(); }
    void pollInput(const platform::InputMoment& moment, platform::InputFrame& frame) override;
    void present(platform::FrameContent& content) override;
    void paceFrame() override { window_->paceFrame(); }
    void openURL(const std::string& url) override { window_->openURL(url); }
    void playSound(const platform::AudioClip& clip, float volume) override { window_->playSound(clip, volume); }
    void setClipboard(const std::string& text) override { window_->setClipboard(text); }

private:
    std::unique_ptr<platform::Backend> window_;
    // Set after the wrapped present() has returned and never cleared, so each later poll asks to
    // close.
    bool presented_ = false;
};

}  // namespace harness
