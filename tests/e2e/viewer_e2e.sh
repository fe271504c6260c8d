#!/usr/bin/env bash
# The installed viewer under a real X session (run inside xsession.sh), driven as a person
# would with xdotool: start with a file, Browse, CR/LF and Hex, resize by the window manager,
# scroll by wheel and keys, choose another file in the file dialog, the product information
# box, help by F1, and Esc with its confirmation. Clicks go where the program's own layout
# report (ZORIVA_E2E_LAYOUT) puts the controls. Screenshots stay in WORK_DIR.
# Usage: viewer_e2e.sh CMAKE BUILD_DIR WORK_DIR
set -uo pipefail
cmake_cmd=$1
build=$2
work=$3
app=""
cleanup() {
  if [ -n "$app" ] && kill -0 "$app" 2>/dev/null; then kill "$app" 2>/dev/null; wait "$app" 2>/dev/null; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
fail() {
  echo "e2e: FAILED: $*" >&2
  echo "--- program output:" >&2
  cat "$work/out" "$work/err" >&2 2>/dev/null
  exit 1
}
step() { echo "e2e: $*"; }

rm -rf "$work"
mkdir -p "$work/files" "$work/shots"
"$cmake_cmd" --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log" >&2
  fail "cmake --install did not install the program"
}
viewer="$work/prefix/bin/zoriva"
[ -x "$viewer" ] || fail "the install made no bin/zoriva"

# Two small files: the start file with CR/LF line ends, and a longer one to choose later.
cd "$work/files" || fail "no work folder"
printf 'First line of the start file\r\nSecond line\r\n\tA tabbed line\r\n' >start.txt
for i in $(seq 1 300); do printf 'Row %03d of the second file\n' "$i"; done >second.txt

SDL_AUDIODRIVER=dummy ZORIVA_DISPLAY= ZORIVA_E2E_LAYOUT="$work/layout.txt" "$viewer" start.txt \
  >"$work/out" 2>"$work/err" &
app=$!

# ---------------------------------------------------------------------------------------
# Helpers
# ---------------------------------------------------------------------------------------
wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$app" 2>/dev/null | head -n1)
[ -n "$wid" ] || fail "the main window did not appear within 10 s"
for _ in $(seq 100); do [ -s "$work/layout.txt" ] && break; sleep 0.05; done
[ -s "$work/layout.txt" ] || fail "the program wrote no layout report"

geometry() { eval "$(xdotool getwindowgeometry --shell "$wid" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"; }
read -r _ frame_cx frame_cy < <(grep '^frame ' "$work/layout.txt")
geometry
scale=$((WIDTH / frame_cx))
[ "$scale" -ge 1 ] || fail "host window ${WIDTH} px is narrower than the frame's $frame_cx units"
# rect NAME: sets RX RY RW RH, the control's host-window pixels from the layout report.
# The name "listtop" gives the list's upper eighth, which changes only when the list scrolls.
rect() {
  local line name=$1
  [ "$name" = listtop ] && name=list
  line=$(grep "^$name " "$work/layout.txt") || fail "the layout report has no $name"
  read -r _ RX RY RW RH <<<"$line"
  RX=$((RX * scale)); RY=$((RY * scale)); RW=$((RW * scale)); RH=$((RH * scale))
  [ "$1" = listtop ] && RH=$((RH / 8))
  return 0
}
click() {
  rect "$1"
  xdotool mousemove --window "$wid" $((RX + RW / 2)) $((RY + RH / 2)) click 1
}
shot() { import -window "$wid" "$work/shots/$1.png" 2>/dev/null || fail "no screenshot $1"; }
# region SHOT NAME FORMAT: a value of the control's pixels in a screenshot.
region() {
  rect "$2"
  /usr/bin/convert "$work/shots/$1.png" -crop "${RW}x${RH}+${RX}+${RY}" +repage -format "$3" info: 2>/dev/null
}
signature() { region "$1" "$2" '%#'; }
# The list's text area: its upper-left three quarters, clear of its scroll bars.
text_spread() {
  rect list
  /usr/bin/convert "$work/shots/$1.png" -crop "$((RW * 3 / 4))x$((RH * 3 / 4))+${RX}+${RY}" +repage \
    -format '%[fx:standard_deviation>0.001]' info: 2>/dev/null
}
# Waits until the control's pixels differ from SIGNATURE, saving the screenshot as NAME.
wait_change() {
  local name=$1 control=$2 before=$3
  for _ in $(seq 40); do
    sleep 0.1
    shot "$name"
    [ "$(signature "$name" "$control")" != "$before" ] && return 0
  done
  return 1
}
windows() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l; }
wait_windows() {
  for _ in $(seq 100); do [ "$(windows)" -eq "$1" ] && return 0; sleep 0.05; done
  return 1
}
alive() { kill -0 "$app" 2>/dev/null || fail "the program ended during: $*"; }

