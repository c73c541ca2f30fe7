#!/usr/bin/env bash
# norv.exe in wine's console, driven through tmux: wine renders a console program's screen
# buffer in the Unix terminal it runs in and turns that terminal's keys into console input
# records, so the Windows console face (drawing, attributes, key events, Ctrl-C) is exercised
# end to end and read back with capture-pane. Piped runs check the plain console's bytes.
#
#   tests/windows/console_in_wine.sh NORV_EXE LINUX_NORV CONSOLE_TEST_EXE
#
# LINUX_NORV is the Linux build of the same sources: data.txt and piped output must match it.
# CONSOLE_TEST_EXE is windows_console_test.exe, the console face's own tests, which need a
# console and so run here rather than in ctest.
#
# Where wine's console is not Windows':
#  - it assumes that the terminal is blank with the cursor at its top-left corner when the
#    program starts (it does not ask the terminal), so every run gets a pane of its own;
#  - its screen buffer is exactly the window (no history), so a line end on the bottom row
#    takes the path of the line feed on the buffer's last row, never the one that moves the
#    window (windows_console_test.exe makes buffers of its own for both);
#  - it does not follow a resize of the terminal: no WINDOW_BUFFER_SIZE_EVENT comes, and the
#    buffer keeps its size, so following a resize is not tested here;
#  - it reads the keys from the Unix standard input of the wine process, so with standard input
#    redirected there are none (on Windows CONIN$ is the console whatever standard input is);
#    every run here keeps the pane's terminal as standard input;
#  - Esc comes as its virtual key with no character, and Ctrl-C as a control event even with
#    processed input off (Windows gives both as characters): norv maps both as Windows would.
set -uo pipefail
# Whether the text on standard input has a line that matches, the grep options given:
# grep -q stops reading at the first match, and under pipefail the writer of the rest
# would then fail on the closed pipe.
has() { grep "$@" >/dev/null; }
exe=$(realpath "$1")
linux_norv=$(realpath "$2")
console_test=$(realpath "$3")
here=$(cd "$(dirname "$0")/../.." && pwd)
wine_run="$here/scripts/wine-run"
failures=0
work=$(mktemp -d /tmp/norv-wine-XXXXXX)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $current: $*"
  failures=$((failures + 1))
}

# One tmux server per run, one pane of $columns x $rows (80 x 25 unless set), a command in folder
# $dir, then its exit status. The pane's shell traps Ctrl-C, so that it outlives a Ctrl-C sent to
# the command whatever $SHELL is.
start_command() {
  current=$1
  dir="$work/$current"
  mkdir -p "$dir"
  tmux="tmux -S $dir/socket -f /dev/null"
  $tmux new-session -d -x "${columns:-80}" -y "${rows:-25}" \
    "trap : INT; cd '$dir' && $2; echo \"[exit \$?]\"; sleep 120"
}
# The same for norv.exe with the given arguments.
start() {
  name=$1
  shift
  start_command "$name" "'$wine_run' '$exe' $*"
}
stop() { $tmux kill-server 2>/dev/null; }
screen() { $tmux capture-pane -p "$@"; }
keys() { $tmux send-keys "$@"; }
# Waits up to 20 s (wine's first start in a prefix is slow) for a text on the screen.
wait_for() {
  i=0
  while [ $i -lt 400 ]; do
    screen | has -F -- "$1" && return 0
    sleep 0.05
    i=$((i + 1))
  done
  fail "never showed '$1'; the screen:"
  screen
  return 1
}
# Waits, at most 5 s, for a screen other than $1 with the prompt on its bottom row.
wait_page() {
  i=0
  while [ $i -lt 100 ]; do
    now=$(screen)
    [ "$now" != "$1" ] && echo "$now" | tail -n 1 | has -F "$prompt" && return 0
    sleep 0.05
    i=$((i + 1))
  done
  return 1
}

# The paging prompt as the reporter's header gives it; the first word of its text, which no
# result line holds, tells whether any of it is left on a screen.
prompt=$("$here/scripts/program-text" PagingPrompt) || exit 1
prompt_word=$(echo "$prompt" | sed 's/^ *(\([A-Za-z]*\).*/\1/')

