#!/usr/bin/env bash
# Plays the real game with the keyboard on a private X server:
#   keys.sh BINARY XCLOSE SOURCE_DIR
# One run of the program, driven by xdotool key presses and checked from
# outside through debug.txt and screenshots:
#   1. nothing is marked until a key; Tab rings the leftmost picture;
#   2. level 1 sorted right with keys alone: Space picks the ringed picture
#      up (held ring, cell cursor in grid 1, column 0, row 0), the arrows
#      move the cursor, Space puts it down centred in its cell and the ring
#      returns to the leftmost picture; once Esc puts a held picture back,
#      once a put-down onto an occupied cell is refused;
#   3. the last put-down shows the praise with no mark left on the window,
#      and after the pause level 2 is dealt with the ring on its leftmost
#      picture and no other pixel of a mark;
#   4. level 2 sorted right with the mouse: the first press takes the ring
#      away; praise, pause, level 3;
#   5. debug.txt of the level played with keys reads as that of the level
#      played with the mouse: StartLevel, the deal, nothing else;
#   6. closing the main window ends the program with exit status 0.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
# shellcheck source-path=SCRIPTDIR source=keylib.sh
source "$(dirname "${BASH_SOURCE[0]}")/keylib.sh"
rw_take_args "$@"

# placed SHOT I G C R: picture I has left the row for cell G C R, the cursor
# is gone and the ring stands on the next picture (none after the last).
placed() {
    rw_row_slot_empty "$1" "$2" && rw_cell_filled "$@" && no_cursor "$1" || return 1
    if (($2 < 5)); then ring_on "$1" $(($2 + 1)); fi
}

# still_in_row SHOT I: picture I is in its place, ringed, and nothing is held.
still_in_row() {
    rw_row_slot_full "$1" "$2" && ring_on "$1" "$2" && no_cursor "$1"
}

kp_start "$source_dir" "$binary"
main=$RW_MAIN
rw_pass "main window $main has the keyboard"

# --- 1. Nothing until a key; Tab rings the leftmost ---------------------------------
rw_read_deal 1
rw_sorting_cells
rw_wait_shot before-keys no_marks
kp_keys Tab
rw_wait_shot tab only_ring_on 0
rw_pass "level 1: $(rw_deal_text); Tab rings ${RW_DEAL[0]}"

# --- 2. Level 1 with keys alone --------------------------------------------------
read -r g c r <<<"${RW_CELLS[0]}"
kp_keys space
rw_wait_shot pick-0 held_with_cursor 0 1 0 0
rw_pass "Space picks ${RW_DEAL[0]} up: held ring round it, cursor in grid 1, column 0, row 0"
kp_cursor_to "$g" "$c" "$r"
rw_wait_shot cursor-0 held_with_cursor 0 "$g" "$c" "$r"
kp_keys space
rw_wait_shot put-0 placed 0 "$g" "$c" "$r"
rw_pass "arrows and Space put ${RW_DEAL[0]} into grid $g, column $c, row $r; the ring is on ${RW_DEAL[1]}"
read -r -a first_cell <<<"${RW_CELLS[0]}"

kp_keys space
read -r -a next_cell <<<"$(kp_next_cell "${first_cell[@]}")"
rw_wait_shot pick-1 held_with_copy 1 "${next_cell[@]}"
rw_pass "Space picks ${RW_DEAL[1]} up with the cursor beside the cell last used, in ${next_cell[*]}, and its faded copy there"
kp_keys Right Escape
rw_wait_shot esc still_in_row 1
rw_pass "Esc puts the held ${RW_DEAL[1]} back: it stays in the row, ringed, the cursor gone"
kp_keys Right space Escape
rw_wait_shot esc-2 still_in_row 2
rw_pass "Esc puts the held ${RW_DEAL[2]} back: the ring stays on it, not on the leftmost"
kp_keys Left

kp_keys space
kp_cursor_to "${first_cell[@]}"
rw_wait_shot over-occupied held_with_cursor 1 "${first_cell[@]}"
kp_keys space
rw_wait_shot refused still_in_row 1
rw_cell_filled "$RW_TMP/refused.png" 0 "${first_cell[@]}" || rw_fail "after the refused put-down: $RW_DETAIL"
rw_pass "a put-down of ${RW_DEAL[1]} onto the cell of ${RW_DEAL[0]} is refused: ${RW_DEAL[1]} stays in the row"

for i in 1 2 3 4 5; do
    read -r g c r <<<"${RW_CELLS[i]}"
    kp_keys space
    kp_cursor_to "$g" "$c" "$r"
    last_key=$(rw_now)
    kp_keys space
    if ((i < 5)); then
        rw_wait_shot "put-$i" placed "$i" "$g" "$c" "$r"
    fi
done
rw_pass "every picture put into the grid of its colour with keys alone"

# --- 3. Verdict, pause, level 2 with the ring on its leftmost picture --------------
rw_wait_shot praise verdict_without_marks
rw_cell_filled "$RW_TMP/praise.png" 5 "$g" "$c" "$r" || rw_fail "the verdict: $RW_DETAIL"
rw_pass "the last put-down shows the praise $(rw_since "$last_key")s later; no mark on the window"
rw_wait_starts 2 1
pause=$(rw_since "$last_key")
awk -v p="$pause" 'BEGIN { exit !(p >= 9.5) }' || rw_fail "level 2 came ${pause}s after the last put-down"
rw_read_deal 2
rw_wait_shot level2-ring only_ring_on 0
rw_pass "level 2 dealt ${pause}s after the last put-down; the ring stands on ${RW_DEAL[0]}, nothing else is marked"

# --- 4. Level 2 with the mouse --------------------------------------------------
rw_sorting_cells
for i in "${!RW_DEAL[@]}"; do
    read -r g c r <<<"${RW_CELLS[i]}"
    rw_to $((RW_DEAL_X[i] + RW_DEAL_W[i] / 2)) $((RW_ROW_TOP + RW_DEAL_H[i] / 2))
    rw_press
    # shellcheck disable=SC2046 # the centre's two numbers
    rw_to $(rw_cell_centre "$g" "$c" "$r")
    sleep 0.1
    last_drop=$(rw_now)
    timeout 5 xdotool mouseup 1 || rw_fail "xdotool mouseup failed"
    if ((i == 0)); then
        rw_wait_shot mouse-0 no_marks
        rw_pass "the first press of the mouse takes the ring away"
    fi
    if ((i < 5)); then
        rw_wait_shot "drop-$i" rw_row_slot_empty "$i"
    fi
done
rw_wait_shot praise-2 verdict_without_marks
rw_wait_starts 3 1
rw_pass "level 2 sorted with the mouse; praise, and level 3 $(rw_since "$last_drop")s after the last drop"

# --- 5. The log ------------------------------------------------------------------
rw_expect_dealt_only 3
rw_pass "debug.txt: the level played with keys logged as the one played with the mouse ($RW_SHAPE)"

# --- 6. Closing ------------------------------------------------------------------
rw_close_expect_success "$main" "with WM_DELETE_WINDOW"
rw_pass "closing the main window ends the game with status 0"

rw_show_game_stderr
echo "realwindow keys test passed in $(rw_since "$RW_STARTED")s ($RW_SHOTS screenshots checked)"
