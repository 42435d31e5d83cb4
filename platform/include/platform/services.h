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
    Time& time;                  // frame time and elapsed time, constant within a frame
    Input& input;                // this frame's touches and keys
    Preferences& prefs;          // the persistent key-value store
    Application& app;            // quit, open a URL, editor mode, kill the process
    Random& random;              // every random draw of the run
    Ads& ads;                    // the advertising SDK
    EventLog& events;            // what the run did, for dumps and event lines
    Log& log;                    // one line to the engine's log
    AssetCache& assets;          // pictures and sounds, shared by name
    const DataFolder& data;      // where the run's data files are
    const Clock& clock;          // today's local date
    const Settings& settings;    // the settings file's values
    const Screen& screen;        // the stage's size in pixels
    SoundOutput& sound;          // where audio sources play
    RoutineScheduler& routines;  // routines resumed on the game clock
    // Calm motion: decorative motion is skipped and fades are short.
    bool reduceMotion;
};

}  // namespace platform
