// The house ad as it shows: its pictures below the data folder, how the picture covers a screen
// and where its buttons sit, in the pixels of a screen of this size.
#pragma once

#include "platform/draw_types.h"

namespace platform {

inline constexpr const char* kHouseAdPicture = "pictures/house_ad.png";
inline constexpr const char* kHouseAdCloseButton = "pictures/ad_close.png";
// The picture's size in pixels: it is scaled to cover the screen without stretching, the
// overflow cut evenly on both sides.
inline constexpr float kHouseAdWidth = 1080, kHouseAdHeight = 1920;

ScreenRect houseAdPictureRect(float pictureW, float pictureH, int screenW, int screenH);
ScreenRect houseAdCloseButton(int screenW, int screenH);
// Where the picture's "Open" button shows once the picture covers the screen.
ScreenRect houseAdOpenButton(int screenW, int screenH);

}  // namespace platform