step "window $wid ${WIDTH}x$HEIGHT at $X,$Y, $scale px per unit"
sleep 0.3  # The first frame and the window manager's placement settle.
timeout 5 xdotool windowactivate --sync "$wid" 2>/dev/null
shot 01-start
[ "$(text_spread 01-start)" = "0" ] || fail "the list is not blank before Browse"

# Browse fills the list.
click browse
for _ in $(seq 40); do
  sleep 0.1
  shot 02-browse
  [ "$(text_spread 02-browse)" != "0" ] && break
done
[ "$(text_spread 02-browse)" != "0" ] || fail "Browse left the list blank"
step "Browse filled the list"

# CR/LF by its mnemonic and Hex by a click: each box shows its check mark, and the next
# Browse lists the file in the new form.
before=$(signature 02-browse crlf)
xdotool key --window "$wid" alt+c
wait_change 03-crlf crlf "$before" || fail "Alt+C did not check CR/LF"
before=$(signature 03-crlf list)
click browse
wait_change 04-crlf-browse list "$before" || fail "Browse with CR/LF did not change the list"
step "CR/LF checked by its mnemonic; Browse lists the text by lines"
before=$(signature 04-crlf-browse hex)
click hex
wait_change 05-hex hex "$before" || fail "a click on Hex did not check it"
before=$(signature 05-hex list)
click browse
wait_change 06-hex-browse list "$before" || fail "Browse with Hex did not change the list"
step "Hex checked by a click; Browse adds the hex rows"
alive "Hex"

# Resizing: first by a drag on the frame's lower-right corner as a hand would, then through
# the window manager to an exact size. The host window and the list box follow each time.
w0=$WIDTH; h0=$HEIGHT
# list_follows SHOT: the list's lower part, below its rows, lies beyond the old frame's
# bottom edge once scaled to the new height; it shows the list's white only when the list
# grew with the frame.
list_follows() {
  local px py pixel sh
  sh=$(/usr/bin/convert "$work/shots/$1.png" -format '%h' info:)
  rect list
  px=$((RX + RW / 4)); py=$(((RY + RH * 3 / 4) * sh / h0))
  pixel=$(/usr/bin/convert "$work/shots/$1.png" -format "%[hex:p{$px,$py}]" info:)
  [ "${pixel:0:6}" = "FFFFFF" ] || fail "the list did not follow the frame in $1 (pixel $px,$py is $pixel)"
}
xdotool mousemove --window "$wid" $((w0 - 1)) $((h0 - 1))
sleep 0.1
xdotool mousedown 1
sleep 0.1
for _ in 1 2 3 4 5 6; do
  xdotool mousemove_relative 20 15
  sleep 0.03
done
sleep 0.1
xdotool mouseup 1
sleep 0.5
geometry
[ "$WIDTH" -gt "$w0" ] && [ "$HEIGHT" -gt "$h0" ] || fail "dragging the corner left the window at ${WIDTH}x$HEIGHT"
shot 06a-dragged
list_follows 06a-dragged
step "the corner drag sized the window to ${WIDTH}x$HEIGHT; the list followed"

timeout 5 xdotool windowsize --sync "$wid" $((w0 + 200)) $((h0 + 150)) 2>/dev/null
sleep 0.5
shot 06b-resized
read -r sw sh < <(/usr/bin/convert "$work/shots/06b-resized.png" -format '%w %h' info:)
[ "$sw" -eq $((w0 + 200)) ] && [ "$sh" -eq $((h0 + 150)) ] || fail "the window is ${sw}x$sh after resizing to $((w0 + 200))x$((h0 + 150))"
list_follows 06b-resized
step "the window manager sized the window to ${sw}x$sh; the list followed"
timeout 5 xdotool windowsize --sync "$wid" "$w0" "$h0" 2>/dev/null
sleep 0.5
geometry
[ "$WIDTH" -eq "$w0" ] && [ "$HEIGHT" -eq "$h0" ] || fail "the window did not return to ${w0}x$h0"
alive "resize"

# The file dialog: a click on the file-name button opens it (a second window); typing the
# other file's name and Enter closes it, and the button shows the new name.
shot 07-before-dialog
before=$(signature 07-before-dialog filename)
click filename
wait_windows 2 || fail "the file dialog did not appear (windows: $(windows))"
sleep 0.3
xdotool type --delay 20 "second.txt"
xdotool key Return
wait_windows 1 || fail "the file dialog did not close (windows: $(windows))"
wait_change 08-chosen filename "$before" || fail "the file-name button did not change"
step "file dialog: second.txt chosen"

