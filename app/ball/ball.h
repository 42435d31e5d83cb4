// Ball: the controller of the crystal-ball screen, from the logo splash to the rating window.
//
// The scene binds these fields and operations by name, so they keep their first author's names:
//   create              the prediction's text; DATE the date line, TOMORROW the come-back line
//   tomorr              tomorrow's date text, made at start-up
//   Randoms             draws the day's prediction (index MyIndex) and stores the day's record
//   non                 1 while the interstitial ad is still to be shown, 0 once it was
//   Logoss              the logo pictures; entry 1 is the Russian-language one
//   Otziv_*             the rating window ("otziv": review): Okno its root ("okno": window),
//                       Up/Down its two lines, Otmena the thank-you line, Okno_Ok its button
//   Okno_Star           open the rating window at the reveal
//   "Perviy"            the stored rating state ("first"): 1 ask at the reveal, 2 answered
//   Star1_3, Star4_5    the star buttons' answers; Star_Close the window's close button
#pragma once

#include <string>
#include <vector>

#include "ball/ball_texts.h"
#include "day_screens.h"
#include "platform/ads.h"
#include "platform/data_folder.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace app {

class Ball : public platform::Component {
public:
    // Scene bindings, all required.
    platform::UIImage* Logo_Ball = nullptr;
    platform::UIImage* Logo_Image = nullptr;
    platform::UIImage* Logo_Background = nullptr;
    platform::UIText* Logo_Text = nullptr;
    platform::GameObject* All_3D = nullptr;
    platform::GameObject* Tap_Gameobject = nullptr;
    platform::UIText* tap = nullptr;
    platform::GameObject* Create_Gameobject = nullptr;
    platform::UIText* create = nullptr;
    platform::GameObject* Tomorrow_Gameobject = nullptr;
    platform::UIText* TOMORROW = nullptr;
    platform::GameObject* Date_Gameobject = nullptr;
    platform::UIText* DATE = nullptr;
    platform::GameObject* Exit_Gameobject = nullptr;
    platform::UIImage* Exit = nullptr;
    // Entry 1 is the logo for "ru", "uk" and "be".
    std::vector<platform::Sprite*> Logoss;
    platform::GameObject* Otziv_Okno = nullptr;
    platform::GameObject* Otziv_Okno_Close = nullptr;
    platform::GameObject* Otziv_Okno_Stars = nullptr;
    platform::GameObject* Otziv_Up = nullptr;
    platform::GameObject* Otziv_Down = nullptr;
    platform::GameObject* Otziv_Otmena = nullptr;
    platform::GameObject* Otziv_Okno_Ok = nullptr;

    // Reads the language files and the catalogues they name from the data folder (throws
    // platform::LoadError for a bad file) and names the routine and the button operations.
    explicit Ball(const platform::DataFolder& data);
    static void describe(platform::FieldTable<Ball>& f);
    // The day's screen: its date line, prediction and come-back line as the commands that
    // read the day find them, and "Perviy", which counts the window's starts.
    static DayScreenRole dayScreenRole();

    // java.util.Locale's default language, unchanged, or "Error".
    static std::string GetLanguage();

    // Start-up: dates, language, logo routine, ad, rating state, interface texts, day check.
    void start() override;
    // The frame step: ad, touches, Back key, spin, one phase, reveal.
    void update() override;
    // Waits 3 seconds of game time, then releases the splash.
    platform::Routine Logo();
    // Draws the day's prediction and stores it with its date and come-back lines.
    void Randoms();

    // The rating window's answers and the exit button.
    void Star1_3();
    void Star4_5();
    void Star_Close();
    void TaskOnExit();

private:
    // "Perviy" = 2, written through at once: the question is never asked again.
    void storeAnswered();
    // The window after a star answer: the thank-you line and the confirmation button.
    void showThanks();

    std::string Language;
    std::string tomorr;
    bool Hide_Logo = false;
    bool Camera_Go = false;
    bool Camera_Ready = false;
    bool Go_For_First = false;
    float Alpha_For_Logo = 1;
    platform::Color A{1, 1, 1, 0.1f};
    platform::Color B{1, 1, 1, 1};
    float speed1 = 1;
    int MyIndex = 0;
    int non = 1;
    platform::InterstitialAd* interstitial = nullptr;
    platform::UIText* Otziv_Up_T = nullptr;
    platform::UIText* Otziv_Down_T = nullptr;
    platform::UIText* Otziv_Otmena_T = nullptr;
    bool Okno_Star = false;
    BallTexts byLanguage;
};

}  // namespace app
