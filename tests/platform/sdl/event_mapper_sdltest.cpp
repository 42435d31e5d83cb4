// SDL events become the engine's touches and keys: one touch per finger, no doubled mouse.
#include <gtest/gtest.h>

#include "platform/input.h"
#include "sdl/event_mapper.h"

using platform::InputFrame;
using platform::PointerEvent;
using platform::sdl::EventMapper;
using platform::sdl::PixelSpace;

namespace {

// Feeds hand-made SDL events through the mapper and checks the pointers, key codes and requests
// that come out. The helpers build single events, and mapAll runs a list of them in order through
// one mapper into one InputFrame. The mapper remembers held touches from event to event, so the
// order of a list is part of the test. Mouse positions are in window points and finger positions
// are fractions of the window; both come out in pixels through kSpace.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x, e.button.y = y;
    return e;
}
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x, e.motion.y = y;
    return e;
}
// SDL gives a finger's x and y as fractions from 0 to 1. The default touch id stands for an
// ordinary touch device; SDL_MOUSE_TOUCHID marks a finger made from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}
SDL_Event key(SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}
SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// A window of 540x960 points drawn at twice the pixels.
const PixelSpace kSpace{2, 2, 1080, 1920};

// The mapper comes in by reference and keeps its state for a later call, while the frame starts
// empty on each call.
InputFrame mapAll(EventMapper& m, std::initializer_list<SDL_Event> events) {
    InputFrame f;
    for (const SDL_Event& e : events) m.map(e, kSpace, f);
    return f;
}

}  // namespace

TEST(SdlEventMapper, MousePressDragReleaseIsOneTouchInPixels) {
    EventMapper m;
    InputFrame f = mapAll(m, {mouseMotion(5, 5), mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), mouseMotion(110, 220),
                              mouseButton(SDL_MOUSEBUTTONUP, 120, 240), mouseMotion(130, 250)});
    ASSERT_EQ(f.pointers.size(), 3u);  // a move without a press is no touch
    EXPECT_EQ(f.pointers[0].kind, PointerEvent::Down);
    EXPECT_EQ(f.pointers[1].kind, PointerEvent::Move);
    EXPECT_EQ(f.pointers[2].kind, PointerEvent::Up);
    for (auto& p : f.pointers) EXPECT_EQ(p.id, EventMapper::kMouseId);
    // The scale of 2 turns 100, 200 into 200, 400.
    EXPECT_EQ(f.pointers[0].position, (platform::Vector2{200, 400}));
    EXPECT_EQ(f.pointers[2].position, (platform::Vector2{240, 480}));
}

TEST(SdlEventMapper, MouseEventsSynthesisedFromTouchesAreNotCountedTwice) {
    EventMapper m;
    InputFrame f = mapAll(
        m, {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), mouseButton(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID),
            mouseMotion(280, 250, SDL_TOUCH_MOUSEID), finger(SDL_FINGERUP, 7, 0.5f, 0.25f),
            mouseButton(SDL_MOUSEBUTTONUP, 270, 240, SDL_TOUCH_MOUSEID),
            // and fingers SDL made from the mouse are not touches either
            finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)});
    // Of the six events the two real finger events remain. The count is what proves it: the mouse
    // press at 270, 240 doubles to 540, 480, the very place of the finger at 0.5 of 1080 and 0.25
    // of 1920.
    ASSERT_EQ(f.pointers.size(), 2u);
    EXPECT_EQ(f.pointers[0].kind, PointerEvent::Down);
    EXPECT_EQ(f.pointers[0].position, (platform::Vector2{540, 480}));
    EXPECT_EQ(f.pointers[1].kind, PointerEvent::Up);
    EXPECT_EQ(f.pointers[0].id, f.pointers[1].id);
}

TEST(SdlEventMapper, EachFingerIsItsOwnTouchAndIdsAreNotReused) {
    EventMapper m;
    InputFrame f = mapAll(m, {finger(SDL_FINGERDOWN, 100, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 200, 0.9f, 0.9f),
                              finger(SDL_FINGERMOTION, 100, 0.2f, 0.1f), finger(SDL_FINGERUP, 200, 0.9f, 0.9f),
                              finger(SDL_FINGERUP, 100, 0.2f, 0.1f), finger(SDL_FINGERDOWN, 100, 0.5f, 0.5f),
                              finger(SDL_FINGERMOTION, 300, 0.5f, 0.5f)});  // never went down
    // Seven events give six pointers, as finger 300 moved without a press. Index 2 is finger 100's
    // move, 3 and 4 are the two releases, and 5 is finger 100 pressed again.
    ASSERT_EQ(f.pointers.size(), 6u);
    int first = f.pointers[0].id, second = f.pointers[1].id, again = f.pointers[5].id;
    EXPECT_NE(first, second);
    EXPECT_NE(first, EventMapper::kMouseId);
    EXPECT_EQ(f.pointers[2].id, first);
    EXPECT_EQ(f.pointers[3].id, second);
    EXPECT_EQ(f.pointers[4].id, first);
    // A new press of the same finger is a new touch: its end and its start may share a frame.
    EXPECT_NE(again, first);
    EXPECT_EQ(f.pointers[5].kind, PointerEvent::Down);
}

