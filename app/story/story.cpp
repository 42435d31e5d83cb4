// The Story controller: construction, start-up, the frame routine, the draw and the two buttons.
#include "story/story.h"

#include "common/calm_motion.h"
#include "common/daily_record.h"
#include "common/full_screen.h"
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
const bool kRegistered = registerScreen([](AppTypes& t) { t.addDayScreen<Story>("Story"); });
}  // namespace

Story::Story(const platform::DataFolder& data)
    : Colors_For_Sphere{{{0.58f, 0, 0.82f, 1},
                         {0.29f, 0, 0.5f, 1},
                         {0, 0, 1, 1},
                         {0, 1, 0, 1},
                         {1, 1, 0, 1},
                         {1, 0.5f, 0, 1},
                         {1, 0, 0, 1}}},
      byLanguage(StoryTexts::load(data)) {
    // The sphere ignores presses until the curtains have parted, and after its own; the exit
    // button does nothing in the editor.
    registerOperation(
        "TaskOnClick", [this] { TaskOnClick(); }, [this] { return ready && !tapok; });
    registerOperation(
        "TaskOnExit", [this] { TaskOnExit(); }, [this] { return !services().app.isEditor(); });
}

void Story::describe(FieldTable<Story>& f) {
    f.bind("Story1", &Story::Story1)
        .bind("Story2", &Story::Story2)
        .bind("Stol", &Story::Stol)
        .bind("Space", &Story::Space)
        .bind("Space2", &Story::Space2)
        .bind("Blur", &Story::Blur)
        .bind("All", &Story::All)
        .bind("Exit_Butt", &Story::Exit_Butt)
        .bind("Sphere", &Story::Sphere)
        .bind("Part", &Story::Part)
        .bind("Part2", &Story::Part2)
        .bind("Part3", &Story::Part3)
        .bind("Part4", &Story::Part4)
        .bind("tap", &Story::tap)
        .bind("tap_G", &Story::tap_G)
        .bind("tap_two_text", &Story::tap_two_text)
        .bind("create", &Story::create)
        .bind("DATE", &Story::DATE)
        .bind("TOMORROW", &Story::TOMORROW)
        .bind("Predsk", &Story::Predsk)
        .bind("tap_two", &Story::tap_two)
        .state("Language", &Story::Language)
        .state("tomorr", &Story::tomorr)
        .tune("first_hide", &Story::first_hide)
        .tune("ready", &Story::ready)
        .tune("tapok", &Story::tapok)
        .tune("off", &Story::off)
        .tune("pl2", &Story::pl2)
        .tune("pl3", &Story::pl3)
        .tune("pl4", &Story::pl4)
        .tune("pl5", &Story::pl5)
        .tune("pl6", &Story::pl6)
        .tune("A", &Story::A)
        .tune("B", &Story::B)
        .tune("C", &Story::C)
        .state("speed1", &Story::speed1)
        .state("speed2", &Story::speed2)
        .state("speed", &Story::speed)
        .state("BlurSpriteRenderer", &Story::BlurSpriteRenderer)
        .state("Space2SpriteRenderer", &Story::Space2SpriteRenderer)
        .state("EXITT", &Story::EXITT)
        .state("MyIndex", &Story::MyIndex)
        .bind("audio2", &Story::audio2)
        .bind("audio3", &Story::audio3)
        .state("non", &Story::non)
        .bind("Cam", &Story::Cam);
}

// These strings must match the names under which describe binds the fields. The set is empty
// because this screen names no start-counting keys.
DayScreenRole Story::dayScreenRole() { return {"DATE", "create", "TOMORROW", {}}; }

std::string Story::GetLanguage() { return lookupDeviceLanguage(); }

void Story::start() {
    Language = GetLanguage();

    for (GameObject* picture : {Space, Space2, Story1, Story2, Stol, Blur})
        FullScreen::ResizeSpriteToScreen(*picture, *Cam, 1, 1);

    Sphere->material->color = Colors_For_Sphere[services().random.range(0, int(Colors_For_Sphere.size()))];

    const ScreenAdIds& ids = services().settings.adIds("story");
    services().ads.initialize(ids.applicationId);
    interstitial = services().ads.createInterstitial(ids.interstitialId);
    interstitial->loadAd(AdRequest::Builder().build());

    // The sphere prompt goes into the element the scene bound, before the field is rebound below.
    const TouchPrompts& prompts = byLanguage.prompts.forLanguage(Language);
    tap->text = prompts.tap;
    if (prompts.tapTwo) tap_two_text->text = *prompts.tapTwo;
    nameButtons(gameObject().scene(), byLanguage.buttonNames.forLanguage(Language));

    BlurSpriteRenderer = Blur->getComponent<SpriteRenderer>();
    Space2SpriteRenderer = Space2->getComponent<SpriteRenderer>();
    EXITT = Exit_Butt->getComponent<UIImage>();
    tap_two_text = tap_two->getComponent<UIText>();
    create = Predsk->getComponent<UIText>();

    tomorr = services().clock.today().plusDays(1).format();

    const RepeatViewLine& repeat = byLanguage.repeatView.forLanguage(Language);
    auto comeBack = [this](const std::string& language) { return byLanguage.comeBackLine(language, tomorr); };
    runDayCheck(services().prefs, {services().clock.today().format(), [this] { Randoms(); }, repeat.prefix,
                                   repeat.suffix, comeBack, create, DATE, TOMORROW, "story", Language});
}

