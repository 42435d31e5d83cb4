// What a component reaches of the engine: each service through its own narrow interface, owned
// by the engine for as long as it runs.
#pragma once

namespace platform {

class Ads;
class Application;
class AssetCache;
class Clock;
class DataFolder;
class EventLog;
class Input;
class Log;
class Preferences;
class Random;
class RoutineScheduler;
class Screen;
class SoundOutput;
class Time;
struct Settings;

struct Services {
    Time& time;
    Input& input;
    Preferences& prefs;
    Application& app;
    Random& random;
    Ads& ads;
    EventLog& events;
    Log& log;
    AssetCache& assets;
    const DataFolder& data;
    const Clock& clock;
    const Settings& settings;
    const Screen& screen;
    SoundOutput& sound;
    RoutineScheduler& routines;
    // Calm motion: decorative motion is skipped and fades are short.
    bool reduceMotion;
};

}  // namespace platform
