// Laying text out with Pango and drawing it with Cairo into premultiplied RGBA.
#include "media/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform::media {

namespace {

// Noto Sans alone sends Arabic to DejaVu; the CJK faces come by fallback, chosen by language tag.
constexpr const char* kFontFamilies = "Noto Sans, Noto Sans Arabic";
// The halo: a deep violet of the sky, dense right round the glyphs and soft further out, so that
// white text stays legible on the brightest sphere and over the glass's glints.
constexpr float kHaloOpacity = 0.92f;
constexpr float kHaloColour[3] = {0.05f, 0.02f, 0.10f};

// How far in pixels the halo reaches round the glyphs before it fades, and over how many pixels
// it fades, for text of this size: never less than the few pixels the eye reads a glyph against.
int haloReach(float pixelSize) { return std::max(5, int(std::lround(pixelSize * 0.09f))); }
int haloSoftness(float pixelSize) { return std::max(1, int(std::lround(pixelSize * 0.035f))); }

// The largest value within a disc of radius r round each pixel: the glyphs grown by r, round at
// their corners as a shadow is, not square. Rows are first grown by each half-width the disc has
// (each from the one before), then every row takes the rows above and below it grown by the
// disc's half-width at that height.
std::vector<float> grownRound(const std::vector<float>& a, int w, int h, int r) {
    std::vector<float> out(a.size(), 0), grown = a, next(a.size());
    auto halfWidth = [r](int dy) { return int(std::floor(std::sqrt(float(r * r - dy * dy)) + 1e-4f)); };
    for (int k = 0; k <= r; ++k) {
        if (k > 0)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
                    float m = grown[i];
                    if (x - k >= 0) m = std::max(m, a[i - std::size_t(k)]);
                    if (x + k < w) m = std::max(m, a[i + std::size_t(k)]);
                    next[i] = m;
                }
        if (k > 0) grown.swap(next);
        for (int dy = -r; dy <= r; ++dy) {
            if (halfWidth(dy) != k) continue;
            for (int y = std::max(0, -dy); y < std::min(h, h - dy); ++y) {
                const float* from = &grown[std::size_t(y + dy) * std::size_t(w)];
                float* to = &out[std::size_t(y) * std::size_t(w)];
                for (int x = 0; x < w; ++x) to[x] = std::max(to[x], from[x]);
            }
        }
    }
    return out;
}

// Box blur along rows (step 1) or columns (step width), radius r, in place.
void boxBlur(std::vector<float>& a, int w, int h, int r, bool rows) {
    int n = rows ? w : h, lines = rows ? h : w;
    std::vector<float> line(static_cast<std::size_t>(n));
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& {
            return rows ? a[std::size_t(l) * std::size_t(w) + std::size_t(i)]
                        : a[std::size_t(i) * std::size_t(w) + std::size_t(l)];
        };
        float sum = 0;
        for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < n) ? at(i) : 0;
        for (int i = 0; i < n; ++i) {
            line[std::size_t(i)] = sum / float(2 * r + 1);
            int out = i - r, in = i + r + 1;
            if (out >= 0) sum -= at(out);
            if (in < n) sum += at(in);
        }
        for (int i = 0; i < n; ++i) at(i) = line[std::size_t(i)];
    }
}

// No line breaks inside the bytes [start, end); one right before start stays possible.
void forbidBreaks(PangoAttrList* attrs, std::size_t start, std::size_t end) {
    PangoAttribute* a = pango_attr_allow_breaks_new(FALSE);
    a->start_index = guint(start);
    a->end_index = guint(end);
    pango_attr_list_insert(attrs, a);
}

// Width in Pango units of the widest run the text has no break opportunity inside: laid out word
// by word (no fallback to characters) at the least width, each line holds one such run.
int widestUnbreakable(PangoLayout* layout) {
    int width = pango_layout_get_width(layout);
    PangoWrapMode wrap = pango_layout_get_wrap(layout);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    pango_layout_set_width(layout, 1);
    int widest = 0;
    for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
        PangoRectangle logical;
        pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(line->data), nullptr, &logical);
        widest = std::max(widest, logical.width);
    }
    pango_layout_set_wrap(layout, wrap);
    pango_layout_set_width(layout, width);
    return widest;
}

