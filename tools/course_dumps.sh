#!/usr/bin/env bash
# Dumps and screenshots of both screens over their whole course, in a few languages and sizes,
# so that two builds can be compared: tools/course_dumps.sh SOOTH OUT, then
# tools/course_dumps.sh --compare OLD NEW.
set -euo pipefail

if [ "${1:-}" = "--compare" ]; then
  old=$2 new=$3 differ=0
  for f in "$old"/*; do
    name=$(basename "$f")
    if [ ! -e "$new/$name" ]; then echo "missing: $name"; differ=1; continue; fi
    case "$name" in
      *.png)
        px=$(compare -metric AE "$f" "$new/$name" null: 2>&1 || true)
        [ "$px" = "0" ] || { echo "differs: $name ($px pixels)"; differ=1; } ;;
      *) cmp -s "$f" "$new/$name" || { echo "differs: $name"; differ=1; } ;;
    esac
  done
  n=$(ls "$old" | wc -l)
  [ $differ -eq 0 ] && echo "course_dumps: all $n files the same"
  exit $differ
fi

sooth=$1
out=$2
mkdir -p "$out"
# The dumps name pictures by their path in the data folder beside the program: written as
# DATA/..., so that builds in different folders compare.
data=$(realpath -m "$(dirname "$sooth")/../share/sooth")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

run() {  # name scene lang size frames input seed dump-frames... -- shot-frames...
  local name=$1 scene=$2 lang=$3 size=$4 frames=$5 input=$6 seed=$7
  shift 7
  local args=() at
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do args+=(--dump "$1:$out/$name-$1.json"); shift; done
  [ $# -gt 0 ] && shift
  for at in "$@"; do args+=(--screenshot "$at:$out/$name-$at.png"); done
  rm -f "$tmp/prefs.sqlite3"
  "$sooth" --headless --scene "$scene" --lang "$lang" --today 2026-12-31 --seed "$seed" \
    --prefs "$tmp/prefs.sqlite3" --size "$size" --frames "$frames" --input "$input" \
    "${args[@]}" 2>"$out/$name-events.txt"
  sed -i "s|$data/|DATA/|g" "$out/$name"-*.json
  echo "course_dumps: $name"
}

ball_frames=(0 60 150 250 330 450 600 640 700 900 1999)
story_frames=(0 60 200 450 480 600 800 900 950 1100 1300 1999)
for lang in en ru hi zh; do
  run "ball-$lang" ball "$lang" 540x960 2000 tap@600 7 "${ball_frames[@]}" -- 150 450 640 900
done
for lang in en ar ja ru; do
  run "story-$lang" story "$lang" 540x960 2000 "tap@450,tap@900:Sphere" 7 "${story_frames[@]}" -- 200 600 950 1300
done
run ball-wide ball en 1280x720 1000 "tap@600,key@800:ctrl+c" 3 700 999 -- 700 999
run story-wide story de 1000x1000 1500 "tap@450,key@700:tab,key@710:enter" 5 700 1499 -- 1499
