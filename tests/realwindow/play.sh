#!/usr/bin/env bash
# Plays the real game on a private X server with the mouse:
#   play.sh BINARY XCLOSE SOURCE_DIR
# One run of the program, checked from outside through debug.txt, screenshots
# and window properties:
#   1. level 1 is dealt as debug.txt says: six pictures in the item row, each
#      as large as its PNG, at the places the log and the sizes imply;
#   2. a dragged picture follows the pointer with its grab point under the
#      pointer — across the other pictures, out of the window to the right and
#      below it, and back over a grid — and, dropped in the item row outside
#      every grid, goes back to where it started;
#   3. level 1 sorted right (every picture in a free cell of its colour's
#      grid) shows the praise and the happy picture and, after the ten-second
#      pause, deals level 2;
#   4. level 2 sorted wrongly (two colours in one grid) shows the red phrase
#      and the sad picture and, after the pause, deals level 2 anew;
#   5. "?" opens the About window and its OK button closes it;
#   6. closing the main window ends the program with exit status 0;
#   7. without a sound server (the test command gives none) all of this is
#      the same, and no line of the game's stderr repeats.
# Stops at the first failed check with a message and a non-zero exit status.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
rw_take_args "$@"

readonly main_title=$RW_MAIN_TITLE
readonly about_title=$RW_ABOUT_TITLE

# Board geometry in client coordinates.
readonly client_w=999 client_h=742
readonly row_top=380 row_gap=10 row_left=10
readonly grid_top=70 grid_row_h=100 grid_rows=3
# Verdict: grey frame of the phrase panel, and the box of the laptop picture.
readonly panel_x1=16 panel_y1=362 panel_x2=463 panel_y2=736
readonly panel_frame="rgb(128,128,128)"
readonly picture_box="536x351+462+362"
readonly praise_colour="rgb(0,128,0)" blame_colour="rgb(255,0,0)"
# The pause after a verdict is ten seconds: the next deal is written to
# debug.txt between 9.5 and 12 s after the last drop (room for a slow,
# sanitized build). Waits give up after pause_timeout.
readonly pause_min=9.5 pause_max=12 pause_timeout=40

started=$(rw_now)
shots=0

# seconds_since T: seconds from the moment T to now, with fractions.
seconds_since() {
    awk -v now="$(rw_now)" -v then="$1" 'BEGIN { printf "%.1f", now - then }'
}

pass() {
    printf 'ok [%ss]: %s\n' "$(seconds_since "$started")" "$*"
}

# --- Log -----------------------------------------------------------------------

# The messages of debug.txt, one a line, without the time and the CR.
log_messages() {
    tr -d '\r' <"$RW_WORKDIR/debug.txt" | sed 's/^[^ ]*: //'
}

# count_starts N: how many times debug.txt says "StartLevel N".
count_starts() {
    log_messages | grep -cx "StartLevel $1" || true
}

# wait_starts N COUNT: waits until debug.txt says "StartLevel N" COUNT times.
wait_starts() {
    local level=$1 wanted=$2 deadline
    deadline=$(rw_deadline "$pause_timeout")
    while (($(count_starts "$level") < wanted)); do
        rw_process_running "$RW_GAME_PID" || rw_fail "the game ended while waiting for StartLevel $level"
        rw_expired "$deadline" \
            && rw_fail "debug.txt says \"StartLevel $level\" $(count_starts "$level") times, not $wanted, after ${pause_timeout}s"
        sleep "$RW_POLL"
    done
}

# pause_until_deal: seconds from the last drop to the moment the deal that
# followed it was written to debug.txt (the file's time of last change, once
# the deal's lines are all there), however late this script looks.
pause_until_deal() {
    local written
    rw_wait_log_settled
    written=$(date -r "$RW_WORKDIR/debug.txt" +%s.%N) || rw_fail "cannot read the time of debug.txt"
    awk -v a="$release_started" -v b="$written" 'BEGIN { printf "%.2f", b - a }'
}

