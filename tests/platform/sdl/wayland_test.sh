#!/usr/bin/env bash
# The window on Wayland: Weston nested in Xvfb (its X11 backend has a seat), with DISPLAY and
# WAYLAND_DISPLAY both set. The window opens natively on Wayland (the --verbose line says so), draws
# with its title bar whole across it, at scale 1 and 2 (drawn at twice its size), quits on Escape
# and keeps its size without a place; without --verbose standard error stays empty. Against a
# headless Weston (no seat) and a Weston killed mid-run: one line, status 1, the store intact.
# Each run has its own XDG_RUNTIME_DIR and display numbers, so parallel runs never meet.
# usage: wayland_test.sh SOOTH_BIN
# Exit status 77 tells ctest the test was skipped; the reason is printed.
set -euo pipefail
sooth=$1

source "$(dirname "$0")/../../support/script_helpers.sh"
require_tools Xvfb weston weston-screenshooter xdotool convert

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_STATE_HOME=$work/state XDG_CACHE_HOME=$work/cache XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

start_xvfb 1400x1000

socket_up() { test -S "$XDG_RUNTIME_DIR/$socket"; }
# Starts a Weston with these flags on a socket of its own; leaves its process in $weston. --debug
# lets weston-screenshooter take pictures; --idle-time=0 keeps the desktop from locking itself.
weston_count=0
start_weston() {
  weston_count=$((weston_count + 1))
  socket=wayland-sooth-test-$weston_count
  weston --socket="$socket" --idle-time=0 --debug "$@" >"$work/weston-$weston_count.log" 2>&1 &
  weston=$!
  pids+=($weston)
  await socket_up || fail "weston $*: no socket: $(tail -n 3 "$work/weston-$weston_count.log" | tr '\n' ' ')"
}

# One window run on the Weston of $socket; leaves the process in $run, standard error in $err.
start_sooth() {
  err=$work/stderr-$weston_count
  WAYLAND_DISPLAY=$socket "$sooth" --scene ball --lang en "$@" 2>"$err" &
  run=$!
}
told_size() { grep -q ' drawn at [0-9]*x[0-9]* pixels$' "$err"; }
# The --verbose line's "window WxH drawn at PWxPH pixels" as "W H PW PH".
size_told() { sed -n 's/^sooth: window \([0-9]*\)x\([0-9]*\) drawn at \([0-9]*\)x\([0-9]*\) pixels$/\1 \2 \3 \4/p' "$err" | tail -n 1; }

# A picture of Weston's output, as its screenshooter takes it.
screenshot() {
  rm -f "$work"/shots/wayland-screenshot-*.png
  mkdir -p "$work/shots"
  (cd "$work/shots" && WAYLAND_DISPLAY=$socket weston-screenshooter >/dev/null 2>&1) || return 1
  shot=$(ls "$work"/shots/wayland-screenshot-*.png 2>/dev/null | head -n 1)
  [ -n "$shot" ]
}
# The bounding box "WxH+X+Y" of the scene's dark blues (blue above red; Weston's wallpaper, panel
# and title bars are grey) below the panel.
blue_box() { convert "$1" -crop "+0+$((34 * scale))" +repage -separate -delete 1 -compose Minus_Dst -composite \
  -threshold 5% -format '%@' info: 2>/dev/null; }
# The share of dark pixels (no channel above a quarter) in GEOMETRY of the picture.
dark_share() { convert "$1" -crop "$2" +repage -separate -evaluate-sequence max -threshold 25% -negate \
  -format '%[fx:mean]' info:; }
