// Reading declared fields from scene JSON and writing them back for dumps.
#include "platform/fields.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/ads.h"
#include "platform/errors.h"
#include "platform/scene.h"

namespace platform {

// The type of a component's member picks the readField overload that checks and converts its JSON
// value, and a matching writeField turns the member back into JSON for dumps. Refusals go through
// BindContext::fail, which throws a LoadError such as "a.json: object 'Lamp', UIText: field
// 'color': expects a number". Because fail never returns, the code after a check can rely on it.
// Objects and materials are read and written by name, pictures and sounds by path.
void BindContext::fail(const std::string& what) const {
    std::string where = file + ": object '" + object + "'";
    if (!component.empty()) where += ", " + component;
    if (!field.empty()) where += ": field '" + field + "'";
    throw LoadError(where + ": " + what);
}

namespace {
float number(const Json& v, const BindContext& c) {
    if (!v.is_number()) c.fail("expects a number");
    double d = v.get<double>();
    // The negated comparison also refuses infinity and NaN. A value like 1e39 fits a double but
    // not a float, whose largest value is about 3.4e38.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) c.fail("the number " + v.dump() + " is out of range");
    return float(d);
}
int wholeNumber(const Json& v, const BindContext& c, const char* expects) {
    // A number written as 3.0 is a floating-point value in JSON and is refused.
    if (!v.is_number_integer()) c.fail(expects);
    // Unsigned values are compared as unsigned: 18446744073709551615 read as signed would turn
    // into -1 and pass. 3000000000 is refused as above INT_MAX, 2147483647.
    bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= std::uint64_t(INT_MAX)
                                       : v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
    if (!fits) c.fail("the number " + v.dump() + " is out of range for a whole number");
    return int(v.get<std::int64_t>());
}
// Both bounds are inclusive, so callers may index up to minN - 1 without a check of their own. A
// colour passes 3 and 4, which gives the message "expects a list of 3 to 4 numbers".
std::vector<float> numbers(const Json& v, std::size_t minN, std::size_t maxN, const BindContext& c) {
    if (!v.is_array() || v.size() < minN || v.size() > maxN)
        c.fail("expects a list of " + std::to_string(minN) + (minN == maxN ? "" : " to " + std::to_string(maxN)) +
               " numbers");
    std::vector<float> out;
    for (auto& x : v) out.push_back(number(x, c));
    return out;
}
// Returns a reference into v, with no copy, so it is good only while that JSON value lives
// unchanged.
const std::string& text(const Json& v, const BindContext& c) {
    if (!v.is_string()) c.fail("expects a text");
    return v.get_ref<const std::string&>();
}
}  // namespace

void readField(const Json& v, bool& out, const BindContext& c) {
    // The numbers 0 and 1 are not accepted as truth values.
    if (!v.is_boolean()) c.fail("expects true or false");
    out = v.get<bool>();
}
void readField(const Json& v, int& out, const BindContext& c) { out = wholeNumber(v, c, "expects a whole number"); }
void readField(const Json& v, float& out, const BindContext& c) { out = number(v, c); }
void readField(const Json& v, std::string& out, const BindContext& c) { out = text(v, c); }
void readField(const Json& v, Color& out, const BindContext& c) {
    auto n = numbers(v, 3, 4, c);
    // With three numbers the alpha is 1, fully opaque: [1, 0, 0] reads as [1, 0, 0, 1].
    out = {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}
void readField(const Json& v, Vector2& out, const BindContext& c) {
    auto n = numbers(v, 2, 2, c);
    out = {n[0], n[1]};
}
void readField(const Json& v, Vector3& out, const BindContext& c) {
    auto n = numbers(v, 3, 3, c);
    out = {n[0], n[1], n[2]};
}
void readField(const Json& v, std::vector<int>& out, const BindContext& c) {
    if (!v.is_array()) c.fail("expects a list of whole numbers");
    // The list replaces the earlier contents, so an empty list empties the field.
    out.clear();
    for (auto& x : v) out.push_back(wholeNumber(x, c, "expects a list of whole numbers"));
}
void readField(const Json& v, GameObject*& out, const BindContext& c) {
    // JSON null clears the link on purpose, while an unknown name is an error.
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    const std::string& name = text(v, c);
    // The object must already be in the scene when the field is read, or its name will not be
    // found.
    out = c.scene.find(name);
    if (!out) c.fail("names '" + name + "', but the scene has no such object");
}
void readField(const Json& v, Material*& out, const BindContext& c) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    const std::string& name = text(v, c);
    out = c.scene.material(name);
    if (!out) c.fail("names material '" + name + "', but the scene has no such material");
}
void readField(const Json& v, Sprite*& out, const BindContext& c) {
    // "pictures/x.png", or {"file": "pictures/x.png", "pixelsPerUnit": 360}.
    std::string file;
    // Used when the scene gives just a path, or an object without "pixelsPerUnit".
    float ppu = 100;
    if (v.is_object()) {
        if (!v.contains("file")) c.fail("a picture needs a \"file\"");
        file = text(v["file"], c);
        if (v.contains("pixelsPerUnit")) ppu = number(v["pixelsPerUnit"], c);
    } else {
        file = text(v, c);
    }
    try {
        // The cache hands out the same sprite for the same file and scale, so fields share it and
        // do not own it.
        out = &c.assets.sprite(file, ppu);
    } catch (const LoadError& e) {
        // The asset error knows just the file; going through fail adds the object and field that
        // asked for it.
        c.fail(std::string("picture ") + e.what());
    }
}
void readField(const Json& v, AudioClip*& out, const BindContext& c) {
    try {
        out = &c.assets.clip(text(v, c));
    } catch (const LoadError& e) {
        c.fail(std::string("sound ") + e.what());
    }
}
void readField(const Json& v, std::vector<Sprite*>& out, const BindContext& c) {
    if (!v.is_array()) c.fail("expects a list of pictures");
    out.clear();
    for (auto& x : v) {
        Sprite* s = nullptr;
        // Each entry may take either form, a path or an object with its own scale.
        readField(x, s, c);
        out.push_back(s);
    }
}
// The words here and in the matching writeField must stay the same. A new kind needs both places,
// as the writer gives "sphere" for whatever is neither quad nor plane.
void readField(const Json& v, MeshKind& out, const BindContext& c) {
    const std::string& s = text(v, c);
    if (s == "quad")
        out = MeshKind::Quad;
    else if (s == "plane")
        out = MeshKind::Plane;
    else if (s == "sphere")
        out = MeshKind::Sphere;
    else
        c.fail("expects \"quad\", \"plane\" or \"sphere\"");
}
// Paired with its writer in the same way, where "nothing" is what remains after color and depth.
void readField(const Json& v, ClearMode& out, const BindContext& c) {
    const std::string& s = text(v, c);
    if (s == "color")
        out = ClearMode::Color;
    else if (s == "depth")
        out = ClearMode::Depth;
    else if (s == "nothing")
        out = ClearMode::Nothing;
    else
        c.fail("expects \"color\", \"depth\" or \"nothing\"");
}

Json writeField(bool v) { return v; }
Json writeField(int v) { return v; }
Json writeField(float v) { return v; }
Json writeField(const std::string& v) { return v; }
// Four numbers are written even where the scene gave three.
Json writeField(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
Json writeField(const Vector2& v) { return Json::array({v.x, v.y}); }
Json writeField(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
Json writeField(const std::vector<int>& v) { return v; }
Json writeField(const std::vector<std::string>& v) { return v; }
// This type has a writer but no reader here: a dump shows whether the ad is loaded, and null when
// there is none.
Json writeField(const InterstitialAd* v) { return v ? Json{{"loaded", v->isLoaded()}} : Json(); }
Json writeField(const GameObject* v) { return v ? Json(v->name()) : Json(); }
Json writeField(const Material* v) { return v ? Json(v->name) : Json(); }
// Just the path is written, so a dump does not show the pixels per unit.
Json writeField(const Sprite* v) { return v ? Json(v->path()) : Json(); }
Json writeField(const AudioClip* v) { return v ? Json(v->path()) : Json(); }
Json writeField(const std::vector<Sprite*>& v) {
    Json out = Json::array();
    for (auto* s : v) out.push_back(writeField(s));
    return out;
}
Json writeField(MeshKind v) { return v == MeshKind::Quad ? "quad" : v == MeshKind::Plane ? "plane" : "sphere"; }
Json writeField(ClearMode v) { return v == ClearMode::Color ? "color" : v == ClearMode::Depth ? "depth" : "nothing"; }
// A component is shown by its object's name, so two components on one object look alike in a dump.
Json writeField(const Component* v) { return v ? Json(v->gameObject().name()) : Json(); }

}  // namespace platform