# pause_in_bounds SECONDS: true for a pause from pause_min to pause_max.
pause_in_bounds() {
    awk -v p="$1" -v min="$pause_min" -v max="$pause_max" 'BEGIN { exit !(p >= min && p <= max) }'
}

# --- Pictures ------------------------------------------------------------------

bg=
declare -A pic_w pic_h pic_opaque pic_gx pic_gy

colour_of() {
    local name=$1
    if [[ $name =~ _(black|green|yellow)\.png$ ]]; then
        printf '%s' "${BASH_REMATCH[1]}"
    elif [[ $name == banana_* ]]; then
        printf 'yellow'
    else
        rw_fail "cannot tell the colour of $name from its name"
    fi
}

# prepare_picture NAME: size, references for comparing and a grab point.
#   NAME.full.png    the picture over the window's background
#   NAME.mask.png    white where the picture is fully opaque
#   NAME.masked.png  the opaque pixels only, on black
# The grab point is the opaque pixel nearest the middle that has opaque pixels
# around it, so a press there is on the picture whatever the hit test.
prepare_picture() {
    local name=$1 src=$RW_WORKDIR/images/$1 dir=$RW_TMP/pictures info w h opaque grab
    [[ -n ${pic_w[$name]:-} ]] && return 0
    [[ -f $src ]] || rw_fail "debug.txt names $name, which is not in images/"
    mkdir -p "$dir"
    # One run: the first line has the size and the number of opaque pixels,
    # the rest is the eroded mask as text.
    info=$(convert "$src" \( +clone -alpha extract -threshold 99.99% -write "$dir/$name.mask.png" \
        -print '%w %h %[fx:round(mean*w*h)]\n' \
        \( +clone -morphology Erode Square:2 -write txt:- +delete \) \) \
        -alpha off -compose CopyOpacity -composite -compose Over -background black -flatten \
        -write "$dir/$name.masked.png" +delete \
        "$src" -background "$bg" -flatten "$dir/$name.full.png") \
        || rw_fail "cannot prepare $src for comparing"
    read -r w h opaque <<<"$info"
    [[ $w =~ ^[0-9]+$ && $h =~ ^[0-9]+$ && $opaque =~ ^[0-9]+$ ]] || rw_fail "cannot read $src: ${info:0:200}"
    ((opaque > 0)) || rw_fail "$name has no opaque pixel"
    grab=$(tail -n +3 <<<"$info" | awk -F'[,: ]+' -v cx=$((w / 2)) -v cy=$((h / 2)) '
        /#FFFFFF/ {
            d = ($1 - cx) ^ 2 + ($2 - cy) ^ 2
            if (best == "" || d < best) { best = d; x = $1; y = $2 }
        }
        END { if (best != "") print x, y }')
    [[ -n $grab ]] || grab="$((w / 2)) $((h / 2))"
    pic_w[$name]=$w
    pic_h[$name]=$h
    pic_opaque[$name]=$opaque
    read -r "pic_gx[$name]" "pic_gy[$name]" <<<"$grab"
}

# ae SHOT[GEOMETRY] REFERENCE: pixels that differ by more than 5%.
ae() {
    local out
    out=$(compare -metric AE -fuzz 5% "$1" "$2" null: 2>&1 || true)
    out=${out%% *}
    [[ $out =~ ^[0-9]+$ ]] || rw_fail "compare $1 with $2 failed: $out"
    printf '%s' "$out"
}