void Story::Randoms() {
    Preferences& prefs = services().prefs;
    const FirstViewLines& row = byLanguage.firstView.forLanguage(Language);
    const std::vector<std::string>& sentences = byLanguage.sentencesFor(Language);
    do {
        MyIndex = services().random.range(0, int(sentences.size()));
    } while (MyIndex == prefs.getInt(record_keys::Index));
    storeDraw(prefs, MyIndex, sentences[std::size_t(MyIndex)], row, services().clock.today().format(), tomorr);
}

void Story::cue(bool& guard) {
    // The guard is set only when the sound really starts. A caller that repeats each frame, as the
    // reveal does, thus waits for audio3 to fall idle, and successive cues do not cut each other
    // off.
    if (!audio3->isPlaying() && !guard) {
        guard = true;
        audio3->play();
    }
}

void Story::firstTouch() {
    cue(pl3);
    // Both callers test this latch first, so a touch and the Space key in the same frame count
    // once.
    first_hide = true;
    tap_G->setActive(false);
}

// The two covers slide apart; the first particles play until the sphere is touched.
void Story::partCovers(float dt) {
    const float step = speed * dt;
    Transform& left = Story1->transform();
    Transform& right = Story2->transform();
    const Vector3 l = left.position();
    left.setPosition(stepToward(l, {-3 * left.localScale().x, l.y, l.z}, step));
    const Vector3 r = right.position();
    right.setPosition(stepToward(r, {3 * right.localScale().x, r.y, r.z}, step));
    if (!Part->isPlaying() && !tapok) {
        Part->play();
        Part2->stop();
        Part4->stop();
    }
}

// Each element of the reveal starts fading in once the one before is mostly visible.
void Story::fadeInReveal(const Services& e, float dt) {
    const Transform& group = All->transform();
    B = {1, 1, 1, 1};
    const float fade = calmFadeFactor(e, dt * speed1, dt);
    if (group.localScale().x > 4) Space2SpriteRenderer->color = lerp(Space2SpriteRenderer->color, B, fade);
    if (Space2SpriteRenderer->color.a >= 0.7f) {
        DATE->color = lerp(DATE->color, B, fade);
        cue(pl4);
    }
    if (DATE->color.a >= 0.7f) {
        create->color = lerp(create->color, B, fade);
        cue(pl5);
    }
    if (create->color.a >= 0.7f) {
        TOMORROW->color = lerp(TOMORROW->color, B, fade);
        EXITT->color = lerp(EXITT->color, B, fade);
        cue(pl6);
    }

    // 18. Finish latch.
    if (TOMORROW->color.a >= 1.0f) off = true;
}

void Story::update() {
    const Services& e = services();
    Input& input = e.input;
    const float dt = e.time.deltaTime();
    const float elapsed = e.time.time();

    // 1. The ad, as soon as it has loaded; once.
    if (interstitial->isLoaded() && non == 1) {
        interstitial->show();
        non = 0;
    }

    // 2-3. Both prompts pulse, whether or not they are shown.
    const float p = triangle(elapsed * speed1, 1);
    tap->color = lerp(A, B, p);
    tap_two_text->color = lerp(A, B, p);

    // 4. Back key: the process ends at once on the device.
    if (input.getKeyDown(key_code::Escape) && !e.app.isEditor()) {
        e.app.killProcess();
        return;
    }

    // 5. Only a touch seen in its Began phase counts, and only the first one.
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.getTouch(i).phase == TouchPhase::Began && !first_hide) firstTouch();

    // 6. Space stands in for the first touch.
    if (input.getKeyDown(key_code::Space) && !first_hide) firstTouch();

    // 7. Overlay fade, by the running time: a later first touch fades faster.
    if (first_hide)
        BlurSpriteRenderer->color = lerp(BlurSpriteRenderer->color, C, calmFadeFactor(e, elapsed * speed2, dt));

    // 8. Parting, once the overlay is faint.
    if (BlurSpriteRenderer->color.a <= 0.1f) partCovers(dt);

    // 9. Ready once the right cover has moved far enough.
    if (Story2->transform().position().x >= 2 * Story2->transform().localScale().x) {
        if (!tapok) tap_two->setActive(true);
        ready = true;
    }

    // 10. Growth after the sphere was touched.
    Transform& group = All->transform();
    if (tapok) group.setLocalScale(lerp(group.localScale(), {5, 5, 1}, speed * dt));

    // 11. Particle switch.
    if (group.localScale().x >= 2) {
        Part->stop();
        if (!Part3->isPlaying()) Part3->play();
    }

    // 12. The reveal has finished.
    if (off) return;

    // 13-18. The reveal cascade, then the finish latch.
    fadeInReveal(e, dt);
}

void Story::TaskOnClick() {
    // Touches are ignored until update has set ready, so growth cannot begin while the covers are
    // still close together.
    if (!ready) return;
    tapok = true;
    tap_two->setActive(false);
    // pl2 limits this sound to one play, although further touches still pass through here.
    if (!audio2->isPlaying() && !pl2) {
        pl2 = true;
        audio2->play();
    }
}

void Story::TaskOnExit() {
    // Tested first so that the button, like the back key, leaves an editor session running.
    if (services().app.isEditor()) return;
    services().app.killProcess();
}

}  // namespace app