TEST(SdlEventMapper, KeysMapToTheEngineCodes) {
    struct Case {
        SDL_Event event;
        // Both lists are compared whole, so an empty one demands that nothing is reported there:
        // Ctrl+C belongs in modified alone, a plain C in neither.
        std::vector<int> keys, modified;
    } cases[] = {
        {key(SDLK_ESCAPE), {27}, {}},
        {key(SDLK_AC_BACK), {27}, {}},
        {key(SDLK_SPACE), {32}, {}},
        {key(SDLK_c, KMOD_LCTRL), {}, {'c'}},
        {key(SDLK_c, KMOD_RGUI), {}, {'c'}},
        {key(SDLK_c), {}, {}},
        {key(SDLK_s, KMOD_LCTRL), {}, {'s'}},
        {key(SDLK_s), {}, {}},
        {key(SDLK_ESCAPE, 0, 1), {}, {}},  // auto-repeat is not a new press
        {key(SDLK_RETURN), {13}, {}},
        {key(SDLK_KP_ENTER), {13}, {}},
        {key(SDLK_q, KMOD_LCTRL), {}, {'q'}},
        {key(SDLK_w, KMOD_RCTRL), {}, {'q'}},
        {key(SDLK_q), {}, {}},
        // The focus moves forward by Tab, Down and Right, back by Shift+Tab, Up and Left.
        {key(SDLK_TAB), {9}, {}},
        {key(SDLK_TAB, KMOD_LSHIFT), {-9}, {}},
        {key(SDLK_DOWN), {9}, {}},
        {key(SDLK_RIGHT), {9}, {}},
        {key(SDLK_UP), {-9}, {}},
        {key(SDLK_LEFT), {-9}, {}},
        {key(SDLK_TAB, KMOD_LCTRL), {}, {}},
        // Alt+Enter and F11 are the window's: the scene sees no key and no touch.
        {key(SDLK_RETURN, KMOD_LALT), {}, {}},
        {key(SDLK_F11), {}, {}},
    };
    for (auto& c : cases) {
        // A new mapper and frame for each row, so no key or pending toggle carries over from the
        // one before.
        EventMapper m;
        InputFrame f;
        m.map(c.event, kSpace, f);
        EXPECT_EQ(f.keysDown, c.keys) << SDL_GetKeyName(c.event.key.keysym.sym);
        EXPECT_EQ(f.modifiedKeysDown, c.modified) << SDL_GetKeyName(c.event.key.keysym.sym);
        // Worked out from the event, not kept in the table. This holds because Alt+Enter is the
        // sole row with Alt; an Alt row that is no toggle would need its own expected value.
        bool window = c.event.key.keysym.sym == SDLK_F11 || (c.event.key.keysym.mod & KMOD_ALT);
        EXPECT_EQ(m.takeFullscreenToggle(), window) << SDL_GetKeyName(c.event.key.keysym.sym);
        // Taking the toggle clears it, so one key press cannot switch the window twice.
        EXPECT_FALSE(m.takeFullscreenToggle());
    }
    // A gamepad's A button is Enter.
    EventMapper m;
    InputFrame f;
    SDL_Event a{};
    a.type = SDL_CONTROLLERBUTTONDOWN;
    a.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    m.map(a, kSpace, f);
    EXPECT_EQ(f.keysDown, std::vector<int>{13});
}

TEST(SdlEventMapper, ClosingTheWindowAsksToQuitAndLosingFocusCancelsHeldTouches) {
    EventMapper m;
    InputFrame f = mapAll(m, {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
                              window(SDL_WINDOWEVENT_FOCUS_LOST), mouseButton(SDL_MOUSEBUTTONUP, 10, 10)});
    // Two presses and, on losing focus, two cancels. The mouse release that follows adds nothing,
    // because its touch has already ended.
    ASSERT_EQ(f.pointers.size(), 4u);
    EXPECT_EQ(f.pointers[2].kind, PointerEvent::Cancel);
    EXPECT_EQ(f.pointers[3].kind, PointerEvent::Cancel);
    EXPECT_FALSE(f.closeRequested);

    InputFrame closed = mapAll(m, {window(SDL_WINDOWEVENT_CLOSE)});
    EXPECT_TRUE(closed.closeRequested);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL_QUIT arrives here without a window event and must raise the same request by itself.
    InputFrame quitting = mapAll(m, {quit});
    EXPECT_TRUE(quitting.closeRequested);
}