# mismatch SHOT NAME X Y MODE: pixels that differ by more than 5% between the
# picture NAME and SHOT at X,Y — every pixel over the background (MODE full)
# or only the picture's opaque pixels, whatever lies under it (MODE masked).
mismatch() {
    local shot=$1 name=$2 x=$3 y=$4 mode=$5 dir=$RW_TMP/pictures
    local geometry=${pic_w[$name]}x${pic_h[$name]}+$x+$y
    if ((x < 0 || y < 0 || x + pic_w[$name] > client_w || y + pic_h[$name] > client_h)); then
        rw_fail "internal: $name at $x,$y is not wholly inside the window"
    fi
    if [[ $mode == full ]]; then
        ae "${shot}[$geometry]" "$dir/$name.full.png"
    else
        convert "${shot}[$geometry]" +repage "$dir/$name.mask.png" -alpha off \
            -compose CopyOpacity -composite -compose Over -background black -flatten "$RW_TMP/crop.png"
        ae "$RW_TMP/crop.png" "$dir/$name.masked.png"
    fi
}

detail=
# picture_at SHOT NAME X Y MODE: the picture is there (at most 0.5% of its
# pixels differ); otherwise sets detail.
picture_at() {
    local shot=$1 name=$2 x=$3 y=$4 mode=$5 bad total
    bad=$(mismatch "$shot" "$name" "$x" "$y" "$mode")
    if [[ $mode == full ]]; then
        total=$((pic_w[$name] * pic_h[$name]))
    else
        total=${pic_opaque[$name]}
    fi
    if ((bad * 200 > total)); then
        detail="$name is not at $x,$y: $bad of $total compared pixels differ"
        return 1
    fi
}

# background_at SHOT GEOMETRY: the region shows only the window's background.
background_at() {
    local bad
    bad=$(rw_count_unlike "$1" "$2" "$bg")
    [[ $bad =~ ^[0-9]+$ ]] || rw_fail "cannot count pixels in $2 of $1"
    if ((bad > 0)); then
        detail="$bad pixels in $2 are not the background $bg"
        return 1
    fi
}

