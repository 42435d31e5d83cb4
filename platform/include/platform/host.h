// What the engine runs on: where input comes from, where frames go, and the desktop's small
// services (web addresses, sound, the clipboard). A backend implements each part.
#pragma once

#include <string>

#include "platform/frame_presenter.h"
#include "platform/sound_output.h"
#include "platform/window_source.h"

namespace platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void openURL(const std::string& url) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setClipboard(const std::string& text) = 0;
};

struct Host {
    WindowSource& window;
    FramePresenter& presenter;
    SoundOutput& sound;
    UrlOpener& urls;
    Clipboard& clipboard;
};

// A backend made of all the parts, as both of the platform's backends are.
class Backend : public WindowSource, public FramePresenter, public SoundOutput, public UrlOpener, public Clipboard {
public:
    Host host() { return {*this, *this, *this, *this, *this}; }
};

}  // namespace platform
