#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks what a
# desktop gets: the programs, the icon, the menu entry, the circuit file type
# found by name and by content; then builds the Debian package and checks
# its files and dependencies.
set -euo pipefail
build="$(cd "$1" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$tmp/usr"
cmake --install "$build" --prefix "$prefix" >/dev/null 2>&1 || cmake --install "$build" --prefix "$prefix"
share="$prefix/share"

expected=(
  bin/gravelune bin/gravelune-cli bin/gravelune-sheet
  share/applications/gravelune.desktop
  share/mime/packages/gravelune.xml
  share/icons/hicolor/scalable/apps/gravelune.svg
)
sizes=(16 24 32 48 64 128 256)
for s in "${sizes[@]}"; do expected+=("share/icons/hicolor/${s}x${s}/apps/gravelune.png"); done
for f in "${expected[@]}"; do [ -f "$prefix/$f" ] || fail "not installed: $f"; done
[ -x "$prefix/bin/gravelune" ] && [ -x "$prefix/bin/gravelune-cli" ] || fail "programs not executable"

# The installed command-line tool finds the installed lab-sheet maker beside it.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
QT_QPA_PLATFORM=offscreen "$prefix/bin/gravelune-cli" sheet "$here/../data/full_adder.gvl" "$tmp/fiche.pdf" ||
  fail "the installed gravelune-cli made no lab sheet"
[ "$(head -c 5 "$tmp/fiche.pdf")" = "%PDF-" ] || fail "the installed lab sheet is not a PDF"

# Each PNG is as large as the folder it sits in says (width and height from its header).
for s in "${sizes[@]}"; do
  png="$share/icons/hicolor/${s}x${s}/apps/gravelune.png"
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$s" ] && [ "$h" = "$s" ] || fail "icon ${s}x${s} is ${w}x${h}"
done

entry="$share/applications/gravelune.desktop"
desktop-file-validate "$entry" || fail "desktop entry invalid"
grep -qx 'Categories=Education;Science;Electronics;' "$entry" || fail "categories"
grep -qx 'MimeType=application/x-gravelune-circuit;' "$entry" || fail "MimeType"
grep -qx 'Exec=gravelune %F' "$entry" || fail "Exec"

# The install refreshed the file-type database under the prefix: a circuit is
# known by its name, and by its first bytes when it has another name (both
# starts a circuit file can have: without a title, with one).
byte() { printf "$(printf '\\x%02x' "$1")"; }
record() { # tag 2 and a small number, or tag 8 and a text: one 128-byte record
  byte "$1"; byte 0
  if [ "$1" = 8 ]; then byte "${#2}"; byte 0; printf '%s' "$2"; head -c $((124 - ${#2})) /dev/zero
  else byte "$2"; byte 0; head -c 124 /dev/zero; fi
}
{ record 2 0; record 2 2; record 2 0; record 8 A; record 8 B; } > "$tmp/untitled"
{ record 2 1; record 8 Essai; record 8 Arial; } > "$tmp/titled"
cp "$tmp/untitled" "$tmp/adder.gvl"
query() {
  env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
    XDG_DATA_HOME="$share" XDG_DATA_DIRS="$share" xdg-mime query "$@"
}
for f in adder.gvl untitled titled; do
  got="$(query filetype "$tmp/$f")"
  [ "$got" = application/x-gravelune-circuit ] || fail "$f is $got"
done
[ "$(query default application/x-gravelune-circuit)" = gravelune.desktop ] || fail "no program opens circuits"
printf 'hello\n' > "$tmp/note"
[ "$(query filetype "$tmp/note")" != application/x-gravelune-circuit ] || fail "any file is a circuit"

# The Debian package: its files under /usr and its dependencies.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/deb" >/dev/null
deb="$(ls "$tmp"/deb/gravelune_*.deb)"
listing="$(dpkg-deb -c "$deb")"
for f in "${expected[@]}"; do
  grep -q " \./usr/$f\$" <<<"$listing" || fail "not in the package: $f"
done
depends="$(dpkg-deb -f "$deb" Depends)"
for d in libqt6widgets6 libqt6svg6 qt6-qpa-plugins fonts-dejavu-core; do
  grep -q "$d" <<<"$depends" || fail "package does not depend on $d: $depends"
done
grep -q "/_CPack_Packages/\|mime.cache" <<<"$listing" && fail "package holds a cache or a staging path"
echo "install and package: ok"
