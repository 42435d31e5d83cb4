// The house ad as it shows: its close button's picture below the data folder and where its
// buttons sit, in the pixels of a screen of this size.
#pragma once

#include "platform/draw_types.h"

namespace platform {

inline constexpr const char* kHouseAdCloseButton = "pictures/ad_close.png";
// Of the screen's height: the middle of the ad's action button.
inline constexpr float kHouseAdButtonFromTop = 0.64f;

ScreenRect houseAdCloseButton(int screenW, int screenH);
// The action button ("Turn on", "Save the card"), centred across the screen.
ScreenRect houseAdOpenButton(int screenW, int screenH);

}  // namespace platform
