# Shared by the shell tests: sourced after "set -euo pipefail".
# require_tools TOOL...: exits 77 (ctest's "skipped") naming the tools that are not installed.
# $work: a folder removed at exit; $pids: processes started in the background, ended at exit.
# fail MESSAGE: one line on standard error, status 1. await COMMAND...: polls up to 30 seconds.

require_tools() {
  local missing=()
  for tool in "$@"; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIP: ${missing[*]} not installed (./dev setup test installs them)"
    exit 77
  fi
}

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Polls a condition (a command or shell function) every tenth of a second: for a server, a
# window manager or a window to come up, never to measure anything.
await() {
  for _ in $(seq 300); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# start_xvfb WxH: an X server of that screen on a display number it picks itself (so parallel
# tests never meet), ended at exit; exports its DISPLAY.
start_xvfb() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  exec 3>&-
  await test -s "$work/display" || fail "$1: Xvfb did not start"
  export DISPLAY=:$(cat "$work/display")
}

# start_openbox: the window manager on $DISPLAY, ended at exit. On a loaded machine the first
# connection to a server that has only just said it is ready can fail; openbox then ends at once,
# so it is started again (three tries) rather than waited for.
start_openbox() {
  local try
  for try in 1 2 3; do
    openbox >"$work/openbox.log" 2>&1 &
    openbox_pid=$!
    pids+=("$openbox_pid")
    await wm_settled && kill -0 "$openbox_pid" 2>/dev/null && return 0
  done
  fail "openbox did not start: $(tail -n 3 "$work/openbox.log" "$work/xvfb.log" | tr '\n' ' ')"
}
# Openbox has taken the screen, or has ended.
wm_settled() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || ! kill -0 "$openbox_pid" 2>/dev/null
}
