#!/usr/bin/env bash
# Screenshots of both screens in every language of their interface tables, at the full reveal.
set -euo pipefail
sooth=$1
out=$2
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

ball_langs=(en be bn de es fr hi in it ja ko pl pt ru th tr uk vi zh)
story_langs=(en ru be uk de fr es it pt pl tr in vi th zh ja ko hi bn ar)

shoot() {  # scene lang frames input shot-frame
  local scene=$1 lang=$2 frames=$3 input=$4 at=$5
  "$sooth" --headless --scene "$scene" --lang "$lang" --today 2026-12-31 --seed 7 \
    --prefs "$tmp/$scene-$lang.sqlite3" --ad-ready-at never --size 540x960 \
    --frames "$frames" --input "$input" --screenshot "$at:$out/$scene-$lang.png" 2>/dev/null
  echo "shots: $out/$scene-$lang.png"
}

for lang in "${ball_langs[@]}"; do shoot ball "$lang" 700 "tap@420" 640; done
for lang in "${story_langs[@]}"; do shoot story "$lang" 1100 "tap@20,tap@440:Sphere" 1080; done
