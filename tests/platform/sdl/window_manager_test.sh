#!/usr/bin/env bash
# The window under a real window manager (Openbox on Xvfb), on a laptop's 1366x768 and on
# 1280x1024: the whole frame, title bar included, lies on the screen and is centred the first
# time (also when it opened full screen and F11 leaves it); the next start opens exactly where the
# last one closed, or where it was moved before a kill, full screen or maximised if it closed so;
# it has its own icon; nothing reaches standard error.
# usage: window_manager_test.sh SOOTH_BIN
# Exit status 77 tells ctest the test was skipped; the reason is printed.
set -euo pipefail
sooth=$1

source "$(dirname "$0")/../../support/script_helpers.sh"
require_tools Xvfb openbox xdotool xprop xwininfo

# The frame's rectangle "X Y W H" of the window $window: its inside plus the frame's extents.
frame_of() {
  local ext inside x y w h
  ext=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  [ -n "$ext" ] || return 1
  IFS=, read -r left right top bottom <<<"$ext"
  inside=$(xwininfo -id "$window")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$inside")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$inside")
  w=$(sed -n 's/^ *Width: *//p' <<<"$inside")
  h=$(sed -n 's/^ *Height: *//p' <<<"$inside")
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom)) $w $h"
}
centred_on_screen() {
  read -r fx fy fw fh w h <<<"$(frame_of)" || return 1
  [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le "$sw" ] && [ $((fy + fh)) -le "$sh" ] &&
    [ $(((sw - fw) / 2 - fx)) -ge -1 ] && [ $(((sw - fw) / 2 - fx)) -le 1 ] &&
    [ $(((sh - fh) / 2 - fy)) -ge -1 ] && [ $(((sh - fh) / 2 - fy)) -le 1 ]
}
where_it_was() { [ "$(frame_of)" = "$first" ]; }
# The state file holds the window's inside as it is now, moved to the screen's corner.
kept_where_it_is() {
  local inside x y w h
  inside=$(xwininfo -id "$window")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$inside")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$inside")
  w=$(sed -n 's/^ *Width: *//p' <<<"$inside")
  h=$(sed -n 's/^ *Height: *//p' <<<"$inside")
  [ "$x" -lt 100 ] && [ "$(cat "$work/state/sooth/window" 2>/dev/null)" = "$x $y $w $h" ]
}
fills_the_screen() {
  local inside
  inside=$(xwininfo -id "$window")
  grep -q "Width: $sw\$" <<<"$inside" && grep -q "Height: $sh\$" <<<"$inside"
}
is_sized() {
  local inside
  inside=$(xwininfo -id "$window")
  grep -q "Width: $1\$" <<<"$inside" && grep -q "Height: $2\$" <<<"$inside"
}
is_maximised() { xprop -id "$window" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }
window_shows() { window=$(xdotool search --name '^Sooth$' 2>/dev/null | head -n 1) && [ -n "$window" ]; }
# Read whole before matching: with pipefail, a reader that stops early would fail xprop on SIGPIPE.
has_own_icon() {
  local icon
  icon=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null) && [[ $icon == *"Icon (64 x 64)"* ]]
}

# One start of the window with these flags; leaves $window set and the process in $run.
start() {
  # The other drawing tests run with SDL_VIDEODRIVER=offscreen: this one needs the X server.
  env -u SDL_VIDEODRIVER XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/data" "$sooth" --scene ball --lang en "$@" 2>>"$work/stderr" &
  run=$!
  await window_shows || fail "$screen: no window appeared"
}
# Closes it as the desktop does on logout (SIGTERM reaches the window as a quit; SIGHUP, a closed
# terminal, the same) and checks the exit.
stop() {
  kill -"${1:-TERM}" "$run"
  local status=0
  wait "$run" || status=$?
  [ "$status" -eq 0 ] || fail "$screen: the window ended with status $status"
}

