// The scene loader: bindings by name, and one line naming the file, object and field of a fault.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/errors.h"
#include "support/test_world.h"

using namespace platform;
using testing_support::TempDir;
using testing_support::TestWorld;
using testing_support::WorldOptions;

namespace {

// A controller with required bindings, tunable values of each kind and one operation.
class Holder : public Component {
public:
    // The loader sets both pointers from names in the scene, through the bind() calls in
    // describe(). They point at parts of the loaded world, so they are good only while its
    // TestWorld lives.
    UIText* label = nullptr;
    GameObject* target = nullptr;
    // The first test gives the count, the speed and the picture values other than these defaults
    // (3, 2 and a real picture), so a field the loader passed over would show.
    int count = 1;
    float speed = 0.5f;
    Color tint{};
    Sprite* picture = nullptr;
    Holder() {
        // Buttons refer to the operation by this name. The body is empty because the tests ask
        // only whether the name is found, and never press the button.
        registerOperation("Open", [] {});
    }
    static void describe(FieldTable<Holder>& f) {
        // A bind() field must be given: a scene without "label" fails as a missing binding. A
        // tune() field may be left out, as in the cases below that set only the two bindings. The
        // member's type decides what the name must lead to: a UIText pointer needs an object that
        // carries that component, a GameObject pointer takes the object itself.
        f.bind("label", &Holder::label)
            .bind("target", &Holder::target)
            .tune("count", &Holder::count)
            .tune("speed", &Holder::speed)
            .tune("tint", &Holder::tint)
            .tune("picture", &Holder::picture);
    }
};

// Writes the scene text to a file and loads it.
class SceneFile {
public:
    explicit SceneFile(const std::string& text) : path_(dir_.file("scene.json")) {
        // The temporary stream closes at the end of the statement, so the whole text is on disk
        // before load() reads it. Binary mode writes the line breaks as they stand in the text.
        std::ofstream(path_, std::ios::binary) << text;
    }
    const std::string& path() const { return path_; }
    // Constructing the TestWorld is what loads the scene, so a faulty one throws LoadError out of
    // this method and no world comes back.
    std::unique_ptr<TestWorld> load() const {
        ComponentRegistry registry = ComponentRegistry::withBuiltins();
        registry.addWith<Holder>("Holder", &Holder::describe);
        WorldOptions o;
        o.scene = path_;
        o.registry = &registry;
        return std::make_unique<TestWorld>(o);
    }
    // The loader's message for a scene that must not load.
    std::string error() const {
        // Only LoadError is turned into text. An exception of another type leaves this method and
        // fails the test that called it.
        try {
            load();
        } catch (const LoadError& e) {
            return e.what();
        }
        // This text does not begin with the scene's path, so a bad scene that loads after all
        // fails the path check in BadScenes.
        return "(loaded)";
    }

private:
    // Must stay above path_: members are initialised in the order of their declaration, and path_
    // is made from dir_.
    TempDir dir_;
    std::string path_;
};

// Keeper stands first but names Title and Exit, which follow it, while Exit's button names Keeper
// before it. So names can be resolved only once the objects they refer to exist, whatever their
// order in the file.
TEST(SceneLoader, BindsByNameAlsoToObjectsLaterInTheFile) {
    SceneFile f(R"({
      "objects": [
        {"name": "Keeper", "components": [{"type": "Holder", "label": "Title", "target": "Exit",
          "count": 3, "speed": 2, "tint": [1, 0.5, 0], "picture": "pictures/ring.png"}]},
        {"name": "Title", "active": false, "components": [{"type": "UIRect"}, {"type": "UIText", "text": "hi"}]},
        {"name": "Exit", "position": [1, 2, 3], "children": [{"name": "Inner", "scale": [2, 2, 2]}],
         "components": [{"type": "UIRect"}, {"type": "Button", "target": "Keeper", "operation": "Open"}]}
      ]
    })");
    auto world = f.load();
    Holder& h = world->get<Holder>("Keeper");
    EXPECT_EQ(h.label, &world->get<UIText>("Title"));
    EXPECT_EQ(h.target, &world->object("Exit"));
    EXPECT_EQ(h.count, 3);
    EXPECT_FLOAT_EQ(h.speed, 2);
    // The scene gives three numbers for the tint; the fourth, the alpha, is then 1.
    EXPECT_EQ(h.tint, (Color{1, 0.5f, 0, 1}));
    ASSERT_NE(h.picture, nullptr);
    EXPECT_GT(h.picture->widthPx(), 0);
    // Title is inactive from the start, yet the label was bound to it above: the search by name
    // must not pass over inactive objects.
    EXPECT_FALSE(world->object("Title").activeSelf());
    EXPECT_EQ(world->object("Inner").parent(), &world->object("Exit"));
    // Inner states no position, so it sits where its parent Exit does, at 1, 2, 3. Its own scale
    // does not move it.
    EXPECT_EQ(world->object("Inner").transform().position(), (Vector3{1, 2, 3}));
    EXPECT_TRUE(static_cast<bool>(world->get<Button>("Exit").onClick));
}

