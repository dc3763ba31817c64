#!/usr/bin/env bash
# Keys pressed during the feedback pause, on the real game on a private X
# server:
#   keypause.sh BINARY XCLOSE SOURCE_DIR
#   1. level 1 sorted right with keys alone; the praise shows;
#   2. during the ten-second pause Right, Right and Space are pressed: the
#      window shows no mark and level 2 is not dealt yet;
#   3. after the pause level 2 is dealt and the held keys act on it: the ring
#      came to its leftmost picture (the last action was a key), the two
#      Rights moved it to the third picture, Space picked that one up;
#   4. Space puts it into grid 1, column 0, row 0 and the ring returns to
#      the leftmost picture;
#   5. closing the main window ends the program with exit status 0.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
# shellcheck source-path=SCRIPTDIR source=keylib.sh
source "$(dirname "${BASH_SOURCE[0]}")/keylib.sh"
rw_take_args "$@"

placed_first() {
    rw_row_slot_empty "$1" 2 && rw_cell_filled "$1" 2 1 0 0 && no_cursor "$1" && ring_on "$1" 0
}

kp_start "$source_dir" "$binary"
main=$RW_MAIN

# --- 1. Level 1 with keys ---------------------------------------------------------
rw_read_deal 1
rw_sorting_cells
kp_keys Tab
for i in "${!RW_DEAL[@]}"; do
    read -r g c r <<<"${RW_CELLS[i]}"
    kp_keys space
    kp_cursor_to "$g" "$c" "$r"
    last_key=$(rw_now)
    kp_keys space
done
rw_wait_shot praise verdict_without_marks
rw_pass "level 1 sorted with keys: $(rw_deal_text); praise shown"

# --- 2. Keys during the pause ----------------------------------------------------
kp_keys Right Right space
pressed=$(rw_since "$last_key")
(($(rw_count_starts 2) == 0)) || rw_fail "level 2 was dealt before the keys had been pressed (${pressed}s after the last put-down)"
rw_wait_shot pause-after-keys verdict_without_marks
(($(rw_count_starts 2) == 0)) || rw_fail "level 2 was dealt while the pause was being looked at"
rw_pass "Right, Right, Space pressed ${pressed}s after the last put-down, in the pause: nothing marked, no deal yet"

# --- 3. The held keys act on the new deal -------------------------------------------
rw_wait_starts 2 1
rw_read_deal 2
rw_wait_shot held-keys held_with_cursor 2 1 0 0
rw_pass "after the pause: level 2 dealt, ${RW_DEAL[2]} (the third picture) held, the cursor in grid 1, column 0, row 0"

# --- 4. Put down -------------------------------------------------------------------
kp_keys space
rw_wait_shot put-down placed_first
rw_pass "Space puts ${RW_DEAL[2]} into grid 1, column 0, row 0; the ring is back on ${RW_DEAL[0]}"

# --- 5. Closing ------------------------------------------------------------------
rw_close_expect_success "$main" "with WM_DELETE_WINDOW"
rw_pass "closing the main window ends the game with status 0"

rw_show_game_stderr
echo "realwindow keypause test passed in $(rw_since "$RW_STARTED")s ($RW_SHOTS screenshots checked)"
