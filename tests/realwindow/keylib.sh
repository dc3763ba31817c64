# shellcheck shell=bash
# The RW_ variables are lib.sh's.
# shellcheck disable=SC2034,SC2153
# Helpers for playing the real game window with the keyboard and checking
# the marks it draws. Source lib.sh first, then this file.
#
#   kp_start SOURCE BINARY     the game (rw_start_main) with the keyboard's
#                              focus; RW_BG read from its first picture
#   kp_keys KEY...             key presses, as xdotool names them (or
#                              through KP_PRESS)
#   kp_cursor_to G C R         moves the cell cursor there from wherever it is
#   kp_next_cell G C R         the cell after G C R in the order a grid is read,
#                              on into the next grid and round to grid 1
#   kp_sort                    puts every picture of the deal into its cell
#                              of RW_CELLS with keys alone, the ring on the
#                              leftmost picture to begin with
#   checks for rw_wait_shot: ring_on I, held_on I, cursor_on G C R,
#   no_cursor, only_ring_on I, no_marks, held_with_cursor I G C R,
#   copy_in I G C R, held_with_copy I G C R, verdict_without_marks

# The marks: the blue ring round the picture the keys act on (and the cell
# cursor, in the same blue), the orange ring round a held picture.
readonly kp_ring="rgb(0,90,255)" kp_held="rgb(255,106,0)"
readonly kp_ring_width=4 kp_held_width=6 kp_ring_reach=6
readonly kp_cursor_width=5 kp_cursor_inset=3
readonly kp_window="${RW_CLIENT_W}x${RW_CLIENT_H}+0+0" kp_grids="${RW_CLIENT_W}x312+0+62"

kp_start() {
    rw_init
    rw_start_xvfb
    rw_start_main "$1" "$2"
    rw_screenshot "$RW_MAIN" "$RW_TMP/start.png"
    rw_read_background "$RW_TMP/start.png"
    # No window manager: the pointer rests over the window, which takes the
    # keyboard.
    timeout 5 xdotool mousemove $((RW_ORIGIN_X + 700)) $((RW_ORIGIN_Y + 600)) \
        || rw_fail "xdotool could not move the pointer"
    timeout 5 xdotool windowfocus --sync "$RW_MAIN" || rw_fail "xdotool could not focus window $RW_MAIN"
}

# Where KP_PRESS names a function, it presses the keys instead of xdotool
# (the same key names, which are X keysyms).
kp_keys() {
    sleep 0.1
    if [[ -n ${KP_PRESS:-} ]]; then
        "$KP_PRESS" "$@"
        return
    fi
    timeout 20 xdotool key --delay 120 "$@" || rw_fail "xdotool could not press $*"
}

