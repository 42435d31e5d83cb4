// The desktop's first preferred locale, as SDL reports it.
#include <SDL.h>

#include "platform/desktop.h"

namespace platform {

std::string desktopPreferredLocale() {
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (!list) return {};
    std::string out;
    if (list[0].language) {
        out = list[0].language;
        if (list[0].country) out += std::string("_") + list[0].country;
    }
    SDL_free(list);
    return out;
}

}  // namespace platform
