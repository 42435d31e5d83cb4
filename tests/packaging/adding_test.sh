#!/usr/bin/env bash
# Adds a screen (candle) and a language (Dutch) to a copy of the source tree exactly as
# docs/ADDING.md says, builds the copy, and checks that the program, the tests that go over every
# screen and language, the install, the completions and the manual page take both up, and that
# nothing outside the new screen's folder and the language files changed.
#   adding_test.sh SOURCE_DIR WORK_DIR
# WORK_DIR keeps the copy's build between runs, so a second run rebuilds only what changed.
set -euo pipefail
src=$(cd "$1" && pwd)
mkdir -p "$2"
work=$(cd "$2" && pwd)
fixture=$src/tests/packaging/new_language
if ! git -C "$src" rev-parse --git-dir >/dev/null 2>&1; then
  echo "adding: $src is not a git checkout, so its files cannot be listed" >&2
  exit 77
fi

tree=$work/tree build=$work/build out=$work/out
rm -rf "$tree" "$out"
mkdir -p "$tree" "$out"
fail() { echo "adding: $*" >&2; exit 1; }
step() { echo "adding: $*"; }

# The files git keeps or would keep (build folders are ignored), as the working tree has them,
# times kept so that an unchanged file is not rebuilt.
git -C "$src" ls-files -z --cached --others --exclude-standard | tar -C "$src" --null --ignore-failed-read -T - -cf - 2>/dev/null | tar -C "$tree" -xf -
git -C "$tree" init -q
git -C "$tree" add -A
git -C "$tree" -c user.name=adding -c user.email=adding@localhost commit -qm "the tree as copied"

