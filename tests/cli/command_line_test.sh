#!/usr/bin/env bash
# What a shell user relies on: --version, `--` and `-` for standard input, and the bash
# completion offering the commands, options and files that quenlith-cli really takes.
#   command_line_test.sh QUENLITH_CLI SOURCE_DIR
set -uo pipefail
cli=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passes=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { passes=$((passes + 1)); }
check() { if eval "$2"; then pass; else fail "$1"; fi; }

cd "$work"
cp -r "$src/data/kt" kt
cp "$src/data/samples/kim-screen.qen" kim.qen
cp kim.qen ./-kim.qen

# --version: name, version, licence; exit 0.
version=$("$cli" --version) || fail "--version exits with $?"
check "--version names the program and its version" '[[ "${version%%$'"'"'\n'"'"'*}" =~ ^quenlith-cli\ [0-9]+\.[0-9]+\.[0-9]+$ ]]'
check "--version names the licence" 'grep -q "GPL-3.0-or-later" <<<"$version"'

# `-` reads the sample from standard input; the output is that of the file itself.
"$cli" show --kt kt kim.qen >file.out 2>&1
for command in show check "export --no-bom" "analyse --format json"; do
  "$cli" $command --kt kt kim.qen >"file.$$" 2>&1
  "$cli" $command --kt kt - <kim.qen >"stdin.$$" 2>&1
  check "$command - differs from $command FILE" 'cmp -s "file.$$" "stdin.$$"'
done
"$cli" show --kt kt - </dev/null >empty.out 2>&1
check "an empty standard input is refused, and named so" '[ $? -eq 2 ] && grep -q "standard input" empty.out'

# `--` ends the options: a sample named -kim.qen is a file, not an option.
for command in show check analyse segments; do
  "$cli" $command --kt kt -- -kim.qen >dash.out 2>&1
  status=$?
  check "$command -- -kim.qen: $(head -c 200 dash.out)" '[ $status -le 1 ] && ! grep -q "unknown option" dash.out'
done
"$cli" agree --kt kt -- -kim.qen kim.qen >dash.out 2>&1
check "agree -- -kim.qen kim.qen: $(head -c 200 dash.out)" '[ $? -eq 0 ] && ! grep -q "unknown option" dash.out'
"$cli" show --kt kt -kim.qen >dash.out 2>&1
check "without --, -kim.qen is an unknown option" '[ $? -eq 2 ] && grep -q "unknown option" dash.out'

# The completion: every command and every option of every command's help is offered, and
# files are offered by kind.
source "$src/packaging/quenlith-cli.bash-completion"
complete_line() { # the words of a command line whose last word is being completed
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _quenlith_cli
  printf '%s\n' "${COMPREPLY[@]}" | sort
}
commands=$("$cli" --help | sed -n '/^Commands:/,/^Options:/p' | grep -oE '^  [a-z][a-z-]*' | tr -d ' ' | sort)
check "the help lists commands" '[ -n "$commands" ]'
offered=$(complete_line quenlith-cli "")
for command in $commands; do
  check "command $command is not completed" 'grep -qx "$command" <<<"$offered"'
  # The command's synopsis in the help: its line, and the lines that carry it on ("  [--x").
  options=$("$cli" --help | awk -v c="$command" '
    $0 ~ "^  " c " " || $0 == "  " c { on = 1; print; next }
    on && /^ +\[/ { print; next }
    { on = 0 }' | grep -oE -- '(--[a-z-]+|-o )' | tr -d ' ' | sort -u)
  completed=$(complete_line quenlith-cli "$command" -)
  for option in $options; do
    check "$command $option is not completed" 'grep -qx -- "$option" <<<"$completed"'
  done
done
check "analyse --format" '[ "$(complete_line quenlith-cli analyse --format "")" = "$(printf "csv\nhtml\njson\ntext")" ]'
check "export --format" '[ "$(complete_line quenlith-cli export --format "")" = "$(printf "chat\ncsv\neaf\ntextgrid\ntsv")" ]'
check "export --language" '[ "$(complete_line quenlith-cli export --language "")" = "$(printf "eng\nspa")" ]'

mkdir -p folder
touch a.wdl B.WDL rec.wav rec.MP3 notes.txt
check "samples for show" '[ "$(complete_line quenlith-cli show "")" = "$(printf -- "-kim.qen\nfolder\nkim.qen\nkt")" ]'
check "word lists for wordlist" '[ "$(complete_line quenlith-cli wordlist "")" = "$(printf "B.WDL\na.wdl\nfolder\nkt" | sort)" ]'
check "recordings for --audio" '[ "$(complete_line quenlith-cli segment --audio "")" = "$(printf "folder\nkt\nrec.MP3\nrec.wav" | sort)" ]'
check "folders for --kt" '[ "$(complete_line quenlith-cli show --kt "")" = "$(printf "folder\nkt")" ]'
check "nothing for lookup's words" '[ -z "$(complete_line quenlith-cli lookup ca)" ]'

# quenlith-cli loads its commands' library for a command, and the sound library only to
# decode a recording; --help needs neither. A library that is missing is named.
sox -n -r 8000 -c 1 rec.wav synth 1 sine 300 >/dev/null 2>&1
bin=$(dirname "$cli")
commands=$(find "$bin/../lib" -name libquenlith-cli.so | head -n1)
libs=$(realpath --relative-to="$bin/.." "$(dirname "$commands")")
mkdir -p alone/bin "alone/$libs"
cp "$cli" alone/bin/
alone/bin/quenlith-cli --help >alone.out 2>&1
check "--help needs no library" '[ $? -eq 0 ] && cmp -s alone.out <("$cli" --help)'
alone/bin/quenlith-cli show --kt kt kim.qen >alone.out 2>&1
status=$?
check "a missing commands' library is named: $(head -c 300 alone.out)" \
  '[ $status -eq 2 ] && grep -q "library .*/alone/$libs/libquenlith-cli.so cannot be loaded" alone.out'
cp "$commands" "alone/$libs/"
alone/bin/quenlith-cli show --kt kt kim.qen >alone.out 2>&1
check "a command that decodes nothing runs without the sound library" '[ $? -eq 0 ]'
alone/bin/quenlith-cli segment --kt kt --audio rec.wav kim.qen >alone.out 2>&1
status=$?
check "a missing sound library is named: $(head -c 300 alone.out)" \
  '[ $status -eq 2 ] && grep -q "sound library .*/alone/$libs/libquenlith-sound.so cannot be loaded" alone.out'

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