# The console face's own tests, in a pane of wine's console; their report goes to a file.
start_command console_face "'$wine_run' '$console_test' >'$work/console_face.out' 2>&1"
if wait_for "[exit "; then
  screen | has -x "\[exit 0\]" || { fail "windows_console_test:"; cat "$work/console_face.out"; }
fi
stop

# A name search: the places, the match in high intensity and the rest of the line not, no
# progress text left over, exit 0.
start name_search maleny
if wait_for "[exit 0]"; then
  screen | has -x "MALENY.......................... QLD  4552" || fail "no MALENY line"
  screen | has -x "NORTH MALENY.................... QLD  4552" || fail "no NORTH MALENY line"
  screen | has "Searching" && fail "progress text left on the screen"
  esc=$(printf '\033')
  # capture-pane -e writes the attributes as SGR: only MALENY stands out.
  screen -e | has "^${esc}\[[0-9;]*mMALENY${esc}\[[0-9;]*m\.\.\.*  *QLD  4552" ||
    fail "MALENY is not drawn in high intensity apart from its line: $(screen -e | grep MALENY | od -c | head -3)"
fi
stop

# The start attribute is the one of the cell under the cursor, bit 7 (here the background's
# intensity) kept, and the console's own attribute is as before afterwards: cmd.exe's
# `color 9e` makes everything yellow on bright blue, norv draws on the same bright blue (dark
# yellow with high intensity off, the match bright), and cmd's next line is as before.
exe_path="Z:$(echo "$exe" | tr / '\\')"
start_command start_attribute "'$wine_run' cmd /c 'color 9e & $exe_path maleny & echo after'"
if wait_for "[exit 0]"; then
  row() { screen -e | grep -a "$1"; }
  esc=$(printf '\033')
  # capture-pane -e writes an attribute where it changes: the bright blue that `color` set
  # before norv starts stays until cmd ends, so no other background comes in between.
  screen -e | sed '/\[exit /,$d' >"$work/start_attribute.screen"
  grep -q "${esc}\[104m" "$work/start_attribute.screen" || fail "no bright blue at all"
  grep -q "${esc}\[4[0-9]m" "$work/start_attribute.screen" &&
    fail "norv drew on another background: $(od -c "$work/start_attribute.screen" | head -8)"
  row "^MALENY${esc}\[33m\.\.\." >/dev/null ||
    fail "norv's lines are not dark yellow: $(row MALENY | od -c)"
  row "${esc}\[93m\(${esc}\[104m\)\{0,1\}after" >/dev/null || fail "cmd's attribute was not kept: $(row after | od -c)"
fi
stop

# The window is the visible window: in a 100 x 12 pane a page is 12 result lines.
rows=12 columns=100
start small_window a
unset rows columns
if wait_for "$prompt"; then
  twelfth=$("$linux_norv" a | sed -n 13p)
  [ "$(screen | tail -n 1)" = "$twelfth$prompt" ] ||
    fail "the first prompt is not after the 12th line ($twelfth): $(screen)"
  [ "$(screen | wc -l)" -eq 12 ] || fail "not 12 rows"
  keys Escape
  wait_for "[exit 0]" >/dev/null
fi
stop

# Paging: a full page and the prompt; Space shows the next page; another key is ignored;
# Alt+D (0, 32) counts as Space; Esc ends at once with 0 and takes the prompt away.
start paging a
if wait_for "$prompt"; then
  first=$(screen)
  echo "$first" | has "AARONS PASS" || fail "the first page lacks AARONS PASS"
  [ "$(echo "$first" | tail -n 1)" = "ABERMAIN........................ NSW  2326$prompt" ] ||
    fail "the prompt is not at the end of the window's bottom row: $(echo "$first" | tail -n 1)"
  keys Space
  wait_page "$first" || fail "no prompt after a second page"
  second=$(screen)
  echo "$second" | has "AARONS PASS" && fail "Space did not show the next page"
  keys x
  sleep 1
  [ "$(screen)" = "$second" ] || fail "another key changed the screen"
  keys M-d
  wait_page "$second" || fail "Alt+D did not page on"
  keys Escape
  wait_for "[exit 0]" && { screen | has -F "$prompt_word" && fail "the prompt stayed after Esc"; }
