# shellcheck shell=bash
# Variables set here (deal, deal_x, ...) are read by the callers.
# shellcheck disable=SC2034

# Helpers for playing the real game window with the keyboard and checking
# the marks it draws. Source lib.sh first, then this file; the caller sets
# `main` to the main window's id once it is shown.
#
#   kp_wait_starts N COUNT     debug.txt says "StartLevel N" COUNT times
#   kp_read_deal LEVEL         the pictures of the latest deal (deal, deal_w,
#                              deal_h, deal_x) and the level's layout
#   kp_sorting_cells           one cell per picture of the deal, a grid per
#                              colour (cells, as "GRID COL ROW")
#   kp_keys KEY...             key presses, as xdotool names them
#   kp_cursor_to G C R         moves the cell cursor there from its first cell
#   kp_shot LABEL CHECK ARGS   grabs the window until CHECK SHOT ARGS passes
#   checks for kp_shot: ring_on I, held_on I, cursor_on G C R, no_cursor,
#   only_ring_on I, no_marks, row_slot_empty I, row_slot_full I, verdict

readonly kp_ring="rgb(0,90,255)" kp_held="rgb(255,106,0)"
readonly kp_ring_width=4 kp_held_width=6 kp_ring_reach=6
readonly kp_cursor_width=5 kp_cursor_inset=3
readonly kp_row_top=380 kp_row_left=10 kp_row_gap=10
readonly kp_grid_top=70 kp_row_h=100 kp_rows=3
readonly kp_praise="rgb(0,128,0)" kp_panel="448x375+16+362"
readonly kp_pause_timeout=40

kp_started=$(rw_now)
kp_shots=0
detail=
bg=

kp_since() {
    awk -v now="$(rw_now)" -v then="$1" 'BEGIN { printf "%.1f", now - then }'
}

pass() {
    printf 'ok [%ss]: %s\n' "$(kp_since "$kp_started")" "$*"
}

# --- Log -------------------------------------------------------------------------

# The messages of debug.txt, one a line, without the time and the CR.
kp_log_messages() {
    tr -d '\r' <"$RW_WORKDIR/debug.txt" | sed 's/^[^ ]*: //'
}

kp_count_starts() {
    kp_log_messages | grep -cx "StartLevel $1" || true
}

kp_wait_starts() {
    local level=$1 wanted=$2 deadline
    deadline=$(rw_deadline "$kp_pause_timeout")
    while (($(kp_count_starts "$level") < wanted)); do
        rw_process_running "$RW_GAME_PID" || rw_fail "the game ended while waiting for StartLevel $level"
        rw_expired "$deadline" \
            && rw_fail "debug.txt says \"StartLevel $level\" $(kp_count_starts "$level") times, not $wanted, after ${kp_pause_timeout}s"
        sleep "$RW_POLL"
    done
}

# The log with every "Adding Object" line as "+" and the runs of them
# counted in sixes: "StartLevel 1|+6|StartLevel 2|+12" and so on.
kp_log_shape() {
    kp_log_messages | awk '
        /^Adding Object [0-9]+ from base \(FileName=[^\/)]+\.png\)$/ { adds++; next }
        { if (adds) printf "|+%d", adds; adds = 0; printf "%s%s", (n++ ? "|" : ""), $0 }
        END { if (adds) printf "|+%d", adds; print "" }'
}

# --- The deal --------------------------------------------------------------------

deal=()
deal_w=()
deal_h=()
deal_x=()
grid_lefts=()
grid_cols=0
cell_w=0

kp_set_layout() {
    case $1 in
        1 | 2 | 5 | 6) grid_lefts=(10 504) grid_cols=3 cell_w=161 ;;
        3 | 4 | 7 | 8) grid_lefts=(10 339 668) grid_cols=2 cell_w=159 ;;
        *) rw_fail "internal: no level $1" ;;
    esac
}

