// A third screen, built only here, needs nothing but its controller, its scene, its catalogue and
// its settings table: the program finds it by what is installed, and the commands that read the
// day find its controller by the role it is registered with.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/catalogue.h"
#include "common/daily_record.h"
#include "day_view.h"
#include "paths.h"
#include "platform/ads.h"
#include "platform/date.h"
#include "platform/errors.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/screens.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "register.h"
#include "support/test_world.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

// Builds a temporary install with the shipped screens and one small extra screen, and checks that
// the program takes the newcomer up. SetUp writes the lamp's scene, catalogue and settings table
// and registers its controller in the fixture's own registry; lampWorld then starts that install
// with a given preferences file. Lamp::start passes the day check a draw() that stores a record.
// The tests read the outcome from the texts, the event log, the settings and the registered roles.
const std::vector<std::string> kLampSentences = {"The lamp is lit.", "A moth has found the lamp.",
                                                 "The wick burns low."};

// The smallest screen that shows the day: its sentence, date line and come-back line at once.
class Lamp : public Component {
public:
    // Set from the scene through the names in describe(). The scene's objects own these texts, not
    // the lamp.
    UIText *DATE = nullptr, *create = nullptr, *TOMORROW = nullptr;

    // The catalogue is read while the component is being built, so its file must be in place
    // before the world loads the scene.
    explicit Lamp(const DataFolder& data)
        : sentences_(app::loadCatalogue(data, "catalogues/lamp/texts_en.txt", 3, 40)) {}
    // These names must agree with the keys of the Lamp component in kLampScene and with the names
    // in dayScreenRole().
    static void describe(FieldTable<Lamp>& f) {
        f.bind("DATE", &Lamp::DATE).bind("create", &Lamp::create).bind("TOMORROW", &Lamp::TOMORROW);
    }
    // Names the fields for the date, the sentence and the come-back line, in that order, and then
    // the preference keys that count starts. Swapping two names would make the day commands read
    // the wrong text.
    static app::DayScreenRole dayScreenRole() { return {"DATE", "create", "TOMORROW", {"LampStarts"}}; }

    // Prepares the ads and counts the start, then leaves the rest to runDayCheck. The lamp itself
    // writes to none of its three texts; it only hands them over.
    void start() override {
        const Services& s = services();
        const ScreenAdIds& ids = s.settings.adIds("lamp");
        s.ads.initialize(ids.applicationId);
        // The first start stores 1 and each later one adds 1. The key must be the one that
        // dayScreenRole() lists.
        s.prefs.setInt("LampStarts", s.prefs.hasKey("LampStarts") ? s.prefs.getInt("LampStarts") + 1 : 1);
        app::runDayCheck(s.prefs, {s.clock.today().format(), [this] { draw(); }, "Again today: ", "",
                                   [](const std::string&) { return std::string("Come back tomorrow"); }, create, DATE,
                                   TOMORROW, "lamp", "en"});
    }

private:
    // Stores a whole day record under the shared keys and shows nothing itself. The upper bound of
    // the draw is exclusive, so three sentences give an index of 0, 1 or 2. ForDate and ForTomo
    // hold finished lines, not bare dates.
    void draw() {
        const Services& s = services();
        int index = s.random.range(0, static_cast<int>(sentences_.size()));
        s.prefs.setInt(app::record_keys::Index, index);
        s.prefs.setString(app::record_keys::Text, sentences_[static_cast<std::size_t>(index)]);
        s.prefs.setString(app::record_keys::ForDate, "Lit on " + s.clock.today().format());
        s.prefs.setString(app::record_keys::ForTomo, "Come back tomorrow");
    }
    std::vector<std::string> sentences_;
};

// The three values in the Lamp component name the text objects under Canvas. Those texts start
// empty, so whatever a test finds in them was written after loading.
const char* kLampScene = R"({"objects": [
  {"name": "Lamp", "components": [{"type": "Lamp", "DATE": "DATE", "create": "create", "TOMORROW": "TOMORROW"}]},
  {"name": "Canvas", "components": [{"type": "UIRect", "fill": true}], "children": [
    {"name": "DATE", "components": [{"type": "UIRect", "anchor": [0.5, 0.2], "size": [900, 200]}, {"type": "UIText", "text": ""}]},
    {"name": "create", "components": [{"type": "UIRect", "anchor": [0.5, 0.5], "size": [900, 400]}, {"type": "UIText", "text": ""}]},
    {"name": "TOMORROW", "components": [{"type": "UIRect", "anchor": [0.5, 0.8], "size": [900, 200]}, {"type": "UIText", "text": ""}]}]}]}
)";