# wait_shot LABEL CHECK ARGS...: grabs the main window until CHECK SHOT ARGS...
# succeeds; keeps that picture as LABEL.png in the temp dir.
wait_shot() {
    local label=$1 check=$2 deadline shot=$RW_TMP/poll.png
    shift 2
    deadline=$(rw_deadline "$RW_TIMEOUT")
    detail=
    while :; do
        if rw_grab "$main" "$shot"; then
            RW_LAST_SHOT=$shot
            if "$check" "$shot" "$@"; then
                shots=$((shots + 1))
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

# title_change A B: pixels that differ between the level titles of two
# pictures of the main window.
readonly title_box="960x64+0+0"
title_change() {
    local out
    convert "$1" -crop "$title_box" +repage "$RW_TMP/title-a.png"
    convert "$2" -crop "$title_box" +repage "$RW_TMP/title-b.png"
    out=$(compare -metric AE -fuzz 5% "$RW_TMP/title-a.png" "$RW_TMP/title-b.png" null: 2>&1 || true)
    out=${out%% *}
    [[ $out =~ ^[0-9]+$ ]] || rw_fail "cannot compare the titles of $1 and $2: $out"
    printf '%s' "$out"
}

# --- The deal ------------------------------------------------------------------

# Pictures of the current deal, in row order.
deal=()
deal_x=()
row_geometry=
row_pixels=0

# read_deal LEVEL: the last six pictures added after the latest StartLevel,
# which must be StartLevel LEVEL, and their places in the item row.
read_deal() {
    local level=$1 messages latest added x i name height layers
    rw_wait_log_settled
    mapfile -t messages < <(log_messages)
    latest=-1
    for i in "${!messages[@]}"; do
        [[ ${messages[i]} == "StartLevel "* ]] && latest=$i
    done
    ((latest >= 0)) || rw_fail "debug.txt has no StartLevel line"
    [[ ${messages[latest]} == "StartLevel $level" ]] \
        || rw_fail "the latest StartLevel in debug.txt is \"${messages[latest]}\", expected \"StartLevel $level\""
    added=()
    for ((i = latest + 1; i < ${#messages[@]}; i++)); do
        if [[ ${messages[i]} =~ ^Adding\ Object\ [0-9]+\ from\ base\ \(FileName=([^/\)]+\.png)\)$ ]]; then
            added+=("${BASH_REMATCH[1]}")
        fi
    done
    ((${#added[@]} >= 6 && ${#added[@]} % 6 == 0)) \
        || rw_fail "debug.txt has ${#added[@]} \"Adding Object\" lines after StartLevel $level, expected a non-zero multiple of 6"
    deal=("${added[@]: -6}")
    deal_x=()
    x=$row_left
    height=0
    layers=()
    row_pixels=0
    for name in "${deal[@]}"; do
        prepare_picture "$name"
        deal_x+=("$x")
        layers+=("$RW_WORKDIR/images/$name" -geometry "+$x+0" -composite)
        ((pic_h[$name] > height)) && height=${pic_h[$name]}
        row_pixels=$((row_pixels + pic_w[$name] * pic_h[$name]))
        x=$((x + pic_w[$name] + row_gap))
    done
    # What the row should look like, from the window's left edge.
    row_geometry="${x}x${height}+0+$row_top"
    convert -size "${x}x${height}" "xc:$bg" "${layers[@]}" "$RW_TMP/row.png" \
        || rw_fail "cannot draw the expected item row"
}

deal_text() {
    local i out=
    for i in "${!deal[@]}"; do
        out+="${deal[i]} ${pic_w[${deal[i]}]}x${pic_h[${deal[i]}]} at ${deal_x[i]},$row_top; "
    done
    printf '%s' "${out%; }"
}

# check_row SHOT: all six pictures of the deal lie at their places in the row
# and nothing else is there.
check_row() {
    local shot=$1 bad i
    bad=$(ae "${shot}[$row_geometry]" "$RW_TMP/row.png")
    ((bad * 200 > row_pixels)) || return 0
    detail="$bad pixels of the item row differ"
    for i in "${!deal[@]}"; do
        picture_at "$shot" "${deal[i]}" "${deal_x[i]}" "$row_top" full || return 1
    done
    return 1
}

# --- Grids of a level ----------------------------------------------------------

grid_lefts=()
grid_cols=0
cell_w=0

set_layout() {
    case $1 in
        1 | 2 | 5 | 6) grid_lefts=(10 504) grid_cols=3 cell_w=161 ;;
        3 | 4 | 7 | 8) grid_lefts=(10 339 668) grid_cols=2 cell_w=159 ;;
        *) rw_fail "internal: no level $1" ;;
    esac
}

# cell_place NAME GRID K: prints where NAME lies, centred in cell K (row by
# row) of GRID.
cell_place() {
    local name=$1 grid=$2 k=$3 left top
    ((k < grid_cols * grid_rows)) || rw_fail "internal: grid $grid has no cell $k"
    left=$((grid_lefts[grid] + (k % grid_cols) * cell_w))
    top=$((grid_top + (k / grid_cols) * grid_row_h))
    printf '%s %s\n' $((left + (cell_w - pic_w[$name]) / 2)) $((top + (grid_row_h - pic_h[$name]) / 2))
}

# in_cell SHOT NAME X Y: the picture lies at X,Y give or take 2 pixels
# (centring may round either way).
in_cell() {
    local shot=$1 name=$2 x=$3 y=$4 dx dy
    for dy in 0 -1 1 -2 2; do
        for dx in 0 -1 1 -2 2; do
            picture_at "$shot" "$name" $((x + dx)) $((y + dy)) masked && return 0
        done
    done
    detail="$name is not centred in its cell near $x,$y"
    return 1
}

# --- Mouse ---------------------------------------------------------------------

# to CX CY: glides the pointer to client position CX,CY.
to() {
    rw_pointer_glide $((RW_ORIGIN_X + $1)) $((RW_ORIGIN_Y + $2))
}

press() {
    sleep 0.1
    timeout 5 xdotool mousedown 1 || rw_fail "xdotool mousedown failed"
    sleep 0.1
}

release() {
    sleep 0.1
    timeout 5 xdotool mouseup 1 || rw_fail "xdotool mouseup failed"
}

# held SHOT NAME PX PY: the dragged picture lies with its grab point at the
# pointer position PX,PY.
held() {
    picture_at "$1" "$2" $(($3 - pic_gx[$2])) $(($4 - pic_gy[$2])) masked
}

# drag_to_cell I GRID K: drags picture I of the row into cell K of GRID. The
# pointer ends where the grab point lies when the picture is centred there.
drag_to_cell() {
    local i=$1 grid=$2 k=$3 name=${deal[$1]} x y
    read -r x y < <(cell_place "$name" "$grid" "$k")
    to $((deal_x[i] + pic_gx[$name])) $((row_top + pic_gy[$name]))
    press
    to $((x + pic_gx[$name])) $((y + pic_gy[$name]))
    release
    release_started=$(rw_now)
    target_x=$x
    target_y=$y
}

# check_verdict SHOT COLOUR: the phrase panel with its grey frame, the phrase
# in COLOUR and a picture in the picture box.
check_verdict() {
    local shot=$1 colour=$2 edge n
    for edge in "2x$((panel_y2 - panel_y1 + 1))+$panel_x1+$panel_y1" \
        "2x$((panel_y2 - panel_y1 + 1))+$((panel_x2 - 1))+$panel_y1" \
        "$((panel_x2 - panel_x1 + 1))x2+$panel_x1+$panel_y1" \
        "$((panel_x2 - panel_x1 + 1))x2+$panel_x1+$((panel_y2 - 1))"; do
        n=$(rw_count_unlike "$shot" "$edge" "$panel_frame")
        if [[ $n != 0 ]]; then
            detail="the panel frame $edge is not all $panel_frame ($n pixels differ)"
            return 1
        fi
    done
    n=$(rw_count_colour "$shot" "$((panel_x2 - panel_x1 - 3))x$((panel_y2 - panel_y1 - 3))+$((panel_x1 + 2))+$((panel_y1 + 2))" "$colour")
    if ((n < 1000)); then
        detail="the panel holds $n pixels of the phrase colour $colour"
        return 1
    fi
    n=$(rw_count_unlike "$shot" "$picture_box" "$bg")
    if ((n < 40000)); then
        detail="only $n pixels of the picture box $picture_box differ from the background"
        return 1
    fi
}

# ==============================================================================
rw_init
rw_start_xvfb
rw_make_workdir "$source_dir"
rw_start_game "$binary"

rw_wait_window "$main_title"
main=$RW_WINDOW
rw_window_origin "$main"
pass "main window $main, client area at $RW_ORIGIN_X,$RW_ORIGIN_Y"

rw_wait_log_lines 7
rw_screenshot "$main" "$RW_TMP/start.png"
# The window's background, from two places nothing is painted on at the start.
bg=$(rw_pixel "$RW_TMP/start.png" 700 600)
[[ $bg == "$(rw_pixel "$RW_TMP/start.png" 950 550)" && $bg == srgb* ]] \
    || rw_fail "no plain background at client 700,600 and 950,550 of $RW_TMP/start.png"
bg=${bg/srgb/rgb}

# --- 1. Level 1 is dealt as the log says ----------------------------------------
set_layout 1
read_deal 1
wait_shot level1-dealt check_row
pass "level 1 dealt as debug.txt says: $(deal_text)"

# --- 2. Dragging follows the pointer, also outside the window --------------------
# The last picture of the row: the game draws later pictures over earlier ones
# and does not raise the one being dragged, so only the last one stays wholly
# in sight while it passes over the others.
name=${deal[5]}
gx=${pic_gx[$name]}
gy=${pic_gy[$name]}
start_geometry="${pic_w[$name]}x${pic_h[$name]}+${deal_x[5]}+$row_top"
to $((deal_x[5] + gx)) $((row_top + gy))
press
# Leftwards across the other pictures: the grab point over the middle of the
# fourth and of the second picture.
for i in 3 1; do
    px=$((deal_x[i] + pic_w[${deal[i]}] / 2))
    py=$((row_top + pic_h[${deal[i]}] / 2))
    to "$px" "$py"
    wait_shot "drag-over-$((i + 1))" held "$name" "$px" "$py"
done
pass "$name, grabbed at $gx,$gy of it, follows the pointer across the other pictures"

# Rightwards over the row and out beyond the window's right edge, then below
# the window as well.
to $((client_w + 100)) $((row_top + gy))
to $((client_w + 100)) $((client_h + 60))
read -r px py < <(rw_pointer_location)
((px >= RW_ORIGIN_X + client_w && py >= RW_ORIGIN_Y + client_h)) \
    || rw_fail "the pointer is at $px,$py, not to the right of and below the window"
wait_shot drag-outside background_at "$start_geometry"
pass "pointer outside the window at $px,$py: $name is still held (its place in the row is empty)"

# Back in over the right-hand grid, then below the grids.
for point in "745 200" "600 560"; do
    read -r px py <<<"$point"
    to "$px" "$py"
    wait_shot "drag-back-$px-$py" held "$name" "$px" "$py"
done
pass "back in the window, $name is again under the pointer with the same grab point"

# Drop it in the item row, right of its place if there is room, else over the
# third picture; either way its centre is below every grid.
drop_x=$((deal_x[5] + pic_w[$name] + row_gap))
((drop_x + pic_w[$name] <= client_w - 10)) || drop_x=${deal_x[2]}
to $((drop_x + gx)) $((row_top + gy))
wait_shot drag-drop-place held "$name" $((drop_x + gx)) $((row_top + gy))
release
wait_shot drag-returned check_row
pass "dropped in the item row outside the grids at $drop_x,$row_top, $name went back to its place"

# --- 3. Level 1 sorted right: praise, pause, level 2 -----------------------------
declare -A colour_grid=() grid_used=()
for i in "${!deal[@]}"; do
    colour=$(colour_of "${deal[i]}")
    if [[ -z ${colour_grid[$colour]:-} ]]; then
        ((${#colour_grid[@]} < ${#grid_lefts[@]})) \
            || rw_fail "level 1 deals more colours than it has grids: $(deal_text)"
        colour_grid[$colour]=${#colour_grid[@]}
    fi
done
placement=
for i in "${!deal[@]}"; do
    colour=$(colour_of "${deal[i]}")
    grid=${colour_grid[$colour]}
    k=${grid_used[$grid]:-0}
    grid_used[$grid]=$((k + 1))
    drag_to_cell "$i" "$grid" "$k"
    if ((i < 5)); then
        wait_shot "level1-drop-$i" background_at "${pic_w[${deal[i]}]}x${pic_h[${deal[i]}]}+${deal_x[i]}+$row_top"
        wait_shot "level1-drop-$i" in_cell "${deal[i]}" "$target_x" "$target_y"
    fi
    placement+="${deal[i]} ($colour) -> grid $((grid + 1)); "
done
wait_shot level1-praise check_verdict "$praise_colour"
seen_after=$(seconds_since "$release_started")
((grid_used[0] + grid_used[1] == 6)) || rw_fail "internal: not all six placed"
in_cell "$RW_TMP/level1-praise.png" "${deal[5]}" "$target_x" "$target_y" \
    || rw_fail "level 1: $detail"
happy=$RW_TMP/happy.png
convert "$RW_TMP/level1-praise.png" -crop "$picture_box" +repage "$happy"
pass "level 1 sorted by colour (${placement%; }): praise and picture shown ${seen_after}s after the last drop"

wait_starts 2 1
pause=$(pause_until_deal)
pause_in_bounds "$pause" \
    || rw_fail "level 2 was dealt ${pause}s after the last drop of level 1; the pause is 10 s (${pause_min} to ${pause_max} s allowed)"
pass "StartLevel 2 in debug.txt ${pause}s after the last drop"

# --- 4. Level 2 sorted wrongly: blame, pause, level 2 again ------------------------
set_layout 2
read_deal 2
wait_shot level2-dealt check_row
(($(title_change "$RW_TMP/level1-dealt.png" "$RW_TMP/level2-dealt.png") > 20)) \
    || rw_fail "the title of level 2 looks the same as that of level 1"
pass "level 2 dealt as debug.txt says, under a new title: $(deal_text)"

# Each colour to its own grid, except one picture of the second colour, which
# joins the first colour's grid.
declare -A colour_grid=() grid_used=()
for i in "${!deal[@]}"; do
    colour=$(colour_of "${deal[i]}")
    [[ -n ${colour_grid[$colour]:-} ]] || colour_grid[$colour]=${#colour_grid[@]}
done
((${#colour_grid[@]} >= 2)) || rw_fail "level 2 deals one colour only: $(deal_text)"
placement=
strayed=0
for i in "${!deal[@]}"; do
    colour=$(colour_of "${deal[i]}")
    grid=${colour_grid[$colour]}
    if ((grid == 1 && !strayed)); then
        grid=0
        strayed=1
    fi
    k=${grid_used[$grid]:-0}
    grid_used[$grid]=$((k + 1))
    drag_to_cell "$i" "$grid" "$k"
    if ((i < 5)); then
        wait_shot "level2-drop-$i" background_at "${pic_w[${deal[i]}]}x${pic_h[${deal[i]}]}+${deal_x[i]}+$row_top"
        wait_shot "level2-drop-$i" in_cell "${deal[i]}" "$target_x" "$target_y"
    fi
    placement+="${deal[i]} ($colour) -> grid $((grid + 1)); "
done
wait_shot level2-blame check_verdict "$blame_colour"
seen_after=$(seconds_since "$release_started")
in_cell "$RW_TMP/level2-blame.png" "${deal[5]}" "$target_x" "$target_y" \
    || rw_fail "level 2: $detail"
sad=$RW_TMP/sad.png
convert "$RW_TMP/level2-blame.png" -crop "$picture_box" +repage "$sad"
differ=$(compare -metric AE -fuzz 5% "$happy" "$sad" null: 2>&1 || true)
differ=${differ%% *}
if ! [[ $differ =~ ^[0-9]+$ ]] || ((differ < 10000)); then
    rw_fail "the picture after a wrong sort is much the same as after a right one ($differ pixels differ)"
fi
pass "level 2 sorted wrongly (${placement%; }): red phrase and another picture shown ${seen_after}s after the last drop"

wait_starts 2 2
pause=$(pause_until_deal)
pause_in_bounds "$pause" \
    || rw_fail "level 2 was dealt anew ${pause}s after the last drop; the pause is 10 s (${pause_min} to ${pause_max} s allowed)"
(($(count_starts 3) == 0)) || rw_fail "a wrong sort of level 2 was followed by level 3"
read_deal 2
wait_shot level2-dealt-anew check_row
changed=$(title_change "$RW_TMP/level2-dealt.png" "$RW_TMP/level2-dealt-anew.png")
((changed == 0)) || rw_fail "the title changed when level 2 was dealt anew ($changed pixels)"
pass "StartLevel 2 again in debug.txt ${pause}s after the last drop; same title, dealt as the log says: $(deal_text)"

# --- 5. About window -------------------------------------------------------------
rw_open_about "$main"
rw_ok_about "$RW_WINDOW" "$main"
pass "\"?\" opens \"$about_title\" and OK closes it"

# --- 6. Closing ------------------------------------------------------------------
rw_close_expect_success "$main" "with WM_DELETE_WINDOW"
pass "closing the main window ends the game with status 0"

# The test command gives the game no sound server: it plays silently and
# says so at most once.
rw_expect_no_repeated_stderr
rw_show_game_stderr
echo "realwindow play test passed in $(seconds_since "$started")s ($shots screenshots checked)"
