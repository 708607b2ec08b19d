#!/usr/bin/env bash
# The Debian package as Debian's own tools judge it (lintian, appstreamcli,
# desktop-file-validate), its manual pages as man shows them, --help and --version without a
# display, and the window's icon as the desktop gets it.
source "$(dirname "$0")/lib.sh"
build="$2"
cli="$build/bin/quenlith-cli"

# --help and --version need no display.
(unset DISPLAY; "$program" --version) >"$work/version.txt" 2>&1 || fail "quenlith --version: $(cat "$work/version.txt")"
grep -qE '^quenlith [0-9]+\.[0-9]+\.[0-9]+$' <(head -n1 "$work/version.txt") || fail "quenlith --version: $(head -n1 "$work/version.txt")"
(unset DISPLAY; "$program" --help) >"$work/help.txt" 2>&1 || fail "quenlith --help: $(cat "$work/help.txt")"
grep -q '^Usage: quenlith' "$work/help.txt" || fail "quenlith --help shows no usage"

# The package.
(cd "$build" && cpack -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/pkg/quenlith_*.deb) || fail "no package made"
lintian --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || true  # judged by its tags below
if grep -E '^(E|W): ' "$work/lintian.txt"; then fail "lintian reports errors or warnings"; fi

root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb could not unpack the package"
share="$root/usr/share"
appstreamcli validate --no-net "$share"/metainfo/*.metainfo.xml >"$work/appstream.txt" 2>&1 ||
  { cat "$work/appstream.txt"; fail "appstreamcli refuses the metadata"; }
desktop-file-validate "$share/applications/quenlith.desktop" || fail "the desktop entry is not valid"
[ -f "$share/doc/quenlith/copyright" ] && [ -f "$share/doc/quenlith/changelog.gz" ] ||
  fail "no copyright file or changelog"
[ -f "$share/bash-completion/completions/quenlith-cli" ] || fail "no bash completion"

# The manual pages render, and carry each program's help.
for page in quenlith quenlith-cli; do
  file="$share/man/man1/$page.1.gz"
  [ -f "$file" ] || fail "no manual page for $page"
  MANWIDTH=80 man -l "$file" >"$work/$page.man" 2>"$work/$page.manerr" || fail "man -l $page: $(cat "$work/$page.manerr")"
  grep -q "^NAME" "$work/$page.man" || fail "the $page page has no NAME"
  grep -q -- "--version" "$work/$page.man" || fail "the $page page lacks the options"
  [ -s "$work/$page.manerr" ] && fail "man warns about $page: $(cat "$work/$page.manerr")"
done
grep -q "wordlist" "$work/quenlith-cli.man" || fail "the quenlith-cli page lists no commands"

# The window carries the program's icon (the one installed for the desktop, 256 pixels).
start_program
window=$(wait_window '^Quenlith - Untitled$') || fail "no main window"
# The first two numbers of the property are the first image's width and height.
icon=$(xprop -id "$window" -f _NET_WM_ICON 32c ' = $0, $1' _NET_WM_ICON 2>&1)
[[ "$icon" == *"= 256, 256" ]] || fail "the window has no icon of its own: $icon"
echo "1 passed, 0 failed"