kp_read_deal() {
    local level=$1 messages latest i x name size added=()
    rw_wait_log_settled
    mapfile -t messages < <(kp_log_messages)
    latest=-1
    for i in "${!messages[@]}"; do
        [[ ${messages[i]} == "StartLevel "* ]] && latest=$i
    done
    if ((latest < 0)) || [[ ${messages[latest]} != "StartLevel $level" ]]; then
        rw_fail "the latest StartLevel in debug.txt is not \"StartLevel $level\""
    fi
    for ((i = latest + 1; i < ${#messages[@]}; i++)); do
        if [[ ${messages[i]} =~ ^Adding\ Object\ [0-9]+\ from\ base\ \(FileName=([^/\)]+\.png)\)$ ]]; then
            added+=("${BASH_REMATCH[1]}")
        fi
    done
    ((${#added[@]} >= 6 && ${#added[@]} % 6 == 0)) \
        || rw_fail "debug.txt has ${#added[@]} \"Adding Object\" lines after StartLevel $level"
    deal=("${added[@]: -6}")
    deal_w=()
    deal_h=()
    deal_x=()
    x=$kp_row_left
    for name in "${deal[@]}"; do
        size=$(identify -format '%w %h' "$RW_WORKDIR/images/$name") || rw_fail "cannot read images/$name"
        deal_w+=("${size% *}")
        deal_h+=("${size#* }")
        deal_x+=("$x")
        x=$((x + ${size% *} + kp_row_gap))
    done
    kp_set_layout "$level"
}

kp_colour_of() {
    local name=$1
    if [[ $name =~ _(black|green|yellow)\.png$ ]]; then
        printf '%s' "${BASH_REMATCH[1]}"
    elif [[ $name == banana_* ]]; then
        printf 'yellow'
    else
        rw_fail "cannot tell the colour of $name from its name"
    fi
}

# Sets cells[i] to "GRID COL ROW" (GRID from 1) for picture i: one grid
# per colour in order of first appearance, cells filled row by row.
cells=()
kp_sorting_cells() {
    local i colour grid k
    local -A grid_of=() used=()
    cells=()
    for i in "${!deal[@]}"; do
        colour=$(kp_colour_of "${deal[i]}")
        [[ -n ${grid_of[$colour]:-} ]] || grid_of[$colour]=$((${#grid_of[@]} + 1))
        grid=${grid_of[$colour]}
        k=${used[$grid]:-0}
        used[$grid]=$((k + 1))
        cells+=("$grid $((k % grid_cols)) $((k / grid_cols))")
    done
}

kp_deal_text() {
    local i out=
    for i in "${!deal[@]}"; do
        out+="${deal[i]} ($(kp_colour_of "${deal[i]}")); "
    done
    printf '%s' "${out%; }"
}

# --- Keys ------------------------------------------------------------------------

kp_keys() {
    sleep 0.1
    timeout 20 xdotool key --delay 120 "$@" || rw_fail "xdotool could not press $*"
}

kp_cursor_to() {
    local grid=$1 col=$2 row=$3 i presses=()
    for ((i = 0; i < row; i++)); do presses+=(Down); done
    for ((i = 0; i < (grid - 1) * grid_cols + col; i++)); do presses+=(Right); done
    ((${#presses[@]} == 0)) || kp_keys "${presses[@]}"
}

# The pixel geometry of cell G C R as WxH+X+Y, and its left and top.
cell_left() { printf '%s' $((grid_lefts[$1 - 1] + $2 * cell_w)); }
cell_top() { printf '%s' $((kp_grid_top + $1 * kp_row_h)); }

# --- Checks on a picture of the window --------------------------------------------

# all_of SHOT GEOMETRY COLOUR WHAT: every pixel of the region is COLOUR.
all_of() {
    local n
    n=$(rw_count_unlike "$1" "$2" "$3")
    if [[ $n != 0 ]]; then
        detail="$4: $n pixels of $2 are not $3"
        return 1
    fi
}

# none_of SHOT GEOMETRY COLOUR WHAT: no pixel of the region is exactly COLOUR.
none_of() {
    local n
    n=$(rw_count_colour "$1" "$2" "$3")
    if [[ $n != 0 ]]; then
        detail="$4: $n pixels of $2 are $3"
        return 1
    fi
}

# The top and bottom bands of a ring of WIDTH round picture I.
ring_bands() {
    local i=$1 width=$2 x y w h
    x=$((deal_x[i] - kp_ring_reach))
    w=$((deal_w[i] + 2 * kp_ring_reach))
    y=$((kp_row_top - kp_ring_reach))
    h=$((deal_h[i] + 2 * kp_ring_reach))
    printf '%s\n' "${w}x${width}+$x+$y" "${w}x${width}+$x+$((y + h - width))" \
        "${width}x${h}+$x+$y" "${width}x${h}+$((x + w - width))+$y"
}

ring_on() {
    local band
    for band in $(ring_bands "$2" "$kp_ring_width"); do
        all_of "$1" "$band" "$kp_ring" "ring round ${deal[$2]}" || return 1
    done
    none_of "$1" "999x742+0+0" "$kp_held" "held ring" || return 1
}

held_on() {
    local band
    for band in $(ring_bands "$2" "$kp_held_width"); do
        all_of "$1" "$band" "$kp_held" "held ring round ${deal[$2]}" || return 1
    done
}

cursor_on() {
    local shot=$1 x y w h t=$kp_cursor_width
    x=$(($(cell_left "$2" "$3") + kp_cursor_inset))
    y=$(($(cell_top "$4") + kp_cursor_inset))
    w=$((cell_w - 2 * kp_cursor_inset))
    h=$((kp_row_h - 2 * kp_cursor_inset))
    all_of "$shot" "${w}x${t}+$x+$y" "$kp_ring" "top of the cursor in $2 $3 $4" || return 1
    all_of "$shot" "${t}x${h}+$x+$y" "$kp_ring" "left of the cursor in $2 $3 $4" || return 1
    all_of "$shot" "${w}x${t}+$x+$((y + h - t))" "$kp_ring" "bottom of the cursor in $2 $3 $4" || return 1
    all_of "$shot" "${t}x${h}+$((x + w - t))+$y" "$kp_ring" "right of the cursor in $2 $3 $4" || return 1
    # Nowhere else on the grids.
    [[ $(rw_count_colour "$shot" "999x312+0+62" "$kp_ring") == $((2 * t * (w + h - 2 * t))) ]] \
        || { detail="cursor pixels outside cell $2 $3 $4"; return 1; }
}

no_cursor() {
    none_of "$1" "999x312+0+62" "$kp_ring" "cursor on the grids"
}

# only_ring_on SHOT I: the ring round picture I and no other pixel of either
# mark anywhere in the window.
only_ring_on() {
    local i=$2 outer inner
    ring_on "$1" "$i" || return 1
    outer=$(((deal_w[i] + 2 * kp_ring_reach) * (deal_h[i] + 2 * kp_ring_reach)))
    inner=$(((deal_w[i] + 2 * (kp_ring_reach - kp_ring_width)) * (deal_h[i] + 2 * (kp_ring_reach - kp_ring_width))))
    [[ $(rw_count_colour "$1" "999x742+0+0" "$kp_ring") == $((outer - inner)) ]] \
        || { detail="ring-coloured pixels besides the ring round ${deal[i]}"; return 1; }
}

no_marks() {
    none_of "$1" "999x742+0+0" "$kp_ring" "ring or cursor" || return 1
    none_of "$1" "999x742+0+0" "$kp_held" "held ring"
}

row_slot_empty() {
    all_of "$1" "${deal_w[$2]}x${deal_h[$2]}+${deal_x[$2]}+$kp_row_top" "$bg" "place of ${deal[$2]} in the row"
}

row_slot_full() {
    local n
    n=$(rw_count_unlike "$1" "${deal_w[$2]}x${deal_h[$2]}+${deal_x[$2]}+$kp_row_top" "$bg")
    if ((n < 500)); then
        detail="${deal[$2]} is not in its place in the row ($n pixels differ from the background)"
        return 1
    fi
}

# in_cell SHOT I G C R: the cell shows much more than white, its picture.
in_cell() {
    local n
    n=$(rw_count_unlike "$1" "$((cell_w - 20))x80+$(($(cell_left "$3" "$4") + 10))+$(($(cell_top "$5") + 10))" "rgb(255,255,255)")
    if ((n < 300)); then
        detail="cell $3 $4 $5 is nearly white ($n pixels), not holding ${deal[$2]}"
        return 1
    fi
}

verdict() {
    local n
    n=$(rw_count_colour "$1" "$kp_panel" "$kp_praise")
    if ((n < 1000)); then
        detail="the phrase panel holds $n pixels of the praise colour"
        return 1
    fi
}

kp_shot() {
    local label=$1 check=$2 deadline shot=$RW_TMP/poll.png
    shift 2
    deadline=$(rw_deadline "$RW_TIMEOUT")
    detail=
    while :; do
        if rw_grab "$main" "$shot"; then
            RW_LAST_SHOT=$shot
            if "$check" "$shot" "$@"; then
                kp_shots=$((kp_shots + 1))
                cp "$shot" "$RW_TMP/$label.png"
                RW_LAST_SHOT=$RW_TMP/$label.png
                return 0
            fi
        fi
        rw_process_running "$RW_GAME_PID" || rw_fail "the game ended while waiting for: $label"
        if rw_expired "$deadline"; then
            cp "$shot" "$RW_TMP/$label.png" 2>/dev/null || true
            RW_LAST_SHOT=$RW_TMP/$label.png
            rw_fail "$label: not seen within ${RW_TIMEOUT}s${detail:+ ($detail)}"
        fi
        sleep 0.1
    done
}

# kp_start SOURCE BINARY: Xvfb, the game, its window with the keyboard's
# focus, level 1 dealt; sets main and bg.
kp_start() {
    rw_init
    rw_start_xvfb
    rw_make_workdir "$1"
    rw_start_game "$2"
    rw_wait_window "$RW_MAIN_TITLE"
    main=$RW_WINDOW
    rw_window_origin "$main"
    rw_wait_log_lines 7
    rw_screenshot "$main" "$RW_TMP/start.png"
    bg=$(rw_pixel "$RW_TMP/start.png" 700 600)
    [[ $bg == srgb* ]] || rw_fail "no plain background at client 700,600 of $RW_TMP/start.png"
    bg=${bg/srgb/rgb}
    # No window manager: the pointer rests over the window, which takes the
    # keyboard.
    timeout 5 xdotool mousemove $((RW_ORIGIN_X + 700)) $((RW_ORIGIN_Y + 600)) \
        || rw_fail "xdotool could not move the pointer"
    timeout 5 xdotool windowfocus --sync "$main" || rw_fail "xdotool could not focus window $main"
}
