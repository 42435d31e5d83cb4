# fish completion for sooth; installed as share/fish/vendor_completions.d/sooth.fish.

# The language codes of the screens' tables, as the app reads them (Java style: "in").
set -l sooth_languages ar be bn de en es fr hi in it ja ko pl pt ru th tr uk vi zh

# A subcommand is only ever the first word.
function __sooth_at_start
    test (count (commandline -opc)) -eq 1
end
function __sooth_in --argument-names subcommand
    set -l words (commandline -opc)
    test (count $words) -ge 2; and test "$words[2]" = $subcommand
end
function __sooth_main
    set -l words (commandline -opc)
    test (count $words) -lt 2; or not contains -- $words[2] today notify history
end

complete -c sooth -f
complete -c sooth -n __sooth_at_start -a today -d "Print the day's prediction in the terminal"
complete -c sooth -n __sooth_at_start -a notify -d "Show the day's prediction as a desktop notification"
complete -c sooth -n __sooth_at_start -a history -d "Print the predictions of the days before"

# The installed screens: the scene files beside the program, bin/../share/sooth/scenes.
function __sooth_screens
    set -l program (command -v sooth); or return
    for scene in (dirname $program)/../share/sooth/scenes/*.json
        test -f $scene; and basename -s .json $scene
    end
end

# Flags of the window, sooth today and sooth notify (sooth history has only --prefs of them).
complete -c sooth -n "not __sooth_in history" -l scene -x -a "(__sooth_screens)" -d "Screen to open"
complete -c sooth -n "not __sooth_in history" -l lang -x -a "$sooth_languages" -d "Device language code, exactly as given"
complete -c sooth -l prefs -r -F -d "Preference store file"
complete -c sooth -n "not __sooth_in history" -l config -r -F -d "Settings file"
complete -c sooth -s h -l help -d "Show the help and exit"

complete -c sooth -n "__sooth_in today" -l today -x -d "The local date, YYYY-MM-DD"
complete -c sooth -n "__sooth_in today" -l json -d "Print the day as one JSON object"
complete -c sooth -n "__sooth_in today" -l card -r -F -d "Also write a picture of the day, FILE.png"
complete -c sooth -n "__sooth_in today" -l size -x -d "With --card: the picture's WxH in pixels"

complete -c sooth -n "__sooth_in notify" -l today -x -d "The local date, YYYY-MM-DD"
complete -c sooth -n "__sooth_in notify" -l wait -x -d "Seconds to wait for Open on the notification"
complete -c sooth -n "__sooth_in notify" -l enable -d "Send the notification every day"
complete -c sooth -n "__sooth_in notify" -l disable -d "Stop the daily notification"
complete -c sooth -n "__sooth_in notify" -l status -d "Say which way is on and when the next one comes"
complete -c sooth -n "__sooth_in notify" -l via -x -a "timer autostart" -d "With --enable: how it is started"

complete -c sooth -n "__sooth_in history" -l days -x -d "How many of the latest days to print"
complete -c sooth -n "__sooth_in history" -l json -d "Print one JSON array"

# The window's flags, and --headless; the flags for tests and screenshots come after it.
function __sooth_headless
    __sooth_main; and contains -- --headless (commandline -opc)
end
function __sooth_window
    __sooth_main; and not contains -- --headless (commandline -opc)
end
complete -c sooth -n __sooth_main -l size -x -d "The window's (or headless screen's) WxH in pixels"
complete -c sooth -n __sooth_main -l reduce-motion -d "No spinning, drifting or particles; short fades"
complete -c sooth -n __sooth_main -l version -d "Print the version and exit"
complete -c sooth -n __sooth_window -l fullscreen -d "Open the window full screen"
complete -c sooth -n __sooth_window -l display-rate -x -d "The display's refresh rate in Hz"
complete -c sooth -n __sooth_window -l verbose -d "Event lines on standard error in the window too"
complete -c sooth -n __sooth_window -l headless -d "Run without a window, for tests and screenshots"
complete -c sooth -n __sooth_headless -l frames -x -d "Number of frames to run"
complete -c sooth -n __sooth_headless -l fps -x -d "Frames per second"
complete -c sooth -n __sooth_headless -l today -x -d "The local date, YYYY-MM-DD"
complete -c sooth -n __sooth_headless -l seed -x -d "Seed of every random draw"
complete -c sooth -n __sooth_headless -l input -x -d "Input script"
complete -c sooth -n __sooth_headless -l dump -x -d "FRAME:FILE.json, the world after a frame"
complete -c sooth -n __sooth_headless -l screenshot -x -d "FRAME:FILE.png, a frame drawn offscreen"
complete -c sooth -n __sooth_headless -l ad-ready-at -x -a never -d "When the house ad has loaded"
complete -c sooth -n __sooth_headless -l editor -d "Behave as inside the engine's editor"
