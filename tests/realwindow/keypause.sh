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

verdict_without_marks() {
    verdict "$1" && no_marks "$1"
}

held_with_cursor() {
    held_on "$1" "$2" && cursor_on "$1" "$3" "$4" "$5"
}

placed_first() {
    row_slot_empty "$1" 2 && in_cell "$1" 2 1 0 0 && no_cursor "$1" && ring_on "$1" 0
}

kp_start "$source_dir" "$binary"

# --- 1. Level 1 with keys ---------------------------------------------------------
kp_read_deal 1
kp_sorting_cells
kp_keys Tab
for i in "${!deal[@]}"; do
    read -r g c r <<<"${cells[i]}"
    kp_keys space
    kp_cursor_to "$g" "$c" "$r"
    last_key=$(rw_now)
    kp_keys space
done
kp_shot praise verdict_without_marks
pass "level 1 sorted with keys: $(kp_deal_text); praise shown"

# --- 2. Keys during the pause ----------------------------------------------------
kp_keys Right Right space
pressed=$(kp_since "$last_key")
(($(kp_count_starts 2) == 0)) || rw_fail "level 2 was dealt before the keys had been pressed (${pressed}s after the last put-down)"
kp_shot pause-after-keys verdict_without_marks
(($(kp_count_starts 2) == 0)) || rw_fail "level 2 was dealt while the pause was being looked at"
pass "Right, Right, Space pressed ${pressed}s after the last put-down, in the pause: nothing marked, no deal yet"

# --- 3. The held keys act on the new deal -------------------------------------------
kp_wait_starts 2 1
kp_read_deal 2
kp_shot held-keys held_with_cursor 2 1 0 0
pass "after the pause: level 2 dealt, ${deal[2]} (the third picture) held, the cursor in grid 1, column 0, row 0"

# --- 4. Put down -------------------------------------------------------------------
kp_keys space
kp_shot put-down placed_first
pass "Space puts ${deal[2]} into grid 1, column 0, row 0; the ring is back on ${deal[0]}"

# --- 5. Closing ------------------------------------------------------------------
rw_close_expect_success "$main" "with WM_DELETE_WINDOW"
pass "closing the main window ends the game with status 0"

rw_show_game_stderr
echo "realwindow keypause test passed in $(kp_since "$kp_started")s ($kp_shots screenshots checked)"
