// The stage fitted into the window.
#include "platform/screen.h"

#include "platform/window_source.h"

namespace platform {

Stage Screen::stage() const { return fitStage(window_.windowWidth(), window_.windowHeight()); }

}  // namespace platform
