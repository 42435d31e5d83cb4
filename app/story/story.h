// The Story screen's controller: fitted pictures, a coloured sphere, parting covers, a staged reveal.
//
// The scene binds these fields and operations by name, so they keep their first author's names:
//   create              the prediction's text; DATE the date line, TOMORROW the come-back line
//   tomorr              tomorrow's date text, made at start-up
//   Randoms             draws the day's prediction (index MyIndex) and stores the day's record
//   non                 1 until the interstitial ad has been shown, then 0
//   Story1, Story2      the two covering pictures that part; Stol the background ("stol": table)
//   Predsk              the object carrying the prediction's text ("predskazanie": prediction)
//   tap, tap_G          the touch-the-screen prompt and its object; tap_two(_text) the sphere's
//   first_hide, ready   the first touch happened; the covers have parted, the sphere may be touched
//   tapok, off          the sphere was touched; the reveal is complete
//   pl2 ... pl6         play-once guards of the five sounds
//   A, B, C             the pulse's faint and full colours, and the overlay's fade target
//   EXITT               the image of the exit button Exit_Butt
//   TaskOnClick         the sphere's touch; TaskOnExit the exit button
#pragma once

#include <array>
#include <string>
#include <vector>

#include "day_screens.h"
#include "platform/ads.h"
#include "platform/data_folder.h"
#include "platform/effects.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "story/story_texts.h"

namespace app {

// Fields are declared in the order of the screen's field table; the scene binds every public
// reference, and the values here are the construction defaults.
class Story : public platform::Component {
public:
    platform::GameObject* Story1 = nullptr;
    platform::GameObject* Story2 = nullptr;
    platform::GameObject* Stol = nullptr;
    platform::GameObject* Space = nullptr;
    platform::GameObject* Space2 = nullptr;
    platform::GameObject* Blur = nullptr;
    platform::GameObject* All = nullptr;
    platform::GameObject* Exit_Butt = nullptr;
    platform::Renderer* Sphere = nullptr;

private:
    std::array<platform::Color, 7> Colors_For_Sphere;

public:
    platform::ParticleSystem* Part = nullptr;
    platform::ParticleSystem* Part2 = nullptr;
    platform::ParticleSystem* Part3 = nullptr;
    platform::ParticleSystem* Part4 = nullptr;
    platform::UIText* tap = nullptr;
    platform::GameObject* tap_G = nullptr;
    platform::UIText* tap_two_text = nullptr;
    platform::UIText* create = nullptr;
    platform::UIText* DATE = nullptr;
    platform::UIText* TOMORROW = nullptr;
    platform::GameObject* Predsk = nullptr;
    platform::GameObject* tap_two = nullptr;
    std::string Language;

private:
    std::string tomorr;

public:
    bool first_hide = false;
    bool ready = false;
    bool tapok = false;
    bool off = false;
    bool pl2 = false, pl3 = false, pl4 = false, pl5 = false, pl6 = false;
    platform::Color A{1, 1, 1, 0.1f};
    platform::Color B{1, 1, 1, 1};
    platform::Color C{1, 1, 1, 0};

private:
    float speed1 = 1;
    float speed2 = 0.01f;
    float speed = 1;
    platform::SpriteRenderer* BlurSpriteRenderer = nullptr;
    platform::SpriteRenderer* Space2SpriteRenderer = nullptr;
    platform::UIImage* EXITT = nullptr;
    int MyIndex = 0;

public:
    platform::AudioSource* audio2 = nullptr;
    platform::AudioSource* audio3 = nullptr;

private:
    int non = 1;
    platform::InterstitialAd* interstitial = nullptr;

public:
    platform::Camera* Cam = nullptr;

private:
    StoryTexts byLanguage;

public:
    // Builds the sphere colours and reads the language files and the catalogues they name from
    // the data folder (LoadError for a bad file).
    explicit Story(const platform::DataFolder& data);
    static void describe(platform::FieldTable<Story>& f);
    // The day's screen: its date line, prediction and come-back line as the commands that
    // read the day find them.
    static DayScreenRole dayScreenRole();

    void start() override;
    void update() override;

    // The sphere was touched: growth and reveal follow, once the covers have parted.
    void TaskOnClick();
    // The exit button: kills the process (nothing inside the editor).
    void TaskOnExit();

    static std::string GetLanguage();

private:
    void Randoms();
    // Plays audio3 once for this guard, if audio3 is idle.
    void cue(bool& guard);
    void firstTouch();
    void partCovers(float dt);
    void fadeInReveal(const platform::Services& e, float dt);
};

}  // namespace app