# The cursor starts where the last put-down was (or beside it), so it is
# first sent to grid 1, column 0, row 0: the arrows stop at the outer edges.
kp_cursor_to() {
    local grid=$1 col=$2 row=$3 i presses=(Up Up)
    for ((i = 1; i < ${#RW_GRID_LEFTS[@]} * RW_GRID_COLS; i++)); do presses+=(Left); done
    for ((i = 0; i < row; i++)); do presses+=(Down); done
    for ((i = 0; i < (grid - 1) * RW_GRID_COLS + col; i++)); do presses+=(Right); done
    ((${#presses[@]} == 0)) || kp_keys "${presses[@]}"
}

kp_next_cell() {
    local grid=$1 col=$2 row=$3
    if ((col + 1 < RW_GRID_COLS)); then
        echo "$grid $((col + 1)) $row"
    elif ((row + 1 < RW_GRID_ROWS)); then
        echo "$grid 0 $((row + 1))"
    else
        echo "$((grid % ${#RW_GRID_LEFTS[@]} + 1)) 0 0"
    fi
}

kp_sort() {
    local i g c r
    for i in "${!RW_DEAL[@]}"; do
        read -r g c r <<<"${RW_CELLS[i]}"
        kp_keys space
        kp_cursor_to "$g" "$c" "$r"
        kp_keys space
    done
}

# all_of SHOT GEOMETRY COLOUR WHAT: every pixel of the region is COLOUR.
all_of() {
    local n
    n=$(rw_count_unlike "$1" "$2" "$3")
    if [[ $n != 0 ]]; then
        RW_DETAIL="$4: $n pixels of $2 are not $3"
        return 1
    fi
}

# none_of SHOT GEOMETRY COLOUR WHAT: no pixel of the region is exactly COLOUR.
none_of() {
    local n
    n=$(rw_count_colour "$1" "$2" "$3")
    if [[ $n != 0 ]]; then
        RW_DETAIL="$4: $n pixels of $2 are $3"
        return 1
    fi
}

# The top and bottom bands of a ring of WIDTH round picture I.
ring_bands() {
    local i=$1 width=$2 x y w h
    x=$((RW_DEAL_X[i] - kp_ring_reach))
    w=$((RW_DEAL_W[i] + 2 * kp_ring_reach))
    y=$((RW_ROW_TOP - kp_ring_reach))
    h=$((RW_DEAL_H[i] + 2 * kp_ring_reach))
    printf '%s\n' "${w}x${width}+$x+$y" "${w}x${width}+$x+$((y + h - width))" \
        "${width}x${h}+$x+$y" "${width}x${h}+$((x + w - width))+$y"
}

ring_on() {
    local band
    for band in $(ring_bands "$2" "$kp_ring_width"); do
        all_of "$1" "$band" "$kp_ring" "ring round ${RW_DEAL[$2]}" || return 1
    done
    none_of "$1" "$kp_window" "$kp_held" "held ring" || return 1
}

held_on() {
    local band
    for band in $(ring_bands "$2" "$kp_held_width"); do
        all_of "$1" "$band" "$kp_held" "held ring round ${RW_DEAL[$2]}" || return 1
    done
}

cursor_on() {
    local shot=$1 x y w h t=$kp_cursor_width
    x=$(($(rw_cell_left "$2" "$3") + kp_cursor_inset))
    y=$(($(rw_cell_top "$4") + kp_cursor_inset))
    w=$((RW_CELL_W - 2 * kp_cursor_inset))
    h=$((RW_CELL_H - 2 * kp_cursor_inset))
    all_of "$shot" "${w}x${t}+$x+$y" "$kp_ring" "top of the cursor in $2 $3 $4" || return 1
    all_of "$shot" "${t}x${h}+$x+$y" "$kp_ring" "left of the cursor in $2 $3 $4" || return 1
    all_of "$shot" "${w}x${t}+$x+$((y + h - t))" "$kp_ring" "bottom of the cursor in $2 $3 $4" || return 1
    all_of "$shot" "${t}x${h}+$((x + w - t))+$y" "$kp_ring" "right of the cursor in $2 $3 $4" || return 1
    # Nowhere else on the grids.
    [[ $(rw_count_colour "$shot" "$kp_grids" "$kp_ring") == $((2 * t * (w + h - 2 * t))) ]] \
        || { RW_DETAIL="cursor pixels outside cell $2 $3 $4"; return 1; }
}

no_cursor() {
    none_of "$1" "$kp_grids" "$kp_ring" "cursor on the grids"
}

# only_ring_on SHOT I: the ring round picture I and no other pixel of either
# mark anywhere in the window.
only_ring_on() {
    local i=$2 outer inner
    ring_on "$1" "$i" || return 1
    outer=$(((RW_DEAL_W[i] + 2 * kp_ring_reach) * (RW_DEAL_H[i] + 2 * kp_ring_reach)))
    inner=$(((RW_DEAL_W[i] + 2 * (kp_ring_reach - kp_ring_width)) * (RW_DEAL_H[i] + 2 * (kp_ring_reach - kp_ring_width))))
    [[ $(rw_count_colour "$1" "$kp_window" "$kp_ring") == $((outer - inner)) ]] \
        || { RW_DETAIL="ring-coloured pixels besides the ring round ${RW_DEAL[i]}"; return 1; }
}

no_marks() {
    none_of "$1" "$kp_window" "$kp_ring" "ring or cursor" || return 1
    none_of "$1" "$kp_window" "$kp_held" "held ring"
}

# held_with_cursor SHOT I G C R: picture I held, the cursor in cell G C R.
held_with_cursor() {
    held_on "$1" "$2" && cursor_on "$1" "$3" "$4" "$5"
}

# copy_in SHOT I G C R: picture I's faded copy inside the cursor in cell
# G C R: of what the cursor encloses, at least a fifth of the picture's area
# is not the cell's white.
copy_in() {
    local i=$2 x y w h n
    x=$(($(rw_cell_left "$3" "$4") + kp_cursor_inset + kp_cursor_width))
    y=$(($(rw_cell_top "$5") + kp_cursor_inset + kp_cursor_width))
    w=$((RW_CELL_W - 2 * (kp_cursor_inset + kp_cursor_width)))
    h=$((RW_CELL_H - 2 * (kp_cursor_inset + kp_cursor_width)))
    n=$(rw_count_unlike "$1" "${w}x${h}+$x+$y" "rgb(255,255,255)")
    ((n * 5 >= RW_DEAL_W[i] * RW_DEAL_H[i])) \
        || { RW_DETAIL="only $n pixels of the cell $3 $4 $5 are not white"; return 1; }
}

# held_with_copy SHOT I G C R: held_with_cursor, and the copy in the cell.
held_with_copy() {
    held_with_cursor "$@" && copy_in "$@"
}

verdict_without_marks() {
    rw_verdict "$1" "$RW_PRAISE" && no_marks "$1"
}