// How well a second line starting at byte cut would part the text, 0 not at all: 2 after the end of
// a sentence or clause, 1 after a comma. Sets kept to the end of what the first line keeps whole
// (the space before cut is left out of it). In Japanese, Chinese and Thai, whose words have no
// spaces between them, a space is where the writer parted the text and ranks as a comma, and the
// full-width marks of the first two part it too, without a space after them.
int clauseRank(const std::string& text, std::size_t cut, bool unspaced, std::size_t& kept) {
    if (cut >= 2 && text[cut - 1] == ' ') {
        kept = cut - 1;
        char before = text[cut - 2];
        return std::strchr(".!?:;", before) ? 2 : before == ',' || unspaced ? 1 : 0;
    }
    if (!unspaced || cut < 3) return 0;
    kept = cut;
    std::string mark = text.substr(cut - 3, 3);
    for (const char* m : {"。", "！", "？", "：", "；"})
        if (mark == m) return 2;
    return mark == "，" || mark == "、" ? 1 : 0;
}

// A text of two lines reads better broken at the end of a sentence or clause than inside a phrase
// ("Today 24.12.2026. / On this day the stars say:", not "Today 24.12.2026. On / this day the
// stars say:"). Where the end of a sentence or clause (failing those, a comma: see clauseRank)
// splits the text into two lines that each fit the full width, the shorter at least half the
// longer, the break goes there and nowhere else. Returns the width, in whole pixels as Pango
// units, the two lines take; 0 where no such break exists, the layout as it was.
int breakAtClauseEnd(PangoLayout* layout, const std::string& text, bool unspaced) {
    int full = pango_layout_get_width(layout);
    if (pango_layout_get_line_count(layout) != 2) return 0;
    PangoAttrList* given = pango_layout_get_attributes(layout);
    PangoAttrList* base = given ? pango_attr_list_ref(given) : pango_attr_list_new();
    PangoWrapMode wrap = pango_layout_get_wrap(layout);
    std::size_t best = 0, bestKept = 0;
    int bestRank = 0, bestWidth = 0;
    double bestEven = 0;
    for (std::size_t cut = 2; cut < text.size(); ++cut) {
        std::size_t kept = 0;
        int rank = clauseRank(text, cut, unspaced, kept);
        if (rank == 0 || rank < bestRank) continue;
        PangoAttrList* attrs = pango_attr_list_copy(base);
        forbidBreaks(attrs, 0, kept);
        forbidBreaks(attrs, cut, text.size());
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
        // Word by word at the least width: one line a side of the break, as wide as it needs.
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
        pango_layout_set_width(layout, 1);
        if (pango_layout_get_line_count(layout) != 2) continue;
        int widths[2], i = 0;
        for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
            PangoRectangle logical;
            pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(line->data), nullptr, &logical);
            widths[i++] = logical.width;
        }
        int wide = std::max(widths[0], widths[1]);
        double even = double(std::min(widths[0], widths[1])) / std::max(1, wide);
        if (wide > full || even < 0.5 || (rank == bestRank && even <= bestEven)) continue;
        best = cut, bestKept = kept, bestRank = rank, bestEven = even;
        bestWidth = (wide + PANGO_SCALE - 1) / PANGO_SCALE * PANGO_SCALE;
    }
    PangoAttrList* attrs = pango_attr_list_copy(base);
    if (best > 0) {
        forbidBreaks(attrs, 0, bestKept);
        forbidBreaks(attrs, best, text.size());
    }
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    pango_attr_list_unref(base);
    pango_layout_set_wrap(layout, wrap);
    pango_layout_set_width(layout, best > 0 ? std::min(bestWidth, full) : full);
    return best > 0 ? bestWidth : 0;
}