# The window drew: a region of the scene as wide as its drawable, with a title bar above it as
# wide again: dark, but for the title and the buttons. Leaves the picture in $shot.
window_drew() {
  local pw=$1 box x y w bar
  screenshot || return 1
  box=$(blue_box "$shot") || return 1
  [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  w=${BASH_REMATCH[1]} x=${BASH_REMATCH[3]} y=$((BASH_REMATCH[4] + 34 * scale))
  [ $((w - pw)) -ge -2 ] && [ $((w - pw)) -le 2 ] || return 1
  bar=$(dark_share "$shot" "${w}x$((10 * scale))+${x}+$((y - 14 * scale))") || return 1
  awk -v s="$bar" 'BEGIN { exit !(s > 0.8) }'
}
# A full-screen window covers the panel: the scene's blues reach the picture's top rows.
window_drew_full_screen() {
  screenshot || return 1
  local top
  top=$(convert "$shot" -crop "x$((8 * scale))+0+0" +repage -separate -delete 1 -compose Minus_Dst -composite \
    -threshold 5% -format '%[fx:mean]' info: 2>/dev/null) || return 1
  awk -v s="$top" 'BEGIN { exit !(s > 0.3) }'
}
drawn_at_scale() {
  local w h pw ph
  read -r w h pw ph <<<"$(size_told)"
  [ -n "$ph" ] && [ "$pw" -eq $((w * scale)) ] && [ "$ph" -eq $((h * scale)) ]
}
ended() { ! kill -0 "$run" 2>/dev/null; }
# Escape is the phone's Back key: over the advertisement it closes the advertisement first. Pressed
# again until the window ends.
escape_ends_it() {
  for _ in $(seq 20); do
    xdotool key Escape
    for _ in $(seq 10); do
      if ended; then return 0; fi
      sleep 0.1
    done
  done
  return 1
}
status_of_run() {
  local status=0
  wait "$run" || status=$?
  echo "$status"
}
# The day's prediction and history as the store has them.
store_says() { "$sooth" today --json --lang en && "$sooth" history --json; }

for scale in 1 2; do
  rm -rf "$work/state"
  start_weston --backend=x11-backend.so --scale="$scale" --width=$((1000 / scale)) --height=$((900 / scale))
  start_sooth --verbose
  await told_size || fail "scale $scale: no --verbose line with the drawn size: $(cat "$err")"
  grep -qx 'sooth: video driver: wayland' "$err" || fail "scale $scale: the window did not choose Wayland: $(cat "$err")"
  # The surface learns its output's scale once it shows: the drawn size is told again then.
  await drawn_at_scale || fail "scale $scale: a window of $(size_told | awk '{print $1"x"$2}') drawn at $(size_told | awk '{print $3"x"$4}') pixels"
  read -r w h pw ph <<<"$(size_told)"
  await window_drew "$pw" || fail "scale $scale: no window with a whole title bar in the screenshot"
  # SOOTH_TEST_SHOTS=FOLDER keeps the pictures to look at.
  [ -z "${SOOTH_TEST_SHOTS:-}" ] || cp "$shot" "$SOOTH_TEST_SHOTS/wayland-scale-$scale.png"
  escape_ends_it || fail "scale $scale: Escape did not end the window"
  status=$(status_of_run)
  [ "$status" -eq 0 ] || fail "scale $scale: the window ended with status $status: $(cat "$err")"
  # Wayland gives no places: the size alone is kept.
  [ "$(cat "$work/state/sooth/window" 2>/dev/null)" = "$w $h" ] ||
    fail "scale $scale: kept state '$(cat "$work/state/sooth/window" 2>/dev/null)', the window was ${w}x${h}"
  echo "scale $scale: Wayland, a ${w}x${h} window drawn at ${pw}x${ph} pixels with its title bar, Escape quits, size kept"

  if [ "$scale" -eq 1 ]; then
    # Without --verbose nothing reaches standard error, from the program or its libraries.
    start_sooth
    await window_drew "$pw" || fail "without --verbose: no window drew"
    escape_ends_it || fail "without --verbose: Escape did not end the window"
    status=$(status_of_run)
    [ "$status" -eq 0 ] || fail "without --verbose: status $status"
    [ ! -s "$err" ] || fail "without --verbose, standard error: $(cat "$err")"
    echo "scale 1 without --verbose: nothing on standard error"
    # Full screen: its state is kept, still without a place.
    rm -rf "$work/state"
    start_sooth --fullscreen
    await window_drew_full_screen || fail "--fullscreen: no window drew"
    escape_ends_it || fail "--fullscreen: Escape did not end the window"
    status=$(status_of_run)
    [ "$status" -eq 0 ] || fail "--fullscreen: status $status"
    kept=$(cat "$work/state/sooth/window" 2>/dev/null)
    [[ $kept =~ ^[0-9]+\ [0-9]+\ fullscreen$ ]] || fail "--fullscreen: kept state '$kept' (a size and fullscreen, no place)"
    echo "scale 1 --fullscreen: kept '$kept'"
  fi
  kill "$weston"
  wait "$weston" 2>/dev/null || true
done

# A store with the day drawn, to find unchanged after each failure.
store_says >"$work/store-before" || fail "sooth today failed"

# Headless Weston: no input seat (and no X11 to fall back to).
start_weston --backend=headless-backend.so
(unset DISPLAY; start_sooth; wait "$run") && status=0 || status=$?
err=$work/stderr-$weston_count
[ "$status" -eq 1 ] || fail "no seat: status $status: $(cat "$err")"
[ "$(wc -l <"$err")" -eq 1 ] && grep -q 'no input seat' "$err" || fail "no seat, standard error: $(cat "$err")"
store_says | cmp -s - "$work/store-before" || fail "no seat: the store changed"
# A card needs no seat: it draws offscreen.
(unset DISPLAY; WAYLAND_DISPLAY=$socket "$sooth" today --lang en --card "$work/card.png" >/dev/null 2>"$work/card.err") ||
  fail "no seat: sooth today --card failed: $(cat "$work/card.err")"
[ -s "$work/card.png" ] && [ ! -s "$work/card.err" ] || fail "no seat: no card, or standard error: $(cat "$work/card.err")"
echo "no seat: $(cat "$err"); status 1; the store intact; a card still draws"
kill "$weston"
wait "$weston" 2>/dev/null || true

# A compositor killed while the window runs.
scale=1
start_weston --backend=x11-backend.so --width=1000 --height=900
start_sooth --verbose
await told_size || fail "killed compositor: the window did not open: $(cat "$err")"
read -r w h pw ph <<<"$(size_told)"
await window_drew "$pw" || fail "killed compositor: the window did not draw"
kill -KILL "$weston"
wait "$weston" 2>/dev/null || true
await ended || fail "killed compositor: the window runs on"
status=$(status_of_run)
grep -v -e '^sooth: frame ' -e '^sooth: video driver: ' -e '^sooth: window .* pixels$' -e '^sooth: drawing: ' "$err" >"$work/failure" || true
[ "$status" -eq 1 ] || fail "killed compositor: status $status: $(cat "$err")"
[ "$(wc -l <"$work/failure")" -eq 1 ] && grep -q 'went away' "$work/failure" ||
  fail "killed compositor, standard error: $(cat "$work/failure")"
store_says | cmp -s - "$work/store-before" || fail "killed compositor: the store changed"
echo "killed compositor: $(cat "$work/failure"); status 1; the store intact"
