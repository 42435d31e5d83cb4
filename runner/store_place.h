// Opening the user's preference store where the command line or the XDG rules put it.
#pragma once

#include <memory>
#include <string>

#include "platform/prefs.h"

namespace runner {

// The store at --prefs or its XDG place, warnings on standard error; with no usable home, one
// warning and a store in memory.
std::unique_ptr<platform::Preferences> openStore(const std::string& prefsFlag);

}  // namespace runner