// Narrows a wrapped layout to the least width, in whole pixels, that keeps its number of lines:
// the same breaks Pango would choose (every script's own), moved so the lines even out, unless a
// clause's end gives two lines of their own. Returns half the width taken off, which centres the
// narrowed box in the old one.
// Never narrower than the widest piece the text may not be broken inside: there Pango would split
// a word anywhere, even right after the no-break space before a French colon.
int balance(PangoLayout* layout, const std::string& text, bool unspaced) {
    int full = pango_layout_get_width(layout);
    int lines = pango_layout_get_line_count(layout);
    if (lines < 2) return 0;
    if (int clause = breakAtClauseEnd(layout, text, unspaced)) return (full - std::min(clause, full)) / 2;
    int lo = std::max(1, (widestUnbreakable(layout) + PANGO_SCALE - 1) / PANGO_SCALE);
    int hi = full / PANGO_SCALE;
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        pango_layout_set_width(layout, mid * PANGO_SCALE);
        if (pango_layout_get_line_count(layout) > lines)
            lo = mid + 1;
        else
            hi = mid;
    }
    pango_layout_set_width(layout, hi * PANGO_SCALE);
    return (full - hi * PANGO_SCALE) / 2;
}

}  // namespace

TextLayouter::TextLayouter() {
    context_ = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_SLIGHT);
    // Unhinted metrics: the same text wraps the same way at every size.
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context_, fo);
    cairo_font_options_destroy(fo);
    regular_ = pango_font_description_from_string(kFontFamilies);
    bold_ = pango_font_description_copy(regular_);
    pango_font_description_set_weight(bold_, PANGO_WEIGHT_BOLD);
}

// The language goes on each layout, not the shared context, so that faces follow it; and what its
// lines keep together, on top of Pango's own rules.
void TextLayouter::keepTogether(PangoLayout* layout, const std::string& text, const std::string& tag,
                                bool phrases) const {
    PangoAttrList* attrs = pango_attr_list_new();
    if (!tag.empty()) pango_attr_list_insert(attrs, pango_attr_language_new(pango_language_from_string(tag.c_str())));
    for (const KeptTogether& piece : words_.keptTogether(text, tag, phrases))
        if (piece.end > piece.start) forbidBreaks(attrs, piece.start, piece.end);
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
}

TextLayouter::~TextLayouter() {
    pango_font_description_free(bold_);
    pango_font_description_free(regular_);
    g_object_unref(context_);
}

std::string TextLayouter::pangoLanguage(const std::string& deviceLanguage) {
    // A bare "zh" picks the Japanese face for Chinese text.
    if (deviceLanguage == "zh") return "zh-cn";
    if (deviceLanguage == "in") return "id";
    if (deviceLanguage == "iw") return "he";
    if (deviceLanguage == "ji") return "yi";
    return deviceLanguage;
}

