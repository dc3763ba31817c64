#!/usr/bin/env bash
# Closing the real game window at awkward moments, on a private X server:
#   faults.sh BINARY XCLOSE SOURCE_DIR
# 1. During a drag: a dealt picture is pressed and moved with the button
#    still held when the window is asked to close.
# 2. During the feedback pause: the six pictures are sorted by colour, the
#    ten-second pause begins, and the window is asked to close.
# Each time the game must end with status 0, and the next level must never
# be dealt.
# 3. A log that cannot be created: the error box of the first showing
#    appears before the main window, and its «Завершить» button, clicked
#    with the mouse, ends the game at once with status 1.
# 4. A deal that fails when the feedback pause ends: every picture file is
#    broken after the first deal and the board is sorted; when the pause
#    ends, the next deal meets a picture it cannot decode and the error box
#    appears. After «Продолжить» the window takes input again: "?" opens
#    the About window.
# The pictures' places come from debug.txt (the order of the deal) and the
# sizes of the picture files. Stops at the first failed check with a message
# and a non-zero exit status.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
rw_take_args "$@"

xdo() {
    timeout 5 xdotool "$@" || rw_fail "xdotool $* failed"
}

start_level_lines() {
    rw_log_messages | grep -c '^StartLevel ' || true
}

# Checksum of a region's pixels in a fresh, settled picture of the window.
region_sum() {
    local geometry=$1 shot=$RW_TMP/region.png
    rw_screenshot "$main" "$shot"
    { convert "$shot" -crop "$geometry" +repage -depth 8 rgb:- 2>/dev/null || true; } \
        | md5sum | cut -d' ' -f1
}

# Waits for the game to end after rw_close; prints how long it took.
expect_clean_exit() {
    local what=$1 started ended
    started=$(rw_now)
    rw_close_expect_success "$main" "$what"
    ended=$(rw_now)
    printf 'note: the game ended %s s after the close request (%s)\n' \
        "$(awk -v a="$started" -v b="$ended" 'BEGIN { printf "%.2f", b - a }')" "$what"
}

