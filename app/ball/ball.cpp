// Ball: construction, start-up, the frame step, the logo routine, the draw and the rating window.
#include "ball/ball.h"

#include <cstddef>

#include "common/calm_motion.h"
#include "common/daily_record.h"
#include "common/language_lookup.h"
#include "platform/ads.h"
#include "platform/app.h"
#include "platform/date.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "register.h"

namespace app {

using namespace platform;

namespace {

// The rating-prompt state in the store: 1 while the question is due, 2 once answered or dismissed.
const std::string kPerviy = "Perviy";
constexpr int kPerviyAsking = 1;
constexpr int kPerviyAnswered = 2;
const std::string kStorePage = "market://details?id=com.Quenlor.Tessavel";
// The settings section that holds this screen's ad identifiers.
const std::string kAdScreen = "ball";

constexpr double kSplashSeconds = 3;
constexpr float kSpinDegreesPerSecond = 5;
// One kApproachStep before kApproachTarget (-4.05 + 0.05 = -4). The approach is over at any z
// above this, so it need not land exactly on -4 in float arithmetic.
constexpr float kApproachThreshold = -4.05f;
constexpr float kApproachTarget = -4;
constexpr float kApproachStep = 0.05f;
// Taken off once per frame, not per second: from 1 to 0 in about 100 frames, roughly 1.7 seconds
// at 60 frames a second.
constexpr float kLogoFadeStep = 0.01f;
constexpr float kRevealFadeStep = 0.01f;
constexpr float kPulseHeight = 1;

Color white(float alpha) { return Color{1, 1, 1, alpha}; }

// Initialising this constant is what registers the screen, before any code asks for "Ball" by
// name; its value is not read here.
const bool kRegistered = registerScreen([](AppTypes& t) { t.addDayScreen<Ball>("Ball"); });

}  // namespace

// The texts load first, so a bad language file throws before anything is registered. The lambdas
// hold this, so the object must stay at its address while they can be called, and "Logo" must
// match the name start() passes to startRoutine.
Ball::Ball(const platform::DataFolder& data) : byLanguage(BallTexts::load(data)) {
    registerRoutine("Logo", [this] { return Logo(); });
    registerOperation("Star1_3", [this] { Star1_3(); });
    registerOperation("Star4_5", [this] { Star4_5(); });
    registerOperation("Star_Close", [this] { Star_Close(); });
    registerOperation("TaskOnExit", [this] { TaskOnExit(); });
}

void Ball::describe(FieldTable<Ball>& f) {
    f.bind("Logo_Ball", &Ball::Logo_Ball)
        .bind("Logo_Image", &Ball::Logo_Image)
        .bind("Logo_Background", &Ball::Logo_Background)
        .bind("Logo_Text", &Ball::Logo_Text)
        .bind("All_3D", &Ball::All_3D)
        .bind("Tap_Gameobject", &Ball::Tap_Gameobject)
        .bind("tap", &Ball::tap)
        .bind("Create_Gameobject", &Ball::Create_Gameobject)
        .bind("create", &Ball::create)
        .bind("Tomorrow_Gameobject", &Ball::Tomorrow_Gameobject)
        .bind("TOMORROW", &Ball::TOMORROW)
        .bind("Date_Gameobject", &Ball::Date_Gameobject)
        .bind("DATE", &Ball::DATE)
        .bind("Exit_Gameobject", &Ball::Exit_Gameobject)
        .bind("Exit", &Ball::Exit)
        .bind("Logoss", &Ball::Logoss)
        .bind("Otziv_Okno", &Ball::Otziv_Okno)
        .bind("Otziv_Okno_Close", &Ball::Otziv_Okno_Close)
        .bind("Otziv_Okno_Stars", &Ball::Otziv_Okno_Stars)
        .bind("Otziv_Up", &Ball::Otziv_Up)
        .bind("Otziv_Down", &Ball::Otziv_Down)
        .bind("Otziv_Otmena", &Ball::Otziv_Otmena)
        .bind("Otziv_Okno_Ok", &Ball::Otziv_Okno_Ok)
        .state("Language", &Ball::Language)
        .state("tomorr", &Ball::tomorr)
        .state("Hide_Logo", &Ball::Hide_Logo)
        .state("Camera_Go", &Ball::Camera_Go)
        .state("Camera_Ready", &Ball::Camera_Ready)
        .state("Go_For_First", &Ball::Go_For_First)
        .state("Alpha_For_Logo", &Ball::Alpha_For_Logo)
        .state("A", &Ball::A)
        .state("B", &Ball::B)
        .state("speed1", &Ball::speed1)
        .state("MyIndex", &Ball::MyIndex)
        .state("non", &Ball::non)
        .state("interstitial", &Ball::interstitial)
        .state("Otziv_Up_T", &Ball::Otziv_Up_T)
        .state("Otziv_Down_T", &Ball::Otziv_Down_T)
        .state("Otziv_Otmena_T", &Ball::Otziv_Otmena_T)
        .state("Okno_Star", &Ball::Okno_Star);
    // The catalogues live in one map; the dump still shows each under its field name.
    for (const char* name :
         {"texts_ru", "texts_fr", "texts_en", "texts_es", "texts_hi", "texts_id", "texts_ko", "texts_pt", "texts_zh"})
        f.stateFrom(name, [name](const Ball& b) -> const std::vector<std::string>& {
            // Returns a reference into the catalogue map, or to a shared empty list when no
            // language file named this catalogue.
            return b.byLanguage.catalogues.sentences(name);
        });
}

// These names must match the ones bound in describe().
DayScreenRole Ball::dayScreenRole() { return {"DATE", "create", "TOMORROW", {kPerviy}}; }

std::string Ball::GetLanguage() { return lookupDeviceLanguage(); }

// The order matters: Language is needed by each text lookup below, and tomorr, Language and
// MyIndex must all be set before runDayCheck, which may call Randoms() at once.
void Ball::start() {
    Date today = services().clock.today();
    Logo_Text->text = today.format();
    tomorr = today.plusDays(1).format();
    Language = GetLanguage();
    startRoutine("Logo");

    const ScreenAdIds& adIds = services().settings.adIds(kAdScreen);
    services().ads.initialize(adIds.applicationId);
    interstitial = services().ads.createInterstitial(adIds.interstitialId);
    AdRequest request = AdRequest::Builder().build();
    interstitial->loadAd(request);

    Preferences& prefs = services().prefs;
    // The very first start finds no key, stores 1 and leaves Okno_Star false, so the rating window
    // stays closed. A later start that reads 1 opens it at the reveal; one that reads 2 does not.
    if (prefs.hasKey(kPerviy)) {
        Okno_Star = prefs.getInt(kPerviy) == kPerviyAsking;
    } else {
        prefs.setInt(kPerviy, kPerviyAsking);
    }

    Otziv_Up_T = Otziv_Up->getComponent<UIText>();
    Otziv_Down_T = Otziv_Down->getComponent<UIText>();
    Otziv_Otmena_T = Otziv_Otmena->getComponent<UIText>();

    const BallInterfaceTexts& texts = byLanguage.interface.forLanguage(Language);
    tap->text = texts.tap;
    // Without a logo entry the picture set in the scene stays. An index past the end of Logoss
    // makes at() throw instead of reading outside the list.
    if (texts.logo) Logo_Image->sprite = Logoss.at(*texts.logo);
    const auto& sentences = byLanguage.sentencesFor(Language);
    // Only a first candidate: Randoms() replaces it if it equals the stored index, and it goes
    // unused when today's record is merely shown again.
    MyIndex = services().random.range(0, static_cast<int>(sentences.size()));
    Otziv_Up_T->text = texts.Otziv_Up;
    Otziv_Down_T->text = texts.Otziv_Down;
    Otziv_Otmena_T->text = texts.Otziv_Otmena;
    nameButtons(gameObject().scene(), byLanguage.buttonNames.forLanguage(Language));

    const RepeatViewLine& repeat = byLanguage.repeatView.forLanguage(Language);
    // The language is a parameter because a day repeated from the history uses the language of its
    // own draw, which may differ from Language.
    auto comeBack = [this](const std::string& language) { return byLanguage.comeBackLine(language, tomorr); };
    // Randoms() runs as a callback inside the day check's transaction, so its writes are committed
    // together with the day's date.
    runDayCheck(prefs, {today.format(), [this] { Randoms(); }, repeat.prefix, repeat.suffix, comeBack, create, DATE,
                        TOMORROW, "ball", Language});
}

// Keeps the candidate from start() unless it equals the stored Index: with 7 stored, 7 is drawn
// again and 8 is kept. The loop can only end if the catalogue has at least two sentences. The
// comparison must come before storeDraw, which overwrites Index.
void Ball::Randoms() {
    Preferences& prefs = services().prefs;
    const FirstViewLines& phrases = byLanguage.firstView.forLanguage(Language);
    const auto& sentences = byLanguage.sentencesFor(Language);
    // Never the index of the previous draw.
    while (prefs.getInt(record_keys::Index) == MyIndex)
        MyIndex = services().random.range(0, static_cast<int>(sentences.size()));
    storeDraw(prefs, MyIndex, sentences[static_cast<std::size_t>(MyIndex)], phrases, services().clock.today().format(),
              tomorr);
}

void Ball::update() {
    // Loading finishes in its own time, so this is asked each frame; clearing non keeps the ad
    // from being shown again. start() must have run first, since it creates the interstitial.
    if (interstitial->isLoaded() && non == 1) {
        interstitial->show();
        non = 0;
    }

    Input& input = services().input;
    for (int i = 0; i < input.touchCount(); ++i) {
        // Touches during the splash and the approach are ignored, and a finger already held down
        // when Camera_Ready turns true does not count, because only a Began phase does.
        if (input.getTouch(i).phase == TouchPhase::Began && Camera_Ready) {
            Tap_Gameobject->setActive(false);
            Go_For_First = true;
        }
    }

    if (input.getKeyDown(key_code::Escape)) services().app.quit();

    // Scaled by frame time, so a full turn takes 72 seconds at any frame rate. Reduced motion
    // drops only the spin; the phases below still run.
    if (!reducesMotion(services()))
        All_3D->transform().rotate({0, kSpinDegreesPerSecond * services().time.deltaTime(), 0}, Space::World);

    // The phases are tested latest first and one branch runs per frame: fade the splash, approach,
    // then wait for a tap. The flags only ever go from false to true, so a phase never returns,
    // and a newly set flag selects its branch on the next frame.
    if (Camera_Ready) {
        if (!Go_For_First) Tap_Gameobject->setActive(true);
        // A and B are both white and differ only in alpha, 0.1 and 1, so just the prompt's opacity
        // changes.
        tap->color = lerp(A, B, triangle(services().time.time() * speed1, kPulseHeight));
    } else if (Camera_Go) {
        Vector3 p = transform().position();
        // Only z changes, as x and y are passed back as they are. An object that starts above the
        // threshold skips the movement.
        if (p.z <= kApproachThreshold) {
            transform().setPosition(stepToward(p, {p.x, p.y, kApproachTarget}, kApproachStep));
        } else {
            Camera_Ready = true;
        }
    } else {
        // Nothing fades until Logo() sets Hide_Logo. With reduced motion the step is 1/15, so the
        // fade takes about 15 frames.
        if (Hide_Logo && Alpha_For_Logo > 0) {
            Logo_Ball->color = white(Alpha_For_Logo);
            Logo_Image->color = white(Alpha_For_Logo);
            Logo_Text->color = white(Alpha_For_Logo);
            Logo_Background->color = white(Alpha_For_Logo);
            Alpha_For_Logo -= calmFadeStep(services(), kLogoFadeStep);
        }
        if (Alpha_For_Logo <= 0) Camera_Go = true;
    }

    // Runs on every frame after the tap, beside the Camera_Ready branch. It reuses Alpha_For_Logo,
    // which the splash left at about 0, so the texts and the background fade in from transparent.
    if (Go_For_First) {
        Create_Gameobject->setActive(true);
        Exit_Gameobject->setActive(true);
        Date_Gameobject->setActive(true);
        Tomorrow_Gameobject->setActive(true);
        // Tested each frame, so every answer must clear Okno_Star; otherwise a window just closed
        // would open again on the next frame.
        if (Okno_Star) Otziv_Okno->setActive(true);
        Alpha_For_Logo += calmFadeStep(services(), kRevealFadeStep);
        Logo_Background->color = white(Alpha_For_Logo);
        create->color = white(Alpha_For_Logo);
        DATE->color = white(Alpha_For_Logo);
        TOMORROW->color = white(Alpha_For_Logo);
        Exit->color = white(Alpha_For_Logo);
    }
}

Routine Ball::Logo() {
    // The wait suspends only this routine while update() goes on; the fade itself is done there
    // once the flag is set.
    co_await WaitForSeconds{kSplashSeconds};
    Hide_Logo = true;
}

void Ball::storeAnswered() {
    services().prefs.setInt(kPerviy, kPerviyAnswered);
    services().prefs.save();
}

// Swaps the contents only; Otziv_Okno itself stays open.
void Ball::showThanks() {
    Otziv_Up->setActive(false);
    Otziv_Down->setActive(false);
    Otziv_Otmena->setActive(true);
    Otziv_Okno_Ok->setActive(true);
    Otziv_Okno_Stars->setActive(false);
    Otziv_Okno_Close->setActive(false);
}

void Ball::Star1_3() {
    Okno_Star = false;
    storeAnswered();
    showThanks();
}

// The answer is saved before the store page opens, so it is already kept when the user leaves the
// app.
void Ball::Star4_5() {
    Okno_Star = false;
    storeAnswered();
    services().app.openStorePage(kStorePage);
    showThanks();
}

// Closing without a rating also stores 2, so later starts do not ask again.
void Ball::Star_Close() {
    Okno_Star = false;
    Otziv_Okno->setActive(false);
    storeAnswered();
}

void Ball::TaskOnExit() { services().app.quit(); }

}  // namespace app
