#!/usr/bin/env bash
# The window as a screen reader finds it: a private session bus and accessibility bus, the window
# on Xvfb under Openbox, and reader.py reading it through pyatspi. On the Ball screen in English
# and Russian: the revealed lines as labels, announced once; the rating window a dialog with its
# five named stars, and "5 stars" pressed through its action giving the same events as a click
# on it; Tab's focus events in the ring's order. On the Story screen in English and Arabic (read
# right to left): the sphere pressed through its action reveals the day, and the house ad is a
# dialog that says its words and closes through its close button's action. Nothing on standard
# error beyond the event lines.
# usage: screen_reader_test.sh SOOTH_BIN SOURCE_DIR
# Exit status 77 tells ctest the test was skipped; the reason is printed.
set -euo pipefail
sooth=$1 source=$2
reader=$source/tests/platform/a11y/reader.py

source "$(dirname "$0")/../../support/script_helpers.sh"
require_tools Xvfb openbox xdotool dbus-run-session gdbus /usr/libexec/at-spi-bus-launcher
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || require_tools python3-pyatspi

# The buses of this test alone: the desktop's, if any, stays out of it.
if [ -z "${SOOTH_READER_SESSION:-}" ]; then
  # The daemon's note that it may not raise its file limit (as root in a container) is noise.
  env -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS SOOTH_READER_SESSION=1 \
    dbus-run-session -- "$0" "$@" 2>&1 | grep -v -e 'Failed to set fd limit' -e '^dbus-daemon\['
  exit "${PIPESTATUS[0]}"
fi

start_xvfb 1366x768
start_openbox
# "true" once something owns the accessibility bus's name; asking does not start it.
a11y_bus_owned() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner org.a11y.Bus 2>/dev/null | grep -q true
}

# Without an accessibility bus the window prints nothing and starts none.
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache" \
  XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" "$sooth" --scene ball --lang en \
  --prefs "$work/quiet.sqlite3" 2>"$work/quiet.stderr" &
run=$!
window_shows() { xdotool search --name '^Sooth$' >/dev/null 2>&1; }
await window_shows || fail "no window appeared"
# Long enough for the window's question to the session bus to have been answered.
sleep 2
kill -TERM "$run"
status=0
wait "$run" || status=$?
[ "$status" -eq 0 ] || fail "the window without an accessibility bus ended with status $status: $(cat "$work/quiet.stderr")"
[ ! -s "$work/quiet.stderr" ] || fail "without an accessibility bus: $(cat "$work/quiet.stderr")"
! a11y_bus_owned || fail "the window started an accessibility bus"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/launcher.log" 2>&1 &
pids+=($!)
await a11y_bus_owned || fail "the accessibility bus did not start: $(cat "$work/launcher.log")"

# The store page a five-star answer opens is noted, not opened.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$@" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

# A settings copy whose ad never loads: the screens' own course is what is read here.
sed 's/^load_delay = .*/load_delay = 100000.0/' "$source/config/sooth.toml" >"$work/sooth.toml"

# One window of SCENE in LANG on the store STORE while reader.py runs MODE, with the settings
# $SETTINGS (by default those whose ad never loads); its event lines go to $work/NAME.events.
# The reader's view is printed. Calm motion (the short fades many who use a reader choose) keeps
# the runs short.
read_window() {
  local name=$1 scene=$2 lang=$3 store=$4 mode=$5 how=${6:-}
  local expected status=0 settings=${SETTINGS:-$work/sooth.toml}
  expected=$("$sooth" today --json --scene "$scene" --lang "$lang" --prefs "$store" --config "$settings")
  local file=$source/app/$scene/data/languages/$lang.toml
  env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/data" "$sooth" --scene "$scene" --lang "$lang" --prefs "$store" --config "$settings" \
    --size 540x960 --reduce-motion --verbose 2>"$work/$name.stderr" &
  local run=$!
  /usr/bin/python3 "$reader" "$mode" "$file" "$expected" $how || status=$?
  # A click's or a press's answer is in the event lines a moment after the reader saw it.
  sleep 1
  kill -TERM "$run" 2>/dev/null || true
  wait "$run" 2>/dev/null || true
  [ "$status" -eq 0 ] || fail "$name: the reader failed; standard error: $(cat "$work/$name.stderr")"
  # --verbose also tells the video driver, the window's size and how it is drawn.
  grep -v -E '^sooth: (frame [0-9]+: |video driver: |window [0-9]+x[0-9]+ drawn at |drawing: )' "$work/$name.stderr" \
    >"$work/$name.other" || true
  [ ! -s "$work/$name.other" ] || fail "$name: standard error: $(cat "$work/$name.other")"
  sed 's/^sooth: frame [0-9]*: //' "$work/$name.stderr" | grep -E '^(button\.click|url\.open|app\.quit|ad\.close)' >"$work/$name.events" || true
}

# A store that has seen one start (the rating window is due on the Ball screen) and holds the
# day's draw, which sooth today then prints as the window shows it.
started_store() {
  "$sooth" --headless --frames 1 --scene "$1" --lang "$2" --prefs "$3" --config "$work/sooth.toml" 2>/dev/null
}

for lang in en ru; do
  started_store ball "$lang" "$work/press-$lang.sqlite3"
  cp "$work/press-$lang.sqlite3" "$work/tap-$lang.sqlite3"
  cp "$work/press-$lang.sqlite3" "$work/focus-$lang.sqlite3"
  read_window "ball-$lang-press" ball "$lang" "$work/press-$lang.sqlite3" ball press
  read_window "ball-$lang-tap" ball "$lang" "$work/tap-$lang.sqlite3" ball tap
  grep -q '^button.click Star5' "$work/ball-$lang-tap.events" || fail "ball $lang: the click on 5 stars fired nothing: $(cat "$work/ball-$lang-tap.events")"
  diff "$work/ball-$lang-tap.events" "$work/ball-$lang-press.events" >/dev/null ||
    fail "ball $lang: the press gave $(cat "$work/ball-$lang-press.events"), the click $(cat "$work/ball-$lang-tap.events")"
  read_window "ball-$lang-focus" ball "$lang" "$work/focus-$lang.sqlite3" focus
done
for lang in en ar; do
  started_store story "$lang" "$work/story-$lang.sqlite3"
  read_window "story-$lang" story "$lang" "$work/story-$lang.sqlite3" story
done
# The house ad over the Story screen, with the settings' own delay: a dialog in Arabic, closed
# through its close button's action.
SETTINGS=$source/config/sooth.toml read_window story-ar-ad story ar "$work/story-ar.sqlite3" ad "$source/assets/interface"
grep -qx 'ad.close button' "$work/story-ar-ad.events" ||
  fail "the house ad's close action did not close it by its button: $(cat "$work/story-ar-ad.events")"
echo "the Ball screen in en and ru, the Story screen in en and ar and its house ad in ar, read, pressed and focused as a screen reader would"