# Browse the longer file, then scroll the list by the wheel and by keys.
before=$(signature 08-chosen list)
click browse
wait_change 09-long list "$before" || fail "Browse of the second file did not change the list"
rect list
xdotool mousemove --window "$wid" $((RX + RW / 2)) $((RY + RH / 2))
sleep 0.1
before=$(signature 09-long list)
xdotool click --repeat 3 --delay 50 5
wait_change 10-wheel list "$before" || fail "the wheel did not scroll the list"
step "the wheel scrolled the list"
# A click gives the list the focus; End shows the last rows, Home the first again, and
# Page Down (twice: the first may only move the cursor to the page's foot) the next page.
xdotool click 1
sleep 0.2
shot 11-focused
before=$(signature 11-focused listtop)
xdotool key End
wait_change 12-end listtop "$before" || fail "End did not scroll the list"
before=$(signature 12-end listtop)
xdotool key Home
wait_change 13-home listtop "$before" || fail "Home did not scroll the list back"
before=$(signature 13-home listtop)
xdotool key Next Next
wait_change 14-pagedown listtop "$before" || fail "Page Down did not scroll the list"
step "End, Home and Page Down scrolled the list"
alive "scrolling"

# Find and Go to: Ctrl+F opens the modeless Find dialog (a second window); "Row 1" and Enter
# find line 100, far below, and the list scrolls to it. Esc closes the dialog; Ctrl+G and 1
# go to the first line; F3 finds line 100 again from there.
before=$(signature 14-pagedown listtop)
xdotool key ctrl+f
wait_windows 2 || fail "Ctrl+F showed no Find dialog (windows: $(windows))"
sleep 0.3
finddlg=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -v "^$wid\$" | head -n1)
xdotool type --delay 20 "Row 1"
xdotool key Return
wait_change 14a-found listtop "$before" || fail "Find did not bring the hit into view"
[ -n "$finddlg" ] && import -window "$finddlg" "$work/shots/14b-find-dialog.png" 2>/dev/null
xdotool key Escape
wait_windows 1 || fail "Esc did not close the Find dialog (windows: $(windows))"
step "Ctrl+F, typed text and Enter found line 100; Esc closed the dialog"
timeout 5 xdotool windowactivate --sync "$wid" 2>/dev/null
before=$(signature 14a-found listtop)
xdotool key ctrl+g
wait_windows 2 || fail "Ctrl+G showed no Go to dialog (windows: $(windows))"
sleep 0.3
gotodlg=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -v "^$wid\$" | head -n1)
[ -n "$gotodlg" ] && import -window "$gotodlg" "$work/shots/14c-goto-dialog.png" 2>/dev/null
xdotool type --delay 20 "1"
xdotool key Return
wait_windows 1 || fail "Enter did not close the Go to dialog (windows: $(windows))"
wait_change 14d-goto listtop "$before" || fail "Go to line 1 did not move the list"
before=$(signature 14d-goto listtop)
xdotool key F3
wait_change 14e-find-next listtop "$before" || fail "F3 did not find the text again"
step "Ctrl+G went to line 1; F3 found line 100 again"
alive "find and go to"

# Help, Product information from the menu by its mnemonics: a second window, closed by OK's
# mnemonic with Alt (Enter would press the box's default button, Help). The host replays the
# still-held Alt to the main window when it regains the focus; that must not leave its menu
# in menu mode, or the F1 below would go to the menu and show no help.
xdotool key alt+h
sleep 0.3
import -window root "$work/shots/15-help-menu.png" 2>/dev/null
xdotool key p
wait_windows 2 || fail "the product information box did not appear (windows: $(windows))"
sleep 0.3
about=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -v "^$wid\$" | head -n1)
[ -n "$about" ] && import -window "$about" "$work/shots/16-about.png" 2>/dev/null
xdotool key alt+o
wait_windows 1 || fail "OK did not close the product information box (windows: $(windows))"
step "product information box opened from the menu and closed by OK"
alive "product information"

# F1 opens the help window, a second host window; Esc closes it.
xdotool key F1
wait_windows 2 || fail "F1 showed no help window (windows: $(windows))"
sleep 0.3
help=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -v "^$wid\$" | head -n1)
[ -n "$help" ] && import -window "$help" "$work/shots/17-help.png" 2>/dev/null
xdotool key Escape
wait_windows 1 || fail "Esc did not close the help window (windows: $(windows))"
step "F1 showed help; Esc closed it"
alive "help"

# Esc asks for confirmation in a message box; Enter confirms and the program ends with 0.
timeout 5 xdotool windowactivate --sync "$wid" 2>/dev/null
xdotool key Escape
wait_windows 2 || fail "Esc showed no confirmation box (windows: $(windows))"
sleep 0.3
box=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -v "^$wid\$" | head -n1)
[ -n "$box" ] && import -window "$box" "$work/shots/18-confirm.png" 2>/dev/null
name=$(xdotool getwindowname "$box" 2>/dev/null)
[ "$name" = "Confirm" ] || fail "the confirmation box is titled \"$name\", not \"Confirm\""
xdotool key Return
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "the program did not end after the confirmation"
wait "$app"
code=$?
app=""
[ "$code" -eq 0 ] || fail "the program ended with exit code $code"
step "confirmed; exit code 0"
step "passed"
