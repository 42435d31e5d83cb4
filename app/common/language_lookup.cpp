// One implementation of the language lookup for both screens.
#include "common/language_lookup.h"

#include "platform/java.h"

namespace app {

std::string lookupDeviceLanguage() {
    try {
        platform::JavaClass locale("java.util.Locale");
        platform::JavaObject current = locale.callStaticObject("getDefault");
        return current.callString("getLanguage");
    } catch (const std::exception&) {
        return "Error";
    }
}

}  // namespace app
