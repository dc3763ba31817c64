#!/usr/bin/env bash
# Plays the real game with switches on a private X server:
#   switches.sh BINARY XCLOSE SOURCE_DIR
# Two runs of the program, each with its settings file written before it
# starts, driven by xdotool and checked from outside through screenshots:
#   1. one switch (Switches/Mode=1, a step of SW_STEP seconds): level 1
#      sorted right with Space alone, each press timed from the one before
#      to come while the wanted target is highlighted: the held ring round
#      the picture taken, each picture in the first free cell of its grid,
#      the praise and level 2 after the pause; twelve presses;
#   2. two switches (Switches/Mode=2): level 1 sorted right with Space
#      moving the highlight and Enter taking; the praise and level 2;
#   3. closing the main window ends the program with exit status 0.
# SW_KEYS=mouse presses the left and right mouse buttons instead of Space
# and Enter; SW_LEVELS=N plays N levels in each mode; SW_SHOTS=DIR keeps a
# picture of the window at each take there.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
# shellcheck source-path=SCRIPTDIR source=keylib.sh
source "$(dirname "${BASH_SOURCE[0]}")/keylib.sh"
rw_take_args "$@"

SW_STEP=${SW_STEP:-1.5}
SW_KEYS=${SW_KEYS:-keys}
SW_SHOTS=${SW_SHOTS:-}
sw_presses=0
sw_last=0

# sw_settings MODE: the settings file the next run reads.
sw_settings() {
    mkdir -p "$XDG_CONFIG_HOME/trimbola"
    printf '[Switches]\nMode=%s\nStepMs=%s\nRepeatMs=300\n' "$1" \
        "$(awk -v s="$SW_STEP" 'BEGIN { printf "%d", s * 1000 }')" \
        >"$XDG_CONFIG_HOME/trimbola/trimbola.conf"
}

# sw_press 1|2: one press of a switch: Space or Enter, or the left or
# right mouse button over an empty place of the window.
sw_press() {
    if [[ $SW_KEYS == mouse ]]; then
        timeout 5 xdotool click "$([[ $1 == 1 ]] && echo 1 || echo 3)" \
            || rw_fail "xdotool could not click"
    else
        timeout 5 xdotool key "$([[ $1 == 1 ]] && echo space || echo Return)" \
            || rw_fail "xdotool could not press switch $1"
    fi
    sw_last=$(rw_now)
    sw_presses=$((sw_presses + 1))
}