// An output stream does not create folders, so they are made first. The temporary stream closes at
// the end of its statement, and the file is complete on return.
void writeFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << text;
}

// A file that cannot be opened gives an empty string and no error, so the failure shows only in
// what the caller does with the text.
std::string readFile(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// The installed screens and the lamp, as the program lists them: "ball, lamp or story".
std::string choiceWithLamp() {
    std::set<std::string> screens = installedScreens(SOOTH_DATA_DIR);
    screens.insert("lamp");
    std::string choice;
    std::size_t left = screens.size();
    // The set keeps the names sorted, and the separator depends on how many are left after this
    // one. With three screens, "ball" leaves 2 and gets a comma, "lamp" leaves 1 and gets " or ",
    // and "story" leaves 0 and gets nothing.
    for (const std::string& s : screens) choice += s + (--left > 1 ? ", " : left == 1 ? " or " : "");
    return choice;
}

// An install with the lamp beside the installed screens: every folder of the build's data
// linked, each screen's scene and catalogues, and the lamp's scene, catalogue and settings table
// added.
class ThirdScreen : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"pictures", "sounds", "interface", "shaders"})
            fs::create_symlink(fs::path(SOOTH_DATA_DIR) / folder, data.file(folder));
        // These two are real folders with a link for each screen, so the lamp's files can be added
        // without writing into the build's data. The folders above gain nothing and are linked
        // whole.
        fs::create_directories(data.file("scenes"));
        fs::create_directories(data.file("catalogues"));
        for (const std::string& screen : installedScreens(SOOTH_DATA_DIR)) {
            fs::create_symlink(fs::path(SOOTH_DATA_DIR) / "scenes" / (screen + ".json"),
                               data.file("scenes/" + screen + ".json"));
            fs::create_symlink(fs::path(SOOTH_DATA_DIR) / "catalogues" / screen, data.file("catalogues/" + screen));
        }
        writeFile(data.file("scenes/lamp.json"), kLampScene);
        std::string catalogue;
        for (const std::string& sentence : kLampSentences) catalogue += sentence + "\n";
        writeFile(data.file("catalogues/lamp/texts_en.txt"), catalogue);
        // The lamp's table goes into a copy, since the install test needs the shipped file without
        // it. The leading newline keeps the table's header off the last line of the copied text.
        writeFile(data.file("config/sooth.toml"), readFile(std::string(SOOTH_DATA_DIR) + "/config/sooth.toml") +
                                                      "\n[screens.lamp]\nad_application_id = \"app-lamp\"\n"
                                                      "interstitial_id = \"unit-lamp\"\n");
        app::registerAppTypes(types);
        // Added to this fixture's registry only. The last test relies on app::appDayScreenRoles()
        // not knowing the lamp.
        types.addDayScreen<Lamp>("Lamp");
    }

    std::unique_ptr<testing_support::TestWorld> lampWorld(const std::string& prefsFile) {
        testing_support::WorldOptions o;
        o.dataRoot = data.path();
        o.scene = "lamp";
        // The world gets a pointer to the fixture's registry, so it must not outlive the fixture.
        // The tests keep their worlds as locals, which are gone before the members are destroyed.
        o.registry = &types.components;
        o.prefsFile = prefsFile;
        auto world = std::make_unique<testing_support::TestWorld>(o);
        world->runUntil(1);
        return world;
    }

    testing_support::TempDir data;
    app::AppTypes types;
};

