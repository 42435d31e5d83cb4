// The share card's composition, 4:5 by default: the screen's own backdrop filling the picture,
// the date line, the sentence large with lines of even length, and the app's icon and name small
// at the foot. Pictures a person posts are not the window with bars around it.
#pragma once

#include <string>
#include <vector>

namespace runner {

// Premultiplied RGBA pixels, top row first.
struct CardPicture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

struct CardTexts {
    std::string dateLine, sentence;
    std::string language;  // the device language the texts are in, Java-style
};

// The stage's size to draw the backdrop at for a card of width x height: the 9:16 stage that
// covers it, at most a size the offscreen drawing handles (the composition scales it up then).
std::pair<int, int> cardBackdropSize(int width, int height);

// Opaque RGB pixels of the card, rows packed, top row first. The same inputs give the same pixels.
std::vector<unsigned char> composeCard(const CardPicture& backdrop, const CardPicture& icon, const CardTexts& texts,
                                       int width, int height);

}  // namespace runner