fi
stop

# Lines that leave the window at the end of the console's buffer reach the terminal's own
# scrollback, as they reach Windows Terminal's through a pseudo-console: the console scrolls
# itself on a line feed (wine's console then writes the line end to the terminal, as a
# pseudo-console does) rather than having its cells moved. Three pages, then Esc: the history
# and the screen hold the listing from its start, in order, each line once.
start scrollback a
if wait_for "$prompt"; then
  first=$(screen)
  keys Space
  wait_page "$first" || fail "no second page"
  second=$(screen)
  keys Space
  wait_page "$second" || fail "no third page"
  keys Escape
  if wait_for "[exit 0]"; then
    screen -S - | sed '/^\[exit 0\]$/,$d' >"$work/scrollback.got"
    "$linux_norv" a | head -n "$(wc -l <"$work/scrollback.got")" >"$work/scrollback.expected"
    [ "$(wc -l <"$work/scrollback.got")" -gt 70 ] ||
      fail "the terminal's history lacks the scrolled pages: $(wc -l <"$work/scrollback.got") lines"
    cmp -s "$work/scrollback.got" "$work/scrollback.expected" ||
      fail "the history is not the listing in order: $(diff "$work/scrollback.expected" "$work/scrollback.got" | head -5)"
  fi
fi
stop

# Ctrl-C at the prompt: "^C", a line end, exit 255.
start ctrl_c a
if wait_for "$prompt"; then
  keys C-c
  if wait_for "[exit 255]"; then
    screen | has -F "$prompt^C" || fail "no ^C after the prompt"
    screen | has -x "\[exit 255\]" || fail "the exit line does not start a row of its own"
  fi
fi
stop

# Ctrl-C while the plain console writes into a pipe nobody reads: 255, as on Linux. The reader
# ignores the Ctrl-C, which reaches every program of the pane, so that norv's write stays
# blocked rather than failing on a closed pipe (under wine the Ctrl-C comes later than the
# reader's end would).
start_command ctrl_c_piped \
  "bash -c '\"$wine_run\" \"$exe\" e | (trap \"\" INT; sleep 5); exit \${PIPESTATUS[0]}'"
i=0
while [ $i -lt 200 ] && ! pgrep -f "$exe e" >/dev/null; do
  sleep 0.05
  i=$((i + 1))
done
sleep 1 # past the start-up, into the writing
keys C-c
wait_for "[exit " && { screen | has -F "[exit 255]" || fail "ended as: $(screen | grep exit)"; }
stop

# The export, in a folder with files, which the C runtime must not expand "*" into: data.txt
# byte for byte the Linux build's, in place of the one there before, and nothing else written
# (the new file it was written as is gone).
mkdir -p "$work/export"
touch "$work/export/FIRST.TXT" "$work/export/SECOND.TXT"
# An earlier data.txt, longer than the export, which the new one replaces whole.
head -c 1000000 /dev/zero >"$work/export/data.txt"
start export "'*'"
if wait_for "[exit 0]"; then
  screen | has -x "Sending all data to data.txt" || fail "no export message"
  screen | has -x "Done!" || fail "no Done!"
  (mkdir -p "$work/linux" && cd "$work/linux" && "$linux_norv" '*' >/dev/null)
  cmp -s "$work/export/data.txt" "$work/linux/data.txt" ||
    fail "data.txt differs from Linux's: $(cmp "$work/export/data.txt" "$work/linux/data.txt" 2>&1)"
  [ "$(ls "$work/export" | grep -v socket | tr '\n' ' ')" = "FIRST.TXT SECOND.TXT data.txt " ] ||
    fail "unexpected files: $(ls "$work/export")"
fi
stop

