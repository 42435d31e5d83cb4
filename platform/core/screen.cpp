// The stage fitted into the backend's window.
#include "platform/screen.h"

#include "platform/backend.h"

namespace platform {

Stage Screen::stage() const { return fitStage(backend_.windowWidth(), backend_.windowHeight()); }

}  // namespace platform