# sw_press_on K COUNT: with one switch, the press that comes while target K
# (from 0) of COUNT is highlighted, timed from the last press: the first
# target stays a step and a half, the others a step each; aimed at the
# middle of K's time, a round later where that has already begun.
sw_press_on() {
    local k=$1 count=$2 at wait
    at=$(awk -v k="$k" -v s="$SW_STEP" 'BEGIN { printf "%.3f", k == 0 ? 0.75 * s : (k + 1) * s }')
    wait=$(awk -v last="$sw_last" -v at="$at" -v now="$(rw_now)" -v s="$SW_STEP" -v n="$count" '
        BEGIN { w = last + at - now; while (w < 0.3 * s) w += (n + 0.5) * s - 0.5 * s; printf "%.3f", w }')
    sleep "$wait"
    sw_press 1
}

# sw_shot NAME: keeps a picture of the window where SW_SHOTS asks for it.
sw_shot() {
    [[ -n $SW_SHOTS ]] || return 0
    mkdir -p "$SW_SHOTS"
    rw_grab "$RW_MAIN" "$SW_SHOTS/$1.png" || true
}

# held_one SHOT: some picture of the row has the held ring; RW_HELD says which.
held_one() {
    local i
    for i in "${!RW_DEAL[@]}"; do
        if held_on "$1" "$i"; then
            RW_HELD=$i
            return 0
        fi
    done
    RW_DETAIL="no picture has the held ring"
    return 1
}

# sw_play_level MODE: sorts the deal right with the switches; the first
# press takes whatever picture is highlighted, then always the leftmost.
sw_play_level() {
    local mode=$1 i g k n cell placed=0 left
    local -a target_grid=() in_row=(1 1 1 1 1 1) filled=(0 0 0 0)
    rw_sorting_cells
    for i in "${!RW_CELLS[@]}"; do
        read -r g _ <<<"${RW_CELLS[i]}"
        target_grid[i]=$g
    done
    sw_presses=0
    while ((placed < 6)); do
        if ((placed == 0)); then
            sw_press "$mode"
            rw_wait_shot "take-$mode-$placed" held_one
            i=$RW_HELD
        else
            # The leftmost picture still in the row is the first target.
            for left in 0 1 2 3 4 5; do ((in_row[left])) && break; done
            i=$left
            if ((mode == 1)); then sw_press_on 0 $((6 - placed)); else sw_press 2; fi
            rw_wait_shot "take-$mode-$placed" held_on "$i"
        fi
        sw_shot "mode$mode-take$placed"
        g=${target_grid[i]}
        # The grids with a free cell, then the way back.
        n=0
        for k in $(seq 1 "${#RW_GRID_LEFTS[@]}"); do
            ((filled[k] < RW_GRID_COLS * RW_GRID_ROWS)) && n=$((n + 1))
        done
        if ((mode == 1)); then
            sw_press_on $((g - 1)) $((n + 1))
        else
            for ((k = 1; k < g; k++)); do
                sleep 0.35
                sw_press 1
            done
            sleep 0.35
            sw_shot "mode$mode-grid$placed"
            sw_press 2
        fi
        k=${filled[g]}
        cell="$g $((k % RW_GRID_COLS)) $((k / RW_GRID_COLS))"
        filled[g]=$((k + 1))
        in_row[i]=0
        placed=$((placed + 1))
        if ((placed < 6)); then
            # shellcheck disable=SC2086 # the cell's three numbers
            rw_wait_shot "put-$mode-$placed" rw_cell_filled "$i" $cell
        fi
        sleep 0.35
    done
}

# sw_levels MODE WHAT: SW_LEVELS levels (1 unless set) sorted right, each
# to its praise and the next level's deal.
sw_levels() {
    local mode=$1 level
    for ((level = 1; level <= ${SW_LEVELS:-1}; level++)); do
        rw_read_deal "$level"
        rw_pass "$2: level $level $(rw_deal_text)"
        sw_play_level "$mode"
        rw_wait_shot "praise-$mode-$level" rw_verdict "$RW_PRAISE"
        rw_pass "level $level sorted right with $SW_KEYS in $sw_presses presses; praise"
        if ((mode == 1 && sw_presses != 12)); then
            rw_fail "one switch took $sw_presses presses, not 12"
        fi
        rw_wait_starts $((level + 1)) 1
        rw_pass "level $((level + 1)) dealt after the pause"
    done
}

rw_init
rw_start_xvfb

# --- 1. One switch -------------------------------------------------------------
sw_settings 1
rw_start_main "$source_dir" "$binary"
main=$RW_MAIN
rw_screenshot "$RW_MAIN" "$RW_TMP/start.png"
rw_read_background "$RW_TMP/start.png"
timeout 5 xdotool mousemove $((RW_ORIGIN_X + 700)) $((RW_ORIGIN_Y + 600)) \
    || rw_fail "xdotool could not move the pointer"
timeout 5 xdotool windowfocus --sync "$RW_MAIN" || rw_fail "xdotool could not focus window $RW_MAIN"
sw_levels 1 "one switch, a step of ${SW_STEP}s"
rw_close_expect_success "$main" "with WM_DELETE_WINDOW"

# --- 2. Two switches -----------------------------------------------------------
sw_settings 2
rw_start_main "$source_dir" "$binary" one-switch
main=$RW_MAIN
timeout 5 xdotool mousemove $((RW_ORIGIN_X + 700)) $((RW_ORIGIN_Y + 600)) \
    || rw_fail "xdotool could not move the pointer"
timeout 5 xdotool windowfocus --sync "$RW_MAIN" || rw_fail "xdotool could not focus window $RW_MAIN"
sw_levels 2 "two switches"

# --- 3. Closing ----------------------------------------------------------------
rw_close_expect_success "$main" "with WM_DELETE_WINDOW"
rw_pass "closing the main window ends the game with status 0"

rw_show_game_stderr
echo "realwindow switches test passed in $(rw_since "$RW_STARTED")s ($RW_SHOTS screenshots checked)"
