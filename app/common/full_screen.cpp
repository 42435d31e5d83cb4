// Sprite screen fitting, computed once per call from the sprite, the camera and the screen size.
#include "common/full_screen.h"

#include "platform/screen.h"
#include "platform/services.h"

namespace app {

using namespace platform;

void FullScreen::ResizeSpriteToScreen(GameObject& theSprite, Camera& theCamera, int fitToScreenWidth,
                                      int fitToScreenHeight) {
    SpriteRenderer* sr = theSprite.getComponent<SpriteRenderer>();
    Transform& transform = theSprite.transform();
    // Reset first: the sprite's bounds do not depend on the scale, so repeated calls agree.
    transform.setLocalScale({1, 1, 1});

    const Vector2 bounds = sr->sprite->boundsSize();
    const float width = bounds.x;
    const float height = bounds.y;

    const float worldScreenHeight = theCamera.orthographicSize + theCamera.orthographicSize;
    const float screenHeight = static_cast<float>(theCamera.services().screen.height());
    const float screenWidth = static_cast<float>(theCamera.services().screen.width());

    // Each write is a two-component (x, y) value widened to a scale, hence the depth of 0.
    if (fitToScreenWidth != 0) {
        const float worldScreenWidth = worldScreenHeight / screenHeight * screenWidth;
        const float x = worldScreenWidth / width / static_cast<float>(fitToScreenWidth);
        transform.setLocalScale({x, transform.localScale().y, 0});
    }
    if (fitToScreenHeight != 0) {
        const float y = worldScreenHeight / height / static_cast<float>(fitToScreenHeight);
        transform.setLocalScale({transform.localScale().x, y, 0});
    }
}

}  // namespace app
