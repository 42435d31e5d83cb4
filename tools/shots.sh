#!/usr/bin/env bash
# Screenshots of both screens in every language of their interface tables, at the full reveal,
# and a contact sheet of the Story reveal on each of its seven sphere colours.
set -euo pipefail
sooth=$1
out=$2
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The languages a screen's language files name, and "en" for the default row.
langs_of() {
  echo en
  sed -n 's/^codes = \[\(.*\)\]$/\1/p' "$(dirname "$0")/../app/$1/data/languages/"*.toml | tr -d '",' | tr ' ' '\n'
}
mapfile -t ball_langs < <(langs_of ball)
mapfile -t story_langs < <(langs_of story)

# The seeds whose draw gives each sphere colour, in the order of the Story screen's table:
# violet, indigo, blue, green, yellow, orange, red.
colour_seeds=(1 11 16 3 5 4 2)

shoot() {  # scene lang frames input shot-frame file [seed]
  local scene=$1 lang=$2 frames=$3 input=$4 at=$5 file=$6 seed=${7:-7}
  "$sooth" --headless --scene "$scene" --lang "$lang" --today 2026-12-31 --seed "$seed" \
    --prefs "$tmp/$scene-$lang-$seed.sqlite3" --ad-ready-at never --size 540x960 \
    --frames "$frames" --input "$input" --screenshot "$at:$file" 2>/dev/null
  echo "shots: $file"
}

for lang in "${ball_langs[@]}"; do shoot ball "$lang" 700 "tap@420" 640 "$out/ball-$lang.png"; done
for lang in "${story_langs[@]}"; do
  shoot story "$lang" 1100 "tap@20,tap@440:Sphere" 1080 "$out/story-$lang.png"
done

sheet=()
for seed in "${colour_seeds[@]}"; do
  shoot story en 1100 "tap@20,tap@440:Sphere" 1080 "$tmp/colour-$seed.png" "$seed" >/dev/null
  sheet+=("$tmp/colour-$seed.png")
done
# One row, each reveal at half size.
convert "${sheet[@]}" -resize 50% +append "$out/story-colours.png"
echo "shots: $out/story-colours.png"
