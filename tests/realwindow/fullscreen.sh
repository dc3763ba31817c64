#!/usr/bin/env bash
# F11 on the real window, under openbox on a 1920 x 1080 screen:
#   fullscreen.sh BINARY XCLOSE SOURCE_DIR
#   1. F11, held for a second and a half: the board fills the screen's
#      height, centred, on the window's own colour (a small control to leave
#      full screen in the screen's bottom-right corner), once (a held key switches
#      once, although each switch moves the keyboard to another window); level 1 sorted with the mouse on it reaches its verdict
#      and level 2 is dealt; the settings file says FullScreen=true;
#   2. F11 again: the designed window, 999 x 742, and FullScreen=false;
#      F11 once more and the game is closed full screen, with status 0;
#   3. a new run starts full screen, as chosen; F11 gives the window back.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
rw_take_args "$@"
readonly screen_w=1920 screen_h=1080

rw_init
RW_SCREEN=${screen_w}x${screen_h}x24 rw_start_xvfb
rw_start_wm
settings=$XDG_CONFIG_HOME/trimbola/trimbola.conf

# f11 [SECONDS]: F11 pressed on the game's window, which is made active
# first; held for SECONDS (default a moment), the server repeats it.
f11() {
    timeout 5 xdotool windowactivate --sync "$RW_MAIN" >/dev/null 2>&1 \
        || timeout 5 xdotool windowfocus --sync "$RW_MAIN" || rw_fail "xdotool could not focus window $RW_MAIN"
    timeout 5 xdotool keydown F11 && sleep "${1:-0.05}" && timeout 5 xdotool keyup F11 \
        || rw_fail "xdotool could not press F11"
}

# wait_main_size W H: the one window titled as the game's is W x H; it
# becomes RW_MAIN.
wait_main_size() {
    local deadline size= ids
    deadline=$(rw_deadline "$RW_TIMEOUT")
    while :; do
        ids=$(rw_find_windows "$RW_MAIN_TITLE")
        if [[ -n $ids && $ids != *$'\n'* ]]; then
            size=$(timeout 5 xwininfo -id "$ids" 2>/dev/null | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w "x" h }')
            if [[ $size == "$1x$2" ]]; then
                RW_MAIN=$ids
                rw_window_origin "$RW_MAIN"
                return 0
            fi
        fi
        rw_expired "$deadline" && rw_fail "no single window \"$RW_MAIN_TITLE\" of $1x$2 (${size:-none}: ${ids//$'\n'/ })"
        sleep "$RW_POLL"
    done
}

# board_on_screen LABEL: a picture of the full screen: the bands beside the
# board are the window's colour, the board shows the level.
board_on_screen() {
    local shot=$RW_TMP/$1.png colours
    rw_board_shown "$RW_MAIN"
    ((RW_BOARD_X > 0 && RW_BOARD_Y == 0)) \
        || rw_fail "the board is not centred across the screen: at $RW_BOARD_X,$RW_BOARD_Y"
    rw_screenshot "$RW_MAIN" "$shot"
    RW_BG=$(rw_pixel "$shot" 5 5)
    RW_BG=${RW_BG/srgb/rgb}
    # The right band ends above the control that leaves full screen, 40 x 40
    # pixels 8 from the screen's bottom-right corner, which is drawn there.
    rw_background_at "$shot" "$((RW_BOARD_X - 1))x${screen_h}+0+0" \
        && rw_background_at "$shot" "$((RW_BOARD_X - 1))x$((screen_h - 56))+$((screen_w - RW_BOARD_X + 1))+0" \
        && rw_background_at "$shot" "$((RW_BOARD_X - 57))x56+$((screen_w - RW_BOARD_X + 1))+$((screen_h - 56))" \
        || rw_fail "$1: beside the board: $RW_DETAIL"
    (($(rw_count_unlike "$shot" 40x40+$((screen_w - 48))+$((screen_h - 48)) "$RW_BG") > 100)) \
        || rw_fail "$1: no control to leave full screen in the bottom-right corner"
    colours=$(convert "$shot" -crop "$((screen_w - 2 * RW_BOARD_X))x$((screen_h * 2 / 3))+$RW_BOARD_X+0" +repage -format '%k' info:)
    ((colours > 50)) || rw_fail "$1: the board shows only $colours colours"
}

# --- 1. F11: full screen, a level played on it ----------------------------------
rw_start_main "$source_dir" "$binary"
wait_main_size "$RW_CLIENT_W" "$RW_CLIENT_H"
rw_pass "the designed window ${RW_CLIENT_W}x$RW_CLIENT_H; no settings file yet"
f11 1.5
wait_main_size "$screen_w" "$screen_h"
board_on_screen full-1
rw_pass "F11 held: the window fills the ${screen_w}x$screen_h screen; the board is drawn at $RW_ZOOM, from $RW_BOARD_X,$RW_BOARD_Y, on the window's colour $RW_BG"
rw_wait_setting FullScreen true
rw_read_deal 1
rw_sorting_cells
rw_sort_by_mouse
rw_wait_starts 2 1
rw_expect_dealt_only 2
rw_pass "level 1 sorted with the mouse on the full screen; level 2 dealt ($RW_SHAPE)"

# --- 2. F11 back to the window; closed full screen ---------------------------------
f11
wait_main_size "$RW_CLIENT_W" "$RW_CLIENT_H"
rw_wait_setting FullScreen false
rw_pass "F11 again: the designed window; $settings says FullScreen=false"
f11
wait_main_size "$screen_w" "$screen_h"
rw_wait_setting FullScreen true
rw_close_expect_success "$RW_MAIN" "full screen, with WM_DELETE_WINDOW"
rw_pass "closed full screen: the game ended with status 0"

# --- 3. A new run starts as chosen ---------------------------------------------------
rw_start_main "$source_dir" "$binary" first
wait_main_size "$screen_w" "$screen_h"
board_on_screen full-2
rw_pass "a new run starts full screen, as the settings file says"
f11
wait_main_size "$RW_CLIENT_W" "$RW_CLIENT_H"
rw_wait_setting FullScreen false
rw_close_expect_success "$RW_MAIN" "with WM_DELETE_WINDOW"
rw_pass "F11 gives the designed window back; closed with status 0"

rw_show_game_stderr
echo "realwindow fullscreen test passed in $(rw_since "$RW_STARTED")s"