PangoLayout* TextLayouter::layout(const TextStyle& style, int* indent) const {
    PangoLayout* layout = pango_layout_new(context_);
    PangoFontDescription* desc = pango_font_description_copy(style.bold ? bold_ : regular_);
    pango_font_description_set_absolute_size(desc, std::max(1.0, double(style.pixelSize)) * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_width(layout, style.width > 0 ? style.width * PANGO_SCALE : -1);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    // Right-to-left paragraphs (Arabic) take their direction from their own text.
    pango_layout_set_auto_dir(layout, TRUE);
    std::string tag = pangoLanguage(style.language);
    pango_layout_set_text(layout, style.text.data(), int(style.text.size()));
    keepTogether(layout, style.text, tag, true);
    // A Japanese phrase wider than the text's width parts between its words, not anywhere.
    if (style.width > 0 && tag == "ja" && widestUnbreakable(layout) > style.width * PANGO_SCALE)
        keepTogether(layout, style.text, tag, false);
    int narrowed = style.width > 0 && style.balanced ? balance(layout, style.text, WordBreaks::byDictionary(tag)) : 0;
    if (indent) *indent = narrowed;
    return layout;
}

int TextLayouter::unknownGlyphs(const TextStyle& style) const {
    PangoLayout* l = layout(style);
    int n = pango_layout_get_unknown_glyphs_count(l);
    g_object_unref(l);
    return n;
}

std::vector<std::string> TextLayouter::faceFamilies(const TextStyle& style) const {
    std::vector<std::string> out;
    PangoLayout* l = layout(style);
    for (GSList* line = pango_layout_get_lines_readonly(l); line; line = line->next)
        for (GSList* run = static_cast<PangoLayoutLine*>(line->data)->runs; run; run = run->next) {
            PangoFontDescription* d = pango_font_describe(static_cast<PangoGlyphItem*>(run->data)->item->analysis.font);
            out.emplace_back(pango_font_description_get_family(d));
            pango_font_description_free(d);
        }
    g_object_unref(l);
    return out;
}

std::vector<int> TextLayouter::lineWidths(const TextStyle& style) const {
    std::vector<int> out;
    PangoLayout* l = layout(style);
    for (GSList* line = pango_layout_get_lines_readonly(l); line; line = line->next) {
        PangoRectangle logical;
        pango_layout_line_get_pixel_extents(static_cast<PangoLayoutLine*>(line->data), nullptr, &logical);
        out.push_back(logical.width);
    }
    g_object_unref(l);
    return out;
}

std::vector<std::size_t> TextLayouter::breakOpportunities(const TextStyle& style) const {
    TextStyle greedy = style;
    greedy.balanced = false;
    PangoLayout* l = layout(greedy);
    int n = 0;
    const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(l, &n);
    std::vector<std::size_t> out;
    const char* text = style.text.c_str();
    const char* at = text;
    for (int i = 0; i < n && *at; ++i, at = g_utf8_next_char(at))
        if (i > 0 && attrs[i].is_line_break) out.push_back(std::size_t(at - text));
    g_object_unref(l);
    return out;
}

std::vector<std::string> TextLayouter::lines(const TextStyle& style) const {
    std::vector<std::string> out;
    PangoLayout* l = layout(style);
    for (GSList* line = pango_layout_get_lines_readonly(l); line; line = line->next) {
        auto* pl = static_cast<PangoLayoutLine*>(line->data);
        out.push_back(style.text.substr(std::size_t(pl->start_index), std::size_t(pl->length)));
    }
    g_object_unref(l);
    return out;
}

TextBitmap TextLayouter::render(const TextStyle& style) const {
    int indent = 0;
    PangoLayout* l = layout(style, &indent);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(l, &ink, &logical);
    // In the style's box: the balanced lines stay centred where the full width centred them.
    double shift = double(indent) / PANGO_SCALE;
    int whole = int(std::floor(shift));
    ink.x += whole, logical.x += whole;
    ink.width += 1, logical.width += 1;
    int reach = haloReach(style.pixelSize), soft = haloSoftness(style.pixelSize);
    int pad = reach + 4 * soft + 2;
    int x0 = std::min({ink.x, logical.x, 0}), y0 = std::min({ink.y, logical.y, 0});
    int x1 = std::max({ink.x + ink.width, logical.x + logical.width, style.width});
    int y1 = std::max(ink.y + ink.height, logical.y + logical.height);

    TextBitmap out;
    out.width = x1 - x0 + 2 * pad;
    out.height = y1 - y0 + 2 * pad;
    out.originX = pad - x0;
    out.originY = pad - y0;
    out.layoutHeight = logical.height;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out.width, out.height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_move_to(cr, out.originX + shift, out.originY);
    pango_cairo_show_layout(cr, l);
    cairo_destroy(cr);
    g_object_unref(l);
    cairo_surface_flush(surface);

    // White text: Cairo's premultiplied ARGB words carry the coverage in their alpha byte.
    int w = out.width, h = out.height, stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<float> cover(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t px;
            std::memcpy(&px, data + std::size_t(y) * std::size_t(stride) + std::size_t(x) * 4, 4);
            cover[std::size_t(y) * std::size_t(w) + std::size_t(x)] = float(px >> 24) / 255.0f;
        }
    cairo_surface_destroy(surface);
    std::vector<float> halo = grownRound(cover, w, h, reach);
    for (int pass = 0; pass < 2; ++pass) {
        boxBlur(halo, w, h, soft, true);
        boxBlur(halo, w, h, soft, false);
    }
    out.rgba.resize(cover.size() * 4);
    auto byte = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (std::size_t i = 0; i < cover.size(); ++i) {
        // White ink over the halo, premultiplied.
        float g = cover[i], under = kHaloOpacity * std::min(1.0f, halo[i]) * (1 - g);
        for (int c = 0; c < 3; ++c) out.rgba[i * 4 + std::size_t(c)] = byte(g + under * kHaloColour[c]);
        out.rgba[i * 4 + 3] = byte(g + under);
    }
    return out;
}

}  // namespace platform::media
