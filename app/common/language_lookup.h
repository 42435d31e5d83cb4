// The device language through the Java locale class, shared by both screens' GetLanguage.
#pragma once

#include <string>

namespace app {

// java.util.Locale.getDefault().getLanguage(), unchanged; "Error" when any step fails.
std::string lookupDeviceLanguage();

}  // namespace app
