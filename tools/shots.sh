#!/usr/bin/env bash
# Screenshots of every screen in every language of its interface tables, at the full reveal,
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

# Every screen of app/ with a scene, as its own shots.txt says: "FRAMES INPUT AT".
for folder in "$(dirname "$0")"/../app/*/; do
  screen=$(basename "$folder")
  [ -f "$folder/scene.json" ] && [ -f "$folder/shots.txt" ] || continue
  read -r frames input at < <(grep -v '^#' "$folder/shots.txt")
  mapfile -t langs < <(langs_of "$screen")
  for lang in "${langs[@]}"; do shoot "$screen" "$lang" "$frames" "$input" "$at" "$out/$screen-$lang.png"; done
done

sheet=()
for seed in "${colour_seeds[@]}"; do
  shoot story en 1100 "tap@20,tap@440:Sphere" 1080 "$tmp/colour-$seed.png" "$seed" >/dev/null
  sheet+=("$tmp/colour-$seed.png")
done
# One row, each reveal at half size.
convert "${sheet[@]}" -resize 50% +append "$out/story-colours.png"
echo "shots: $out/story-colours.png"