for screen in 1366x768 1280x1024; do
  sw=${screen%x*} sh=${screen#*x}
  rm -rf "$work/state" "$work/data"
  : >"$work/stderr"
  start_xvfb "$screen"
  start_openbox

  start
  await centred_on_screen || fail "$screen: the frame $(frame_of) is not whole and centred on the screen"
  read -r _ _ _ _ w h <<<"$(frame_of)"
  # Portrait 9:16 at about 85 % of the height.
  [ $((w * 16 - h * 9)) -le 16 ] && [ $((h * 9 - w * 16)) -le 16 ] || fail "$screen: inside ${w}x${h} is not 9:16"
  [ $((h * 100)) -le $((sh * 86)) ] && [ $((h * 100)) -ge $((sh * 84)) ] || fail "$screen: inside height $h of $sh"
  first=$(frame_of) centred=$(frame_of)
  # Its own icon for the title bar, task bar and switcher (Openbox's stand-in is 48x48).
  await has_own_icon ||
    fail "$screen: the window has no icon of its own: $(xprop -id "$window" _NET_WM_ICON | sed -n 1p)"
  stop
  [ -s "$work/state/sooth/window" ] || fail "$screen: the window's place was not kept"

  start
  await where_it_was || fail "$screen: the second window is at $(frame_of), the first was at $first"
  stop HUP

  # Moved, then killed as the Story screen ends: the place was kept once the move settled.
  start
  await where_it_was || fail "$screen: the third window is at $(frame_of), the first was at $first"
  xdotool windowmove "$window" 40 30
  await kept_where_it_is || fail "$screen: the moved window's place $(frame_of) was not kept"
  moved=$(frame_of)
  kill -KILL "$run"
  wait "$run" 2>/dev/null || true
  first=$moved
  start
  await where_it_was || fail "$screen: after a kill the window is at $(frame_of), it was moved to $moved"
  stop

  # Opened full screen on a fresh start, then F11: the window is whole and centred as a first one.
  rm -rf "$work/state"
  start --fullscreen
  await fills_the_screen || fail "$screen: --fullscreen shows $(xwininfo -id "$window" | grep -E 'Width|Height' | tr -s ' \n' ' ')"
  xdotool windowactivate --sync "$window" key F11
  await centred_on_screen || fail "$screen: after F11 the frame $(frame_of) is not whole and centred on the screen"
  stop

  # Closed full screen: the next start is full screen again, and F11 brings back the plain
  # window's size.
  read -r _ _ pw ph _ <"$work/state/sooth/window"
  start
  xdotool windowactivate --sync "$window" key F11
  await fills_the_screen || fail "$screen: F11 did not fill the screen"
  stop
  grep -q ' fullscreen$' "$work/state/sooth/window" || fail "$screen: full screen not kept: $(cat "$work/state/sooth/window")"
  start
  await fills_the_screen || fail "$screen: closed full screen, it reopened as $(frame_of)"
  xdotool windowactivate --sync "$window" key F11
  await is_sized "$pw" "$ph" || fail "$screen: F11 after a full-screen start shows $(frame_of), the plain window was ${pw}x${ph}"
  stop

  # Closed maximised (as the state says): opens maximised, and is kept so.
  read -r px py pw ph _ <"$work/state/sooth/window"
  echo "$px $py $pw $ph maximised" >"$work/state/sooth/window"
  start
  await is_maximised || fail "$screen: a window kept maximised opened as $(frame_of)"
  # Ctrl+Q waits for the window's first frames, where a signal could come before the program
  # takes signals as a quit.
  xdotool windowactivate --sync "$window" key ctrl+q
  wait "$run" || fail "$screen: the maximised window ended with status $?"
  [ "$(cat "$work/state/sooth/window")" = "$px $py $pw $ph maximised" ] ||
    fail "$screen: a maximised window kept $(cat "$work/state/sooth/window")"
  [ ! -s "$work/stderr" ] || fail "$screen: standard error: $(cat "$work/stderr")"
  echo "$screen: first frame and inside $centred, the same at the next start; kept after a move and a kill; centred after --fullscreen and F11; full screen and maximised kept; nothing on standard error"

  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait "${pids[@]}" 2>/dev/null || true
  pids=()
done
