#!/usr/bin/env bash
# The main window at a desktop scale that makes it too large for the screen:
#   fit.sh BINARY XCLOSE SOURCE_DIR WIDTHxHEIGHT SCALE [play]
# On a WIDTH x HEIGHT screen under openbox, the game runs with
# QT_SCALE_FACTOR=SCALE, at which its designed size with the window
# manager's frame no longer fits the screen (999 x 742 at 1.5 is 1499 x 1113
# device pixels). The framed window must lie wholly on the screen, smaller
# than the designed size by one scale for both sides, and show the board:
# the level's grids and six pictures, its status bar at the bottom. With
# "play", the game then plays as at its designed size: level 1 sorted with
# keys alone, level 2 with the mouse on the smaller board, and debug.txt
# reads as it does at scale 1 (each StartLevel followed by its deal alone).
# Then it is closed politely.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
# shellcheck source-path=SCRIPTDIR source=keylib.sh
source "$(dirname "${BASH_SOURCE[0]}")/keylib.sh"
(($# == 5 || $# == 6)) || { echo "usage: $0 BINARY XCLOSE SOURCE_DIR WIDTHxHEIGHT SCALE [play]" >&2; exit 2; }
[[ ${6:-play} == play ]] || { echo "fit.sh: unknown argument $6" >&2; exit 2; }
readonly play=$(($# == 6))
rw_take_args "${@:1:3}"
[[ $4 =~ ^([0-9]+)x([0-9]+)$ ]] || { echo "fit.sh: bad screen size $4" >&2; exit 2; }
readonly screen_w=${BASH_REMATCH[1]} screen_h=${BASH_REMATCH[2]} scale=$5

rw_init
RW_SCREEN=${screen_w}x${screen_h}x24 rw_start_xvfb
rw_start_wm
rw_pass "openbox manages the ${screen_w}x${screen_h} screen"

RW_GAME_SCALE=$scale rw_start_main "$source_dir" "$binary"
main=$RW_MAIN

deadline=$(rw_deadline "$RW_TIMEOUT")
while :; do
    extents=$(timeout 5 xprop -id "$main" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
    geometry=$(timeout 5 xwininfo -id "$main" 2>/dev/null \
        | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
               /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }')
    read -r x y w h <<<"$geometry"
    if [[ $extents =~ ^([0-9]+),([0-9]+),([0-9]+),([0-9]+)$ && -n ${h:-} ]]; then
        left=${BASH_REMATCH[1]} right=${BASH_REMATCH[2]} top=${BASH_REMATCH[3]} bottom=${BASH_REMATCH[4]}
        outer_x=$((x - left)) outer_y=$((y - top))
        outer_w=$((w + left + right)) outer_h=$((h + top + bottom))
        ((outer_x >= 0 && outer_y >= 0 && outer_x + outer_w <= screen_w && outer_y + outer_h <= screen_h)) && break
    fi
    rw_expired "$deadline" \
        && rw_fail "the framed window ${outer_w:-?}x${outer_h:-?} at ${outer_x:-?},${outer_y:-?} (frame ${extents:-unknown}) does not lie on the ${screen_w}x${screen_h} screen"
    sleep "$RW_POLL"
done
designed_w=$(awk -v s="$scale" 'BEGIN { printf "%d", 999 * s }')
designed_h=$(awk -v s="$scale" 'BEGIN { printf "%d", 742 * s }')
((w < designed_w && h < designed_h)) || rw_fail "the window is ${w}x${h}, not smaller than the designed ${designed_w}x${designed_h}"
# One scale for both sides: the proportions are the designed ones.
awk -v w="$w" -v h="$h" 'BEGIN { r = (w / h) / (999 / 742); exit !(r > 0.99 && r < 1.01) }' \
    || rw_fail "the window ${w}x${h} does not keep the designed proportions"
rw_pass "at scale $scale the framed window ${outer_w}x${outer_h} lies at ${outer_x},${outer_y} on the screen; its board ${w}x${h} against the designed ${designed_w}x${designed_h}"

shot=$RW_TMP/main.png
rw_screenshot "$main" "$shot"
# The status bar's grey line runs across the bottom; the board above it is
# not one colour.
colours=$(convert "$shot" -crop "${w}x$((h * 2 / 3))+0+0" +repage -format '%k' info:)
((colours > 50)) || rw_fail "the board shows only $colours colours"
rw_pass "the screenshot shows the board ($colours colours)"

# Level 1 with keys alone, level 2 with the mouse: the board is drawn
# smaller, and the game is the same game.
if ((play)); then
    rw_board_shown "$main"
    timeout 5 xdotool windowactivate --sync "$main" >/dev/null 2>&1 \
        || timeout 5 xdotool windowfocus --sync "$main" || rw_fail "xdotool could not focus window $main"
    rw_read_deal 1
    rw_sorting_cells
    kp_keys Tab
    kp_sort
    rw_wait_starts 2 1
    rw_pass "level 1 sorted with keys alone; level 2 dealt"
    rw_read_deal 2
    rw_sorting_cells
    rw_sort_by_mouse
    rw_wait_starts 3 1
    rw_pass "level 2 sorted with the mouse on the board drawn at $RW_ZOOM; level 3 dealt"
    rw_expect_dealt_only 3
    rw_pass "debug.txt reads as at scale 1: $RW_SHAPE"
fi

rw_close_expect_success "$main" "with WM_DELETE_WINDOW"
rw_pass "closing ends the game with status 0"
rw_show_game_stderr
echo "realwindow fit test passed"
