#!/usr/bin/env bash
# The way into the grown-ups' corner and kiosk mode, on the real window under
# openbox on a 1920 x 1080 screen:
#   kiosk.sh BINARY XCLOSE SOURCE_DIR
#   1. in a window: a click on the "?" opens the About window; the "?" held
#      2.5 s opens nothing; held 3.3 s, the question "Вопрос для взрослых"
#      opens while it is held, and Escape closes it without the corner;
#      Ctrl+Shift+F12 held 3.3 s opens the question too;
#   2. kiosk mode chosen: the game starts full screen; Alt+F4, the window
#      manager's close and F11 leave it running, full screen, still playing.
# (The corner's "Выйти из игры" and its exit status 0 are checked by
# tst_corner, which can read the question's digit.)
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
rw_take_args "$@"
readonly question_title="Вопрос для взрослых" corner_title="Для взрослых"

rw_init
RW_SCREEN=1920x1080x24 rw_start_xvfb
rw_start_wm
settings=$XDG_CONFIG_HOME/trimbola/trimbola.conf

activate() {
    timeout 5 xdotool windowactivate --sync "$1" >/dev/null 2>&1 \
        || timeout 5 xdotool windowfocus --sync "$1" || rw_fail "xdotool could not focus window $1"
}

# hold_question SECONDS: the "?" pressed for SECONDS, then let go.
hold_question() {
    timeout 5 xdotool mousemove --window "$RW_MAIN" 988 8 mousedown 1 \
        || rw_fail "xdotool could not press the \"?\""
    sleep "$1"
    timeout 5 xdotool mouseup 1 || rw_fail "xdotool could not let go of the \"?\""
}

# none_of TITLE...: no window of these titles shows, a second on.
none_of() {
    local title
    sleep 1
    for title in "$@"; do
        [[ -z $(rw_find_windows "$title") ]] || rw_fail "a window \"$title\" opened"
    done
}

# close_question: Escape closes the question; no corner follows.
close_question() {
    local question=$RW_WINDOW
    activate "$question"
    timeout 5 xdotool key Escape || rw_fail "xdotool could not press Escape"
    rw_wait_window_gone "$question"
    none_of "$corner_title" "$question_title"
}

# --- 1. The way in -----------------------------------------------------------
rw_start_main "$source_dir" "$binary"
rw_open_about "$RW_MAIN"
rw_ok_about "$RW_WINDOW" "$RW_MAIN"
rw_pass "a click on the \"?\" opens the About window"

hold_question 2.5
none_of "$RW_ABOUT_TITLE" "$question_title" "$corner_title"
rw_pass "the \"?\" held 2.5 s opens nothing"

timeout 5 xdotool mousemove --window "$RW_MAIN" 988 8 mousedown 1 || rw_fail "xdotool could not press the \"?\""
sleep 3.3
rw_wait_window "$question_title"
timeout 5 xdotool mouseup 1
none_of "$RW_ABOUT_TITLE"
close_question
rw_pass "the \"?\" held 3 s opens the question; Escape closes it, no corner"

activate "$RW_MAIN"
timeout 5 xdotool keydown ctrl+shift+F12 && sleep 3.3 && timeout 5 xdotool keyup ctrl+shift+F12 \
    || rw_fail "xdotool could not hold Ctrl+Shift+F12"
rw_wait_window "$question_title"
close_question
rw_pass "Ctrl+Shift+F12 held 3 s opens the question"
[[ $(rw_count_starts 1) == 1 ]] || rw_fail "level 1 was dealt again meanwhile"
rw_close_expect_success "$RW_MAIN" "in a window"

# --- 2. Kiosk mode -----------------------------------------------------------
mkdir -p "$(dirname "$settings")"
printf '[Window]\nKiosk=true\n' >"$settings"
rw_start_main "$source_dir" "$binary" windowed
full_screen() {
    local ids size
    ids=$(rw_find_windows "$RW_MAIN_TITLE")
    [[ -n $ids && $ids != *$'\n'* ]] || rw_fail "not one window \"$RW_MAIN_TITLE\" $1: ${ids//$'\n'/ }"
    size=$(timeout 5 xwininfo -id "$ids" | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w "x" h }')
    [[ $size == 1920x1080 ]] || rw_fail "the game is not full screen $1: $size"
    rw_process_running "$RW_GAME_PID" || rw_fail "the game ended $1"
    RW_MAIN=$ids
}
deadline=$(rw_deadline "$RW_TIMEOUT")
until size=$(timeout 5 xwininfo -id "$(rw_find_windows "$RW_MAIN_TITLE" | head -n1)" 2>/dev/null \
    | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w "x" h }') && [[ $size == 1920x1080 ]]; do
    rw_expired "$deadline" && rw_fail "the kiosk did not start full screen: $size"
    sleep "$RW_POLL"
done
full_screen "at the start"
rw_pass "a kiosk starts full screen"

activate "$RW_MAIN"
timeout 5 xdotool key alt+F4 || rw_fail "xdotool could not press Alt+F4"
sleep 1
full_screen "after Alt+F4"
rw_close "$RW_MAIN"
sleep 1
full_screen "after the window manager's close"
activate "$RW_MAIN"
timeout 5 xdotool key F11 || rw_fail "xdotool could not press F11"
sleep 1
full_screen "after F11"
rw_pass "Alt+F4, the window manager's close and F11 leave the kiosk full screen"

# Still playing: the board takes a drag as ever (a picture moved from the
# row into grid 1 goes into the log's count of nothing, but the window
# answers the "?" by opening the About window).
rw_click "$RW_MAIN" 1671 12
rw_wait_window "$RW_ABOUT_TITLE"
rw_pass "the kiosk still answers the \"?\""
