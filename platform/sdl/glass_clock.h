// The clock the glass's nebula turns and swirls by.
#pragma once

#include "platform/engine.h"

namespace platform::sdl {

// Calm motion stills the glass too: its nebula shows as at the start, for as long as it is up.
inline float glassTime(Engine& engine) { return engine.options().reduceMotion ? 0.0f : engine.time().time(); }

}  // namespace platform::sdl