# Piped: the plain console, the Linux build's lines with Windows line ends (CR LF), nothing on
# standard error, exit 0; no words: the usage text with its line `norv *` as on the PC.
current=piped
for words in maleny 4552 a e "" ; do
  # shellcheck disable=SC2086
  "$wine_run" "$exe" $words >"$work/piped.out" 2>"$work/piped.err"
  status=$?
  # shellcheck disable=SC2086
  "$linux_norv" $words | sed 's/$/\r/' >"$work/piped.expected"
  [ $status -eq 0 ] || fail "'$words' ended with $status"
  [ -s "$work/piped.err" ] && fail "'$words' wrote to standard error: $(cat "$work/piped.err")"
  if [ -n "$words" ]; then
    cmp -s "$work/piped.out" "$work/piped.expected" || fail "'$words' piped differs from Linux's"
  else
    grep -qx "  or,  norv \*       (to send all to data.txt)$(printf '\r')" "$work/piped.out" ||
      fail "the usage text lacks the line 'norv *': $(cat "$work/piped.out")"
  fi
done

# A list of queries from a redirected file, with LF and CR LF line ends and a last line without
# one: the Linux build's rows with Windows line ends, nothing on standard error, exit 0.
current=csv_redirected
printf 'maleny qld\r\nparramata\n\n"a,b"\n3031' >"$work/queries.txt"
"$wine_run" "$exe" --csv <"$work/queries.txt" >"$work/csv.out" 2>"$work/csv.err"
status=$?
"$linux_norv" --csv <"$work/queries.txt" | sed 's/$/\r/' >"$work/csv.expected"
[ $status -eq 0 ] || fail "ended with $status"
[ -s "$work/csv.err" ] && fail "wrote to standard error: $(cat "$work/csv.err")"
cmp -s "$work/csv.out" "$work/csv.expected" || fail "the rows differ from Linux's: $(cat "$work/csv.out")"

# Typed in the console, as in cmd: each line is answered as it is entered. (The end, Ctrl-Z
# and Enter, cannot be typed here: wine's line editing takes Ctrl-Z for itself. Ctrl-C ends.)
start csv_typed --csv
if wait_for "line,query,name,state,postcode,reading"; then
  keys maleny Enter
  wait_for "1,MALENY,MALENY,QLD,4552,name" && keys 3031 Enter
  wait_for "2,3031,KENSINGTON,VIC,3031,postcode" && keys C-c
  wait_for "[exit 255]"
fi
stop

# Help on Windows: `norv /?` as the sole argument, as Windows programs answer it, and
# `norv --help`: the usage, the keys and exit statuses, and the README rather than a manual
# page, which Windows has none of. With another word, "/?" is query text.
current=help
# The banner, which names the version, is the Linux build's.
"$linux_norv" | head -1 >"$work/help.expected"
cat >>"$work/help.expected" <<'HELP'
Usage: norv [text]
  eg,  norv maleny  (to find post code)
  or,  norv male    (partial text)
  or,  norv 4552    (post code, or partial, to find place)
  or,  norv *       (to send all to data.txt)
Lists: norv --csv < FILE answers one query a line as CSV rows; a FILE of
  richmond tas, parramata and 3031 (three lines) gives these rows and more:
  line,query,name,state,postcode,reading
  1,RICHMOND TAS,RICHMOND,TAS,7025,name
  2,PARRAMATA,PARRAMATTA,NSW,2150,nearest
  3,3031,FLEMINGTON,VIC,3031,postcode
At a pause: Space shows the next screenful, Esc stops; Ctrl-C ends norv.
Exit status: 0 done, 1 export or output failed, 141 pipe closed, 255 Ctrl-C.
More in README.txt, beside norv.exe.
HELP
for option in '/?' --help; do
  "$wine_run" "$exe" "$option" >"$work/help.out" 2>&1
  status=$?
  [ $status -eq 0 ] || fail "'$option' ended with $status"
  sed 's/$/\r/' "$work/help.expected" | cmp -s - "$work/help.out" ||
    fail "'$option' gave: $(cat "$work/help.out")"