TEST_F(ThirdScreen, IsInstalledByItsSceneAndNamedWhereverTheScreensAre) {
    std::set<std::string> screens = installedScreens(data.path());
    EXPECT_TRUE(screens.contains("ball") && screens.contains("lamp") && screens.contains("story"));
    screens.erase("lamp");
    EXPECT_EQ(screens, installedScreens(SOOTH_DATA_DIR));
    EXPECT_EQ(runner::scenePath("lamp", data.path()), data.file("scenes/lamp.json"));
    EXPECT_EQ(runner::screenChoice(data.path()), choiceWithLamp());
    // The literal wording holds only while the shipped screens are these two. With another one
    // installed, the comparison above still applies.
    if (screens == std::set<std::string>{"ball", "story"}) {
        EXPECT_EQ(choiceWithLamp(), "ball, lamp or story");
    }
    try {
        runner::scenePath("globe", data.path());
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
        std::string listed = choiceWithLamp();
        // The error adds one more alternative at the end, so the last " or " turns into a comma:
        // "ball, lamp or story" becomes "ball, lamp, story", followed by " or a .json scene file".
        listed.replace(listed.rfind(" or "), 4, ", ");
        EXPECT_EQ(std::string(e.what()), "--scene globe: expected " + listed + " or a .json scene file");
    }
    // The settings read the lamp's table once it is installed, and take it as the default screen;
    // a file without it needs the lamp's own defaults.
    Settings s = Settings::load(data.file("config/sooth.toml"), installedScreens(data.path()), data.path());
    EXPECT_EQ(s.adIds("lamp").interstitialId, "unit-lamp");
    std::string shipped = std::string(SOOTH_DATA_DIR) + "/config/sooth.toml";
    try {
        Settings::load(shipped, installedScreens(data.path()), data.path());
        ADD_FAILURE() << "accepted";
    } catch (const LoadError& e) {
        EXPECT_EQ(std::string(e.what()), shipped + ": missing table [screens.lamp], and the screen has no defaults");
    }
    std::string text = readFile(data.file("config/sooth.toml"));
    // 22 is the length of the text searched for, quotes included. If the settings file no longer
    // holds exactly that text, replace throws std::out_of_range.
    text.replace(text.find("default_scene = \"ball\""), 22, "default_scene = \"lamp\"");
    EXPECT_EQ(Settings::parse(text, "sooth.toml", installedScreens(data.path()), data.path()).defaultScene, "lamp");
}

TEST_F(ThirdScreen, OpensWithItsTextsAndItsSettingsAndShowsTheSameSentenceAllDay) {
    testing_support::TempDir store;
    auto first = lampWorld(store.file("prefs.sqlite3"));
    std::string sentence = first->text("create");
    EXPECT_NE(std::find(kLampSentences.begin(), kLampSentences.end(), sentence), kLampSentences.end()) << sentence;
    EXPECT_EQ(first->text("DATE"), "Lit on " + Date::parseIso("2026-12-31")->format());
    EXPECT_EQ(first->text("TOMORROW"), "Come back tomorrow");
    const auto& events = first->engine().events().events();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                            [](const Event& e) { return e.kind == "ad.init" && e.detail == "app-lamp"; }));
    // The first world is destroyed before the second opens the same preferences file, so the
    // second start depends on what was really stored.
    first.reset();

    auto again = lampWorld(store.file("prefs.sqlite3"));
    EXPECT_EQ(again->text("create"), sentence);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the line has this prefix.
    EXPECT_EQ(again->text("DATE").rfind("Again today: ", 0), 0u) << again->text("DATE");
}

TEST_F(ThirdScreen, TheDayCommandsFindItsControllerByItsRole) {
    testing_support::TempDir store;
    auto world = lampWorld(store.file("prefs.sqlite3"));
    std::string scene = data.file("scenes/lamp.json");
    runner::DayTextElements found = runner::boundDayTexts(world->scene(), scene, types.dayScreens);
    // Addresses are compared, so the lookup must return the scene's own text objects and not
    // others with equal contents.
    EXPECT_EQ(found.date, &world->get<UIText>("DATE"));
    EXPECT_EQ(found.prediction, &world->get<UIText>("create"));
    EXPECT_EQ(found.tomorrow, &world->get<UIText>("TOMORROW"));
    std::set<std::string> keys = app::appDayScreenRoles().startCountKeys();
    EXPECT_TRUE(keys.contains("Perviy"));
    keys.insert("LampStarts");
    // Equality shows that registering the lamp adds its one key and drops none of the app's.
    EXPECT_EQ(types.dayScreens.startCountKeys(), keys);
    // The shipped app knows no lamp: to it this scene has no screen that shows the day.
    try {
        runner::boundDayTexts(world->scene(), scene, app::appDayScreenRoles());
        ADD_FAILURE() << "found";
    } catch (const LoadError& e) {
        EXPECT_EQ(std::string(e.what()), scene + ": the scene has no controller that shows the day");
    }
}

}  // namespace