// One faulty scene and the message it must give. The name becomes part of the test's name, so it
// may hold only letters, digits and underscores and must differ from the other cases'.
struct BadScene {
    const char* name;
    const char* text;
    const char* message;  // after "FILE"
};
// GoogleTest finds this by the argument's type and prints the name where it would otherwise dump
// the struct's bytes.
void PrintTo(const BadScene& c, std::ostream* os) { *os << c.name; }

class BadScenes : public ::testing::TestWithParam<BadScene> {};

TEST_P(BadScenes, FailWithOneLineNamingTheFileObjectAndField) {
    SceneFile f(GetParam().text);
    std::string error = f.error();
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // Searching backwards from position 0 can match only at the very start, so the result is 0
    // just when the message begins with the path. This has to stop the test on failure, since
    // substr() below throws if the message is shorter than the path.
    ASSERT_EQ(error.rfind(f.path(), 0), 0u) << error;
    EXPECT_EQ(error.substr(f.path().size()), GetParam().message);
}

// The objects every case starts from: a text to bind and a controller.
#define KEEPER_BINDING R"({"name": "Title", "components": [{"type": "UIRect"}, {"type": "UIText"}]},)"

INSTANTIATE_TEST_SUITE_P(
    Cases, BadScenes,
    ::testing::Values(
        BadScene{"UnknownComponentType", R"({"objects": [{"name": "A", "components": [{"type": "Wobble"}]}]})",
                 ": object 'A': unknown component type 'Wobble'"},
        BadScene{"UnknownComponentField",
                 R"({"objects": [{"name": "A", "components": [{"type": "UIText", "txet": "x"}]}]})",
                 ": object 'A', UIText: field 'txet': unknown field"},
        BadScene{"UnknownObjectField", R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})",
                 ": object 'A': field 'postion': unknown field"},
        BadScene{"MissingBinding",
                 R"({"objects": [)" KEEPER_BINDING
                 R"({"name": "Keeper", "components": [{"type": "Holder", "target": "Title"}]}]})",
                 ": object 'Keeper', Holder: field 'label': missing binding"},
        BadScene{
            "WholeNumberGivenAsText",
            R"({"objects": [)" KEEPER_BINDING
            R"({"name": "Keeper", "components": [{"type": "Holder", "label": "Title", "target": "Title", "count": "3"}]}]})",
            ": object 'Keeper', Holder: field 'count': expects a whole number"},
        BadScene{
            "NumberGivenAsText",
            R"({"objects": [)" KEEPER_BINDING
            R"({"name": "Keeper", "components": [{"type": "Holder", "label": "Title", "target": "Title", "speed": "fast"}]}]})",
            ": object 'Keeper', Holder: field 'speed': expects a number"},
        BadScene{
            "ColourOfTwoNumbers",
            R"({"objects": [)" KEEPER_BINDING
            R"({"name": "Keeper", "components": [{"type": "Holder", "label": "Title", "target": "Title", "tint": [1, 0]}]}]})",
            ": object 'Keeper', Holder: field 'tint': expects a list of 3 to 4 numbers"},
        BadScene{"BindingGivenAsNumber",
                 R"({"objects": [)" KEEPER_BINDING
                 R"({"name": "Keeper", "components": [{"type": "Holder", "label": 5, "target": "Title"}]}]})",
                 ": object 'Keeper', Holder: field 'label': expects a text"},
        BadScene{"ActiveGivenAsText", R"({"objects": [{"name": "A", "active": "yes"}]})",
                 ": object 'A': field 'active': expects true or false"},
        BadScene{"BindingNamesAMissingObject",
                 R"({"objects": [)" KEEPER_BINDING
                 R"({"name": "Keeper", "components": [{"type": "Holder", "label": "Nobody", "target": "Title"}]}]})",
                 ": object 'Keeper', Holder: field 'label': names 'Nobody', but the scene has no such object"},
        BadScene{"BindingNamesAnObjectWithoutTheComponent",
                 R"({"objects": [)" KEEPER_BINDING
                 R"({"name": "Keeper", "components": [{"type": "Holder", "label": "Keeper", "target": "Title"}]}]})",
                 ": object 'Keeper', Holder: field 'label': 'Keeper' has no UI text"},
        BadScene{"DuplicateNames", R"({"objects": [{"name": "A"}, {"name": "B"}, {"name": "A"}]})",
                 ": two objects are named 'A'"},
        BadScene{"ChildNamedLikeARoot", R"({"objects": [{"name": "A"}, {"name": "B", "children": [{"name": "A"}]}]})",
                 ": two objects are named 'A'"},
        BadScene{"MissingPicture",
                 R"({"objects": [{"name": "A", "components": [{"type": "UIImage", "sprite": "pictures/nope.png"}]}]})",
                 ": object 'A', UIImage: field 'sprite': picture " SOOTH_DATA_DIR
                 "/pictures/nope.png: cannot open file"},
        BadScene{"ButtonOperationTheTargetLacks",
                 R"({"objects": [)" KEEPER_BINDING
                 R"({"name": "Keeper", "components": [{"type": "Holder", "label": "Title", "target": "Title"}]},
                    {"name": "Exit", "components": [{"type": "UIRect"}, {"type": "Button", "target": "Keeper", "operation": "Close"}]}]})",
                 ": object 'Exit', Button: field 'operation': 'Keeper' offers no operation 'Close'"},
        BadScene{"ShaderNotInstalled",
                 R"({"materials": [{"name": "Mist", "shader": "fog"}], "objects": [{"name": "A"}]})",
                 ": object 'material Mist': field 'shader': names the shader 'fog', which is not installed"},
        BadScene{"ShaderNameReachingOutOfItsFolder",
                 R"({"materials": [{"name": "Mist", "shader": "../scenes/ball"}], "objects": [{"name": "A"}]})",
                 ": object 'material Mist': field 'shader': expects a shader name of small letters, digits and '_'"},
        BadScene{"ObjectWithoutName", R"({"objects": [{"components": []}]})",
                 ": every object needs a non-empty \"name\""},
        BadScene{"NoObjects", R"({"materials": []})", ": the scene needs a list \"objects\""},
        BadScene{"SyntaxErrorOnLine3", "{\"objects\": [\n  {\"name\": \"A\"}\n  {\"name\": \"B\"}\n]}\n",
                 ":3: syntax error while parsing array - unexpected '{'; expected ']'"},
        BadScene{"TruncatedFile", "{\"objects\": [\n  {\"name\": \"A\"",
                 ":2: syntax error while parsing object - unexpected end of input; expected '}'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneLoader, AMissingFileIsOneLine) {
    // The folder exists and only the file in it is absent, so the message is about opening the
    // scene itself.
    TempDir dir;
    WorldOptions o;
    o.scene = dir.file("absent.json");
    try {
        TestWorld world(o);
        // Reached only if the constructor did not throw. FAIL() records the failure and returns
        // from the test; it throws nothing that the catch below could take.
        FAIL() << "loaded";
    } catch (const LoadError& e) {
        // The whole message is compared, so a second line or an added object name would fail here
        // too.
        EXPECT_EQ(std::string(e.what()), dir.file("absent.json") + ": cannot open scene file");
    }
}

}  // namespace