done
"$wine_run" "$exe" '/?' x >"$work/help.query" 2>&1
[ "$(cat "$work/help.query")" = "$(printf '\r\n/? X not found\r')" ] ||
  fail "'/? x' is not a query: $(cat "$work/help.query")"
start console_help "'/?'"
if wait_for "[exit 0]"; then
  screen | has -x "More in README.txt, beside norv.exe." || fail "no help in the console: $(screen)"
fi
stop

# Words with an accent and a curly apostrophe, typed in a UTF-8 terminal: wine hands them to
# norv.exe in UTF-16, and the readings that fold them answer as on Linux, piped and in the
# console. (Wine's cmd has no working chcp, so the code pages of cmd are not tried here.)
current=utf16_words
for word in "M$(printf '\303\251')rimbula" "O$(printf '\342\200\231')Connor"; do
  LC_ALL=C.UTF-8 "$wine_run" "$exe" "$word" >"$work/word.windows" 2>&1
  "$linux_norv" "$word" | sed 's/$/\r/' | cmp -s - "$work/word.windows" ||
    fail "$word: not Linux's answer: $(cat "$work/word.windows")"
done
start_command utf16_console "LC_ALL=C.UTF-8 '$wine_run' '$exe' M$(printf '\303\251')rimbula"
if wait_for "[exit 0]"; then
  screen | has -x "as MERIMBULA:" || fail "no folded answer in the console: $(screen)"
  screen | has "RIMBULA not found$" || fail "no not-found line: $(screen)"
fi
stop

# A failure on the plain console goes to standard error, as on Linux: data.txt cannot be
# created where a folder of that name is in the way.
current=piped_failure
mkdir -p "$work/failure/windows/data.txt" "$work/failure/linux/data.txt"
(cd "$work/failure/windows" && "$wine_run" "$exe" '*' >../windows.out 2>../windows.err)
windows_status=$?
(cd "$work/failure/linux" && "$linux_norv" '*' >../linux.out 2>../linux.err)
linux_status=$?
[ $windows_status -eq $linux_status ] || fail "ended with $windows_status, Linux with $linux_status"
for stream in out err; do
  sed 's/$/\r/' "$work/failure/linux.$stream" | cmp -s - "$work/failure/windows.$stream" ||
    fail "standard $stream differs from Linux's: $(od -c "$work/failure/windows.$stream")"
done
grep -q "Cannot create data.txt" "$work/failure/windows.err" || fail "no failure on standard error"

# Lost output: a full device is a write error as on Linux (stderr, status 1); a reader that goes
# away ends norv quietly with 141, as SIGPIPE's default action does on Linux.
current=lost_output
"$wine_run" "$exe" maleny >/dev/full 2>"$work/full.err"
status=$?
"$linux_norv" maleny >/dev/full 2>"$work/full.linux"
[ $status -eq 1 ] || fail "a full device ended with $status"
sed 's/$/\r/' "$work/full.linux" | cmp -s - "$work/full.err" ||
  fail "the write error differs from Linux's: $(cat "$work/full.err")"
bash -c '"$1" "$2" e 2>"$3" | head -n 2 >"$4"; exit ${PIPESTATUS[0]}' _ "$wine_run" "$exe" \
  "$work/closed.err" "$work/closed.out"
status=$?
[ $status -eq 141 ] || fail "a closed pipe ended with $status"
[ -s "$work/closed.err" ] && fail "a closed pipe was reported: $(cat "$work/closed.err")"
# The Linux norv ends by SIGPIPE here too, as it should: only its lines count.
{ "$linux_norv" e || :; } | head -n 2 | sed 's/$/\r/' | cmp -s - "$work/closed.out" ||
  fail "the lines before the pipe closed differ"

if [ $failures -ne 0 ]; then
  echo "$failures failure(s) in norv.exe under wine"
  exit 1
fi
echo "norv.exe under wine: the console face, name search, start attribute, window size, paging, scrollback, Ctrl-C, export, help, piped output and lists of queries all pass"