# error_box_buttons BOX: finds the error box's two buttons as the runs of
# pixels that differ from the box's background along one row near the
# bottom; sets button_y, and end_x and default_x to the middles of
# «Завершить» and of the default button (framed in the highlight colour),
# «Продолжить».
error_box_buttons() {
    local box=$1 shot=$RW_TMP/errorbox.png box_w box_h y runs found buttons= run left right edge r b
    rw_screenshot "$box" "$shot"
    read -r box_w box_h < <(identify -format '%w %h\n' "$shot")
    for ((y = box_h - 8; y > box_h - 60 && y > 0; y--)); do
        runs=$(convert "$shot" -crop "${box_w}x1+0+$y" +repage -depth 8 txt:- | awk -F'[ ,:()]+' '
            NR == 1 { next }
            { colour = $4 "," $5 "," $6 }
            NR == 2 { background = colour }
            {
                inside = colour != background
                if (inside && start < 0) start = $1
                if (!inside && start >= 0) { if ($1 - start >= 40) printf "%d:%d ", start, $1; start = -1 }
            }
            BEGIN { start = -1 }')
        read -r -a found <<<"$runs"
        if ((${#found[@]} == 2)); then
            buttons=$runs
            button_y=$y
            break
        fi
    done
    [[ -n $buttons ]] || rw_fail "cannot find the error box's two buttons in $shot"
    end_x= default_x=
    # Windows' style draws a button's edge with a lighter outer pixel, the
    # colour a little inside it.
    local inset=0
    ((!RW_WINE)) || inset=2
    for run in $buttons; do
        left=${run%%:*} right=${run##*:}
        edge=$(convert "$shot" -crop "1x1+$((left + inset))+$button_y" +repage -depth 8 rgb:- | od -An -tu1 | xargs)
        read -r r _ b <<<"$edge"
        if ((b > r + 40)); then
            default_x=$(((left + right) / 2))
        else
            end_x=$(((left + right) / 2))
        fi
    done
    [[ -n $end_x && -n $default_x ]] \
        || rw_fail "cannot tell the error box's buttons apart (runs $buttons at y=$button_y in $shot)"
}

# error_box_of MAIN: waits for the error box beside the main window MAIN
# (a dialog with the game's title) and prints its id.
error_box_of() {
    local main=$1 deadline id
    deadline=$(rw_deadline $((RW_TIMEOUT + 15)))
    while :; do
        for id in $(rw_find_windows "$RW_MAIN_TITLE"); do
            [[ $id == "$main" ]] && continue
            # Under Wine no window is typed a dialog (see the first showing's
            # box below): there the other window of the game's title is it.
            if ((RW_WINE)) || timeout 5 xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then
                printf '%s\n' "$id"
                return 0
            fi
        done
        rw_expired "$deadline" && rw_fail "no error box appeared after the feedback pause"
        sleep "$RW_POLL"
    done
}

rw_init
rw_start_xvfb

# --- 1. Closed during a drag -------------------------------------------------
rw_start_main "$source_dir" "$binary"
main=$RW_MAIN
rw_read_deal 1
before=$(region_sum "999x300+0+$((RW_ROW_TOP - 10))")
x=$((RW_DEAL_X[0] + RW_DEAL_W[0] / 2)) y=$((RW_ROW_TOP + RW_DEAL_H[0] / 2))
xdo mousemove --window "$main" "$x" "$y"
xdo mousedown 1
xdo mousemove --window "$main" $((x + 20)) $((y - 60))
xdo mousemove --window "$main" $((x + 40)) $((y - 150))
# The picture follows the pointer: the item row no longer looks the same.
after=$(region_sum "999x300+0+$((RW_ROW_TOP - 10))")
[[ $after != "$before" ]] || rw_fail "${RW_DEAL[0]} did not follow the pointer; no drag is on"
rw_pass "${RW_DEAL[0]} is being dragged"

expect_clean_exit "during a drag"
xdo mouseup 1
(($(start_level_lines) == 1)) \
    || rw_fail "debug.txt holds $(start_level_lines) StartLevel lines; the close dealt again"
rw_pass "closed during a drag: status 0, nothing dealt after"

# --- 2. Closed during the feedback pause ------------------------------------
rw_start_main "$source_dir" "$binary" drag
main=$RW_MAIN
rw_read_deal 1
rw_sorting_cells

quiet_band=$(region_sum "$RW_FEEDBACK_BAND")
for i in "${!RW_DEAL[@]}"; do
    x=$((RW_DEAL_X[i] + RW_DEAL_W[i] / 2)) y=$((RW_ROW_TOP + RW_DEAL_H[i] / 2))
    # shellcheck disable=SC2086 # GRID COL ROW
    read -r tx ty < <(rw_cell_centre ${RW_CELLS[i]})
    xdo mousemove --window "$main" "$x" "$y"
    xdo mousedown 1
    xdo mousemove --window "$main" $(((x + tx) / 2)) $(((y + ty) / 2))
    xdo mousemove --window "$main" "$tx" "$ty"
    xdo mouseup 1
done
rw_pass "six pictures dropped into the grids by colour: $(rw_deal_text)"

# The feedback covers the band below the item row while the pause lasts.
deadline=$(rw_deadline "$RW_TIMEOUT")
while [[ $(region_sum "$RW_FEEDBACK_BAND") == "$quiet_band" ]]; do
    rw_expired "$deadline" && rw_fail "no feedback appeared after the board was full"
done
(($(start_level_lines) == 1)) \
    || rw_fail "the next level was dealt before the window could be closed during the pause"
rw_pass "the feedback pause is on"

expect_clean_exit "during the feedback pause"
(($(start_level_lines) == 1)) \
    || rw_fail "debug.txt holds $(start_level_lines) StartLevel lines: the close request waited for the pause to end, and the next level was dealt before the game ended"
rw_pass "closed during the feedback pause: status 0, the next level never dealt"

# --- 3. The error box's end button ---------------------------------------------
mv "$RW_WORKDIR" "$RW_WORKDIR.pause"
rw_make_workdir "$source_dir"
mkdir "$RW_WORKDIR/debug.txt" # the log cannot be created
rw_start_game "$binary"
rw_wait_window "$RW_MAIN_TITLE"
box=$RW_WINDOW
box_size=$(timeout 5 xwininfo -id "$box" | awk -F: '/^ *Width/ { w = $2 + 0 } /^ *Height/ { h = $2 + 0 } END { print w "x" h }')
[[ $box_size != 999x742 ]] || rw_fail "the main window was shown before the error box"
# Windows has no window types: Wine marks as a dialog only a window that has
# an owner, and the box comes before the main window. Its size and buttons
# tell it there.
if ((!RW_WINE)); then
    timeout 5 xprop -id "$box" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG \
        || rw_fail "the window titled \"$RW_MAIN_TITLE\" ($box_size) is not the error box"
fi
rw_pass "the error box of the first showing is up ($box_size), the main window is not"

error_box_buttons "$box"
rw_click "$box" "$end_x" "$button_y"
rw_wait_exit
((RW_GAME_STATUS == 1)) || rw_fail "the end button left the game with status $RW_GAME_STATUS, not 1"
[[ -z $(rw_find_windows "$RW_MAIN_TITLE") ]] || rw_fail "a window is still shown after the end button"
[[ -d $RW_WORKDIR/debug.txt ]] || rw_fail "debug.txt changed"
rw_pass "«Завершить» at $end_x,$button_y ended the game at once with status 1; the main window was never shown"

# --- 4. The deal after the pause fails ---------------------------------------
rw_start_main "$source_dir" "$binary" logfault
main=$RW_MAIN
rw_read_deal 1
rw_sorting_cells
for picture in "$RW_WORKDIR"/images/*.png; do
    printf 'not a picture\n' >"$picture"
done
rw_sort_by_mouse
rw_pass "every picture file broken, six pictures dropped into the grids by colour: $(rw_deal_text)"
box=$(error_box_of "$main")
(($(start_level_lines) == 2)) || rw_fail "the error box came without the next deal"
error_box_buttons "$box"
rw_click "$box" "$default_x" "$button_y"
rw_wait_window_gone "$box"
rw_pass "the next deal met a broken picture: the error box, «Продолжить» at $default_x,$button_y"
rw_open_about "$main"
rw_ok_about "$RW_WINDOW" "$main"
rw_pass "after the failed deal the window takes input: \"?\" opened the About window"
expect_clean_exit "after the failed deal"

rw_show_game_stderr
echo "realwindow faults test passed"
