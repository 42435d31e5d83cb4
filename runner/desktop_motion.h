// The desktop's own "reduce animations" preference, where one is readable.
#pragma once

namespace runner {

// True when GNOME's org.gnome.desktop.interface enable-animations is false. Without that schema
// (another desktop, or none) false: the settings and --reduce-motion still apply.
bool desktopPrefersReducedMotion();

}  // namespace runner
