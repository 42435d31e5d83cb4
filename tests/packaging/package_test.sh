#!/usr/bin/env bash
# The Debian package of this build tree: its contents and dependencies, lintian, the installed
# files' validators, and, where this machine allows it, an install, a run and a clean removal.
# usage: package_test.sh BUILD_DIR SOURCE_DIR CPACK
# Exit status 77 tells ctest the test was skipped; the reason is printed.
set -euo pipefail
build=$1 source=$2 cpack=$3

source "$(dirname "$0")/../support/script_helpers.sh"
require_tools dpkg-deb dpkg-shlibdeps lintian appstreamcli desktop-file-validate man gzip

installed_here=false
cleanup() {
  if $installed_here; then dpkg --purge sooth >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
arch=$(dpkg --print-architecture)
[ -n "$version" ] || fail "no package version in $build/CPackConfig.cmake"

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$work/sooth_${version}_${arch}.deb
[ -f "$deb" ] || fail "cpack wrote no $(basename "$deb")"
echo "built $(basename "$deb") ($(stat -c %s "$deb") bytes)"

# Control fields: the fonts found at run time by name and the title bar's plugin on Wayland, the
# rest computed from the linked libraries.
dpkg-deb -I "$deb" >"$work/info"
field() { sed -n "s/^ $1: //p" "$work/info"; }
[ "$(field Package)" = sooth ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
depends=$(field Depends)
for dep in fonts-noto-core fonts-noto-cjk libdecor-0-plugin-1-cairo libwayland-client0 libsdl2-mixer-2.0-0 libc6 libsdl2-2.0-0 libsqlite3-0 libpango-1.0-0 libepoxy0; do
  [[ ", $depends," == *", $dep"[\ ,]* ]] || fail "Depends lacks $dep: $depends"
done

# Contents: everything under /usr, the program with its data and every desktop file.
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
if grep -v '^\./usr/' "$work/contents"; then fail "files outside /usr"; fi
for f in bin/sooth share/sooth/scenes/ball.json share/sooth/scenes/story.json share/sooth/config/sooth.toml \
         share/sooth/shaders/glass.frag share/sooth/shaders/glass.vert share/sooth/shaders/starfield.frag \
         share/sooth/catalogues/ball/texts_en.txt share/applications/sooth.desktop \
         share/metainfo/sooth.metainfo.xml share/man/man1/sooth.1.gz share/doc/sooth/copyright \
         share/doc/sooth/changelog.gz share/bash-completion/completions/sooth \
         share/zsh/vendor-completions/_sooth share/fish/vendor_completions.d/sooth.fish \
         share/icons/hicolor/256x256/apps/sooth.png share/systemd/user/sooth-notify.timer \
         share/systemd/user/sooth-notify.service share/sooth/autostart/sooth-notify.desktop; do
  grep -qx "\./usr/$f" "$work/contents" || fail "the package lacks /usr/$f"
done

# lintian: no errors; warnings are shown (and overridden in the package where they cannot apply).
lintian --fail-on error "$deb" >"$work/lintian" 2>&1 || { cat "$work/lintian"; fail "lintian reports errors"; }
grep -v 'running with root privileges' "$work/lintian" | sed 's/^/lintian: /' || true

# One version everywhere: the package, the changelog's top entry, the newest release of the
# metainfo, and the tag its screenshots are read from (pictures that exist in the tree).
root=$work/root
dpkg-deb -x "$deb" "$root"
changelog_version=$(zcat "$root/usr/share/doc/sooth/changelog.gz" | sed -n '1s/^sooth (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$version" ] || fail "changelog's top entry is $changelog_version, the package $version"
metainfo=$root/usr/share/metainfo/sooth.metainfo.xml
release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
[ "$release" = "$version" ] || fail "metainfo's newest release is $release, the package $version"
grep -o '<image[^>]*>[^<]*</image>' "$metainfo" | sed 's/<[^>]*>//g' >"$work/shots"
[ -s "$work/shots" ] || fail "metainfo has no screenshots"
while read -r url; do
  [[ $url == */v$version/* ]] || fail "screenshot $url is not at the tag v$version"
  [ -f "$source/${url#*/v$version/}" ] || fail "screenshot $url: no ${url#*/v$version/} in the tree"
done <"$work/shots"

# The installed files, as a desktop reads them.
check_files() {
  local prefix=$1
  appstreamcli validate --no-net --strict "$prefix/share/metainfo/sooth.metainfo.xml" >"$work/as" 2>&1 || {
    cat "$work/as"; fail "appstreamcli rejects $prefix/share/metainfo/sooth.metainfo.xml"; }
  desktop-file-validate "$prefix/share/applications/sooth.desktop" || fail "desktop-file-validate rejects the launcher"
  desktop-file-validate "$prefix/share/sooth/autostart/sooth-notify.desktop" || fail "desktop-file-validate rejects the autostart entry"
  grep -q '^ExecStart="\?/usr/bin/sooth"\? notify' "$prefix/share/systemd/user/sooth-notify.service" ||
    fail "the notification service does not start /usr/bin/sooth notify"
  local warnings
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/sooth.1.gz" 2>&1 >"$work/man.txt") ||
    fail "man -l failed"
  [ -z "$warnings" ] || fail "man -l warns: $warnings"
  grep -q 'sooth today' "$work/man.txt" || fail "the manual page does not render"
}
check_today() {
  local bin=$1 out
  out=$(cd / && "$bin" today --prefs "$work/prefs-$RANDOM.sqlite3" --lang en --today 2026-12-31) ||
    fail "$bin today failed"
  [ "$(printf '%s\n' "$out" | head -1)" = "Today 31.12.2026. On this day the stars say:" ] || fail "$bin today printed: $out"
  [ "$(printf '%s\n' "$out" | wc -l)" -eq 3 ] || fail "$bin today printed: $out"
}
# Paths written at install time (units, autostart entry) name /usr, never the staging folder.
if grep -rlF -e _CPack_Packages -e "$build" "$root"; then fail "files above name the build or staging folder"; fi
check_files "$root/usr"
check_today "$root/usr/bin/sooth"
echo "extracted package: contents, lintian, metadata, launcher, manual page and sooth today pass"

# Installing changes the machine: only as root, with a dpkg database that accepts it, outside a
# chroot, and never over a sooth package someone installed. Package tests of other build trees
# on this machine take turns (the lock), so that one never removes the package another checks.
reason=""
if [ "$(id -u)" -ne 0 ]; then reason="not root"
elif ! command -v dpkg >/dev/null || [ ! -w /var/lib/dpkg ]; then reason="no writable dpkg database"
elif command -v ischroot >/dev/null && ischroot; then reason="inside a chroot"
else
  exec 9>"${TMPDIR:-/tmp}/sooth-package-test.lock"
  if ! flock -w 90 9; then reason="another package test held the install for 90 s"
  elif dpkg-query -W -f='${Status}' sooth 2>/dev/null | grep -q "ok installed"; then reason="a sooth package is installed already"
  fi
fi
if [ -n "$reason" ]; then
  echo "install step skipped: $reason (the extracted package was checked instead)"
  exit 0
fi

installed_here=true
if ! dpkg -i "$deb" >"$work/dpkg.log" 2>&1; then
  # apt or dpkg at work elsewhere on the machine: nothing was installed, so nothing is removed.
  if grep -q 'was locked by another process' "$work/dpkg.log"; then
    installed_here=false
    echo "install step skipped: $(grep -m1 "was locked" "$work/dpkg.log") (the extracted package was checked instead)"
    exit 0
  fi
  cat "$work/dpkg.log"
  fail "dpkg -i failed"
fi
check_today /usr/bin/sooth
# Slim images tell dpkg to leave out manual pages and documents; what is not installed is not checked.
excluded=$(grep -rhs '^path-exclude' /etc/dpkg/dpkg.cfg /etc/dpkg/dpkg.cfg.d/ || true)
if [ -z "$excluded" ]; then
  check_files /usr
  man -w sooth >/dev/null 2>&1 || fail "man -w sooth finds no page"
else
  echo "installed files not validated: dpkg leaves out $(echo "$excluded" | tr '\n' ' ')"
fi

dpkg --purge sooth >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg --purge failed"; }
installed_here=false
if dpkg-query -W -f='${Status}' sooth 2>/dev/null | grep -q "ok installed"; then fail "sooth is still installed"; fi
while read -r entry; do
  path=${entry#.}
  [[ $path == */ ]] && continue
  [ ! -e "$path" ] || fail "$path is left after removal"
done <"$work/contents"
[ ! -e /usr/share/sooth ] || fail "/usr/share/sooth is left after removal"
echo "installed, ran /usr/bin/sooth today, validated the installed files and removed the package cleanly"
