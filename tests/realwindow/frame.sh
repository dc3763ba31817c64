#!/usr/bin/env bash
# The main window on a small screen under a real window manager:
#   frame.sh BINARY XCLOSE SOURCE_DIR
# On a 1366 x 768 screen, too small for the window at its designed place
# (673, 267) once the window manager's frame is counted, the game runs under
# openbox; once the frame is known the whole framed window, title bar and
# borders included, must lie on the screen, pulled in no further than
# needed: its right edge at the screen's right edge, its bottom edge at the
# screen's bottom edge. The window is then closed politely.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
rw_take_args "$@"

readonly screen_w=1366 screen_h=768 client_w=$RW_CLIENT_W client_h=$RW_CLIENT_H

rw_init
RW_SCREEN=${screen_w}x${screen_h}x24 rw_start_xvfb
rw_start_wm
rw_pass "openbox manages the ${screen_w}x${screen_h} screen"

rw_start_main "$source_dir" "$binary"
main=$RW_MAIN

# Waits until the client area lies where the frame puts it: the framed
# window as far right and down as fits, never above or left of the screen.
deadline=$(rw_deadline "$RW_TIMEOUT")
while :; do
    extents=$(timeout 5 xprop -id "$main" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
    if [[ $extents =~ ^([0-9]+),([0-9]+),([0-9]+),([0-9]+)$ ]]; then
        left=${BASH_REMATCH[1]} right=${BASH_REMATCH[2]} top=${BASH_REMATCH[3]} bottom=${BASH_REMATCH[4]}
        frame_w=$((client_w + left + right)) frame_h=$((client_h + top + bottom))
        want_x=$((screen_w - frame_w))
        want_y=$((screen_h - frame_h < 267 ? screen_h - frame_h : 267))
        ((want_x < 0)) && want_x=0
        ((want_y < 0)) && want_y=0
        rw_window_origin "$main"
        if ((RW_ORIGIN_X == want_x + left && RW_ORIGIN_Y == want_y + top)); then
            break
        fi
    fi
    rw_expired "$deadline" \
        && rw_fail "the client area is at ${RW_ORIGIN_X:-?},${RW_ORIGIN_Y:-?} with the frame ${extents:-unknown} (left, right, top, bottom); expected $((want_x + left)),$((want_y + top))"
    sleep "$RW_POLL"
done
rw_pass "frame $extents (left, right, top, bottom): framed window ${frame_w}x${frame_h} at $want_x,$want_y, client area at $RW_ORIGIN_X,$RW_ORIGIN_Y"

((want_y + frame_h <= screen_h && want_x + frame_w <= screen_w)) \
    || rw_fail "the framed window ${frame_w}x${frame_h} at $want_x,$want_y runs off the ${screen_w}x${screen_h} screen"
shot=$RW_TMP/main.png
rw_screenshot "$main" "$shot"
[[ $(identify -format '%wx%h' "$shot") == "${client_w}x${client_h}" ]] || rw_fail "the window shows $(identify -format '%wx%h' "$shot")"
rw_pass "the whole window, title bar and borders included, is on the screen; the status bar at its bottom is seen"

rw_close_expect_success "$main" "with WM_DELETE_WINDOW"
rw_pass "closing ends the game with status 0"

rw_show_game_stderr
echo "realwindow frame test passed"