# The screen: every file the document shows under a "`app/candle/...`:" line, as it shows it.
awk -v root="$tree" '
  /^`app\/candle\/[^`]+`:$/ { path = substr($0, 2, length($0) - 3); next }
  path != "" && /^```/ && !inside { inside = 1; file = root "/" path; system("mkdir -p \"$(dirname \"" file "\")\""); printf "" > file; next }
  inside && /^```$/ { inside = 0; close(file); print path; path = ""; next }
  inside { print >> file }
' "$tree/docs/ADDING.md" >"$out/screen-files.txt"
[ -s "$out/screen-files.txt" ] || fail "docs/ADDING.md shows no file of app/candle"
step "the screen's files from docs/ADDING.md: $(tr '\n' ' ' <"$out/screen-files.txt")"

# The language, in the steps the document names: each screen's catalogue and language file, the
# packaging texts, and a line in each screen's launcher.txt.
for folder in "$tree"/app/*/; do
  screen=$(basename "$folder")
  [ -f "$folder/scene.json" ] || continue
  for file in data/texts_nl.txt data/languages/nl.toml; do
    [ -f "$fixture/app/$screen/$file" ] || fail "the Dutch files name no $screen/$file"
    cp -p "$fixture/app/$screen/$file" "$folder/$file"
  done
  name=$(awk -F '\t' -v s="$screen" '$1 == s { print $2 }' "$fixture/launcher_names.txt")
  [ -n "$name" ] || fail "the Dutch files name no launcher name for $screen"
  printf 'nl\t%s\n' "$name" >>"$folder/launcher.txt"
done
cp -p "$fixture/packaging/languages/nl.txt" "$tree/packaging/languages/nl.txt"

# Only what the document allows has changed.
git -C "$tree" status --porcelain --untracked-files=all >"$out/status.txt"
if grep -v -E '^.. (app/candle/|app/[a-z_]+/data/texts_nl\.txt$|app/[a-z_]+/data/languages/nl\.toml$|app/[a-z_]+/launcher\.txt$|packaging/languages/nl\.txt$)' "$out/status.txt"; then
  fail "the files above changed outside the new screen's folder and the language files"
fi
step "changed in the copy: $(wc -l <"$out/status.txt") files, all in app/candle/ or the language files"

# The build: the program, what the install takes, and the tests.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_DIR=$work/ccache CCACHE_BASEDIR=$tree CCACHE_NOHASHDIR=1
fi
cmake -S "$tree" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE= "${launcher[@]}" >"$out/configure.log" 2>&1 ||
  { cat "$out/configure.log"; fail "the copy does not configure"; }
nice -n 10 cmake --build "$build" -j 6 --target sooth sooth_translated sooth_compressed_docs sooth_tests \
  >"$out/build.log" 2>&1 || { tail -40 "$out/build.log"; fail "the copy does not build"; }
step "built the copy"
sooth=$build/bin/sooth

# The screen's code is held to the tree's format and lint, as any file of it.
for code in $(grep -E '\.(cpp|h)$' "$out/screen-files.txt"); do
  if command -v clang-format >/dev/null; then
    (cd "$tree" && clang-format --dry-run -Werror "$code") || fail "$code is not formatted as .clang-format says"
  fi
  if command -v clang-tidy >/dev/null && [[ $code == *.cpp ]]; then
    (cd "$tree" && clang-tidy -p "$build" --quiet "$code" 2>/dev/null) >"$out/tidy.txt" || true
    if grep -E ': (warning|error): ' "$out/tidy.txt"; then fail "clang-tidy warns about $code"; fi
  fi
done
step "the screen's code is formatted and lint-clean"

# The screen runs, and shows its day.
"$sooth" --headless --scene candle --frames 30 --today 2026-12-31 --prefs "$out/candle.sqlite3" --lang en \
  --screenshot 20:"$out/candle.png" 2>"$out/candle.err" || { cat "$out/candle.err"; fail "--scene candle fails"; }
[ -s "$out/candle.png" ] || fail "--scene candle wrote no screenshot"
sentence=$("$sooth" today --scene candle --today 2026-12-31 --prefs "$out/candle.sqlite3" --lang en | sed -n 2p)
grep -qxF "$sentence" "$tree/app/candle/data/texts_en.txt" || fail "candle's day is not from its catalogue: '$sentence'"
step "sooth --scene candle runs and shows: $sentence"

# The language speaks on every screen.
for folder in "$tree"/app/*/; do
  screen=$(basename "$folder")
  [ -f "$folder/scene.json" ] || continue
  "$sooth" today --scene "$screen" --lang nl --today 2026-12-31 --prefs "$out/nl-$screen.sqlite3" >"$out/nl-$screen.txt"
  head -1 "$out/nl-$screen.txt" | grep -q '^Vandaag 31\.12\.2026\.' || fail "$screen in Dutch: $(head -1 "$out/nl-$screen.txt")"
  grep -qxF "$(sed -n 2p "$out/nl-$screen.txt")" "$folder/data/texts_nl.txt" || fail "$screen's Dutch sentence is not from texts_nl.txt"
  step "sooth today --scene $screen --lang nl: $(sed -n 2p "$out/nl-$screen.txt")"
done

# The tests that go over every screen or every language, run on the copy.
suites='DayCheck|ThirdScreen|FirstReleaseSettings|Settings\.|BashCompletion|ZshAndFishCompletions|Launcher|TranslatedFiles|Manual|NewLanguage|CatalogueWording|LanguageFiles|Tables\.|DamagedCatalogue'
(cd "$build" && SDL_VIDEODRIVER=offscreen ctest -j 4 -R "$suites" --no-tests=error --output-on-failure >"$out/ctest.log" 2>&1) ||
  { grep -E 'Failed|Failure|Expected|Which is' "$out/ctest.log" | head -60; fail "the copy's tests fail"; }
grep -q '/candle' "$out/ctest.log" || fail "no test of the copy ran on candle"
step "the copy's tests over every screen and language: $(grep -E 'tests passed' "$out/ctest.log")," \
  "$(grep -c '/candle.*Passed' "$out/ctest.log") of them on candle"

# The package: everything installed under a DESTDIR.
dest=$out/dest
DESTDIR=$dest cmake --install "$build" --prefix /usr >"$out/install.log" 2>&1 || { cat "$out/install.log"; fail "install fails"; }
share=$dest/usr/share
for f in sooth/scenes/candle.json sooth/catalogues/candle/settings.toml sooth/catalogues/candle/languages/en.toml \
         sooth/catalogues/candle/languages/nl.toml sooth/catalogues/ball/languages/nl.toml \
         sooth/catalogues/ball/texts_nl.txt sooth/catalogues/story/languages/nl.toml sooth/catalogues/story/texts_nl.txt; do
  [ -f "$share/$f" ] || fail "the install lacks $f"
done
desktop=$share/applications/sooth.desktop
grep -qx 'Actions=Ball;Candle;Story;' "$desktop" || fail "the launcher's actions: $(grep '^Actions=' "$desktop")"
grep -qx 'Exec=sooth --scene candle' "$desktop" || fail "the launcher does not open candle"
grep -qx 'Name\[nl\]=Kaars' "$desktop" || fail "the launcher does not name candle in Dutch"
grep -q 'xml:lang="nl"' "$share/metainfo/sooth.metainfo.xml" || fail "the metainfo has no Dutch"
step "installed: candle's scene and data, the Dutch files, the launcher's Candle action, Name[nl]"

# The completions, as installed, offer both.
bash_completion=/usr/share/bash-completion/bash_completion
if [ -f "$bash_completion" ]; then
  offers() {
    PATH=$dest/usr/bin:$PATH bash -c 'source "$1"; source "$2"; COMP_WORDS=(sooth "$3" ""); COMP_CWORD=2
      _sooth sooth "" "$3"; printf "%s\n" "${COMPREPLY[@]}"' _ "$bash_completion" \
      "$share/bash-completion/completions/sooth" "$1"
  }
  offers --scene | grep -qx candle || fail "bash does not offer --scene candle: $(offers --scene | tr '\n' ' ')"
  offers --lang | grep -qx nl || fail "bash does not offer --lang nl"
  step "bash offers --scene $(offers --scene | tr '\n' ' ')and --lang nl"
fi
grep -q ' nl ' "$share/zsh/vendor-completions/_sooth" || fail "zsh's completion lacks nl"
grep -q ' nl ' "$share/fish/vendor_completions.d/sooth.fish" || fail "fish's completion lacks nl"

# The manual page names the screen wherever it lists them.
LC_ALL=C MANWIDTH=200 man -l "$dest/usr/share/man/man1/sooth.1.gz" 2>/dev/null >"$out/man.txt"
grep -q -- '--scene ball|candle|story|FILE.json' "$out/man.txt" || fail "the manual page does not list candle"
step "the manual page: $(grep -m1 -o -- '--scene ball|candle|story|FILE.json' "$out/man.txt")"
step "done"
