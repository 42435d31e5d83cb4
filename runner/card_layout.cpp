// Composed on the CPU from the drawn backdrop and texts laid out by the same text layouter as
// the window's (the same faces, halo and line breaks), so that the card needs no second scene.
#include "card_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "media/text_layout.h"

namespace runner {

using platform::media::TextBitmap;
using platform::media::TextLayouter;
using platform::media::TextStyle;

namespace {

constexpr const char* kAppName = "Sooth";
// The stage's shape, and the tallest backdrop the offscreen drawing is asked for.
constexpr int kStageW = 9, kStageH = 16, kTallestBackdrop = 3840;

// Opaque RGB in floats, 0 to 1, while the card is composed.
struct Canvas {
    int width, height;
    std::vector<float> rgb;
    float& at(int x, int y, int c) { return rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3 + c]; }
};

float channel(const CardPicture& p, int x, int y, int c) {
    x = std::clamp(x, 0, p.width - 1);
    y = std::clamp(y, 0, p.height - 1);
    return float(p.rgba[(std::size_t(y) * std::size_t(p.width) + std::size_t(x)) * 4 + c]) / 255.0f;
}

// The premultiplied RGBA of p's region (left, top, w x h in p's pixels) seen as one target pixel
// of size (w, h): the mean of the pixels it covers when shrinking, bilinear when growing.
void sample(const CardPicture& p, double left, double top, double w, double h, float out[4]) {
    if (w <= 1 && h <= 1) {
        const double cx = left + w / 2 - 0.5, cy = top + h / 2 - 0.5;
        const int x = int(std::floor(cx)), y = int(std::floor(cy));
        const float fx = float(cx - x), fy = float(cy - y);
        for (int c = 0; c < 4; ++c)
            out[c] = (channel(p, x, y, c) * (1 - fx) + channel(p, x + 1, y, c) * fx) * (1 - fy) +
                     (channel(p, x, y + 1, c) * (1 - fx) + channel(p, x + 1, y + 1, c) * fx) * fy;
        return;
    }
    const int x0 = int(std::floor(left)), y0 = int(std::floor(top));
    const int x1 = std::max(x0 + 1, int(std::ceil(left + w))), y1 = std::max(y0 + 1, int(std::ceil(top + h)));
    std::fill(out, out + 4, 0.0f);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 4; ++c) out[c] += channel(p, x, y, c);
    const float n = float((x1 - x0) * (y1 - y0));
    for (int c = 0; c < 4; ++c) out[c] /= n;
}

// The backdrop scaled to cover the card and centred, darkened so that white text reads on any
// part of it, and more towards the foot, where the name sits.
void paintBackdrop(Canvas& card, const CardPicture& backdrop) {
    const double scale = std::min(double(backdrop.width) / card.width, double(backdrop.height) / card.height);
    const double left = (backdrop.width - card.width * scale) / 2, top = (backdrop.height - card.height * scale) / 2;
    float px[4];
    for (int y = 0; y < card.height; ++y) {
        const float fromTop = float(y) / float(card.height);
        const float shade = 0.62f - 0.22f * std::clamp((fromTop - 0.75f) / 0.25f, 0.0f, 1.0f);
        for (int x = 0; x < card.width; ++x) {
            sample(backdrop, left + x * scale, top + y * scale, scale, scale, px);
            for (int c = 0; c < 3; ++c) card.at(x, y, c) = px[c] * shade;  // opaque: alpha is 1
        }
    }
}

// Lays premultiplied pixels over the card with their top-left corner at (left, top), scaled to
// w x h.
void paintOver(Canvas& card, const CardPicture& p, int left, int top, int w, int h) {
    const double sx = double(p.width) / w, sy = double(p.height) / h;
    float px[4];
    for (int y = std::max(0, -top); y < h && top + y < card.height; ++y)
        for (int x = std::max(0, -left); x < w && left + x < card.width; ++x) {
            sample(p, x * sx, y * sy, sx, sy, px);
            for (int c = 0; c < 3; ++c)
                card.at(left + x, top + y, c) = px[c] + card.at(left + x, top + y, c) * (1 - px[3]);
        }
}

CardPicture pictureOf(const TextBitmap& b) { return {b.width, b.height, b.rgba}; }

// Draws a laid-out text with its layout box's top-left corner at (left, top).
void paintText(Canvas& card, const TextBitmap& b, int left, int top) {
    paintOver(card, pictureOf(b), left - b.originX, top - b.originY, b.width, b.height);
}

}  // namespace

std::pair<int, int> cardBackdropSize(int width, int height) {
    int w = std::max(width, (height * kStageW + kStageH - 1) / kStageH);
    int h = (w * kStageH + kStageW - 1) / kStageW;
    if (h > kTallestBackdrop) {
        w = kTallestBackdrop * kStageW / kStageH;
        h = kTallestBackdrop;
    }
    return {w, h};
}

std::vector<unsigned char> composeCard(const CardPicture& backdrop, const CardPicture& icon, const CardTexts& texts,
                                       int width, int height) {
    Canvas card{width, height, std::vector<float>(std::size_t(width) * std::size_t(height) * 3)};
    paintBackdrop(card, backdrop);

    // Sizes follow the card's shorter side, places its height: a square, a 4:5 and a 9:16 card
    // keep the same look.
    const float unit = float(std::min(width, height)) / 1080.0f;
    const int textWidth = int(std::lround(width * 0.84)), textLeft = (width - textWidth) / 2;
    const TextLayouter layouter;

    TextStyle date{texts.dateLine, 40 * unit, textWidth, texts.language, false};
    TextBitmap dateText = layouter.render(date);
    paintText(card, dateText, textLeft, int(std::lround(height * 0.11)));

    // The sentence as large as fits: at most five lines in the middle two fifths.
    TextStyle sentence{texts.sentence, 92 * unit, textWidth, texts.language, true};
    while (sentence.pixelSize > 28 * unit &&
           (layouter.lines(sentence).size() > 5 || layouter.render(sentence).layoutHeight > height * 0.42))
        sentence.pixelSize *= 0.92f;
    TextBitmap sentenceText = layouter.render(sentence);
    paintText(card, sentenceText, textLeft, int(std::lround(height * 0.48 - sentenceText.layoutHeight / 2.0)));

    // The foot: the icon and the name side by side, centred.
    TextStyle name{kAppName, 34 * unit, 0, "en", true, false};
    TextBitmap nameText = layouter.render(name);
    const int nameWidth = layouter.lineWidths(name).at(0);
    const int iconSize = int(std::lround(60 * unit)), gap = int(std::lround(16 * unit));
    const int rowLeft = (width - (iconSize + gap + nameWidth)) / 2;
    const int footCentre = int(std::lround(height - 90 * unit));
    paintOver(card, icon, rowLeft, footCentre - iconSize / 2, iconSize, iconSize);
    paintText(card, nameText, rowLeft + iconSize + gap, footCentre - nameText.layoutHeight / 2);

    std::vector<unsigned char> rgb(card.rgb.size());
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<unsigned char>(std::lround(std::clamp(card.rgb[i], 0.0f, 1.0f) * 255));
    return rgb;
}

}  // namespace runner
