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

# The pause after a verdict is ten seconds: the next deal is written to
# debug.txt from 9.5 s after the last drop, and by pause_max: 10.8 s in the
# plain build (it takes about 10.1 s there), 12 s in a sanitized one, which
# is that much slower.
readonly pause_min=9.5
if rw_sanitized "$binary"; then
    readonly pause_max=12 build_kind=sanitized
else
    readonly pause_max=10.8 build_kind=plain
fi

# pause_until_deal: seconds from the last drop to the moment the deal that
# followed it was written to debug.txt (the file's time of last change, once
# the deal's lines are all there), however late this script looks.
pause_until_deal() {
    local written
    rw_wait_log_settled
    written=$(date -r "$RW_WORKDIR/debug.txt" +%s.%N) || rw_fail "cannot read the time of debug.txt"
    awk -v a="$release_started" -v b="$written" 'BEGIN { printf "%.2f", b - a }'
}

# check_pause WHAT: the deal after the last drop came within the bounds.
check_pause() {
    pause=$(pause_until_deal)
    awk -v p="$pause" -v min="$pause_min" -v max="$pause_max" 'BEGIN { exit !(p >= min && p <= max) }' \
        || rw_fail "$1 ${pause}s after the last drop; the pause is 10 s (${pause_min} to ${pause_max} s allowed in the $build_kind build)"
}

# --- Pictures ------------------------------------------------------------------

declare -A pic_w pic_h pic_opaque pic_gx pic_gy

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
        "$src" -background "$RW_BG" -flatten "$dir/$name.full.png") \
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
    if ((x < 0 || y < 0 || x + pic_w[$name] > RW_CLIENT_W || y + pic_h[$name] > RW_CLIENT_H)); then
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

# picture_at SHOT NAME X Y MODE: the picture is there (at most 0.5% of its
# pixels differ); otherwise sets RW_DETAIL.
picture_at() {
    local shot=$1 name=$2 x=$3 y=$4 mode=$5 bad total
    bad=$(mismatch "$shot" "$name" "$x" "$y" "$mode")
    if [[ $mode == full ]]; then
        total=$((pic_w[$name] * pic_h[$name]))
    else
        total=${pic_opaque[$name]}
    fi
    if ((bad * 200 > total)); then
        RW_DETAIL="$name is not at $x,$y: $bad of $total compared pixels differ"
        return 1
    fi
}

# --- The deal ------------------------------------------------------------------

row_geometry=
row_pixels=0

# read_deal LEVEL: the deal as the log says (rw_read_deal), each picture
# prepared for comparing, and the item row as it should look.
read_deal() {
    local name i layers=() height=0 width
    rw_read_deal "$1"
    row_pixels=0
    for i in "${!RW_DEAL[@]}"; do
        name=${RW_DEAL[i]}
        prepare_picture "$name"
        layers+=("$RW_WORKDIR/images/$name" -geometry "+${RW_DEAL_X[i]}+0" -composite)
        ((pic_h[$name] > height)) && height=${pic_h[$name]}
        row_pixels=$((row_pixels + pic_w[$name] * pic_h[$name]))
    done
    # What the row should look like, from the window's left edge.
    width=$((RW_DEAL_X[5] + RW_DEAL_W[5] + RW_ROW_GAP))
    row_geometry="${width}x${height}+0+$RW_ROW_TOP"
    convert -size "${width}x${height}" "xc:$RW_BG" "${layers[@]}" "$RW_TMP/row.png" \
        || rw_fail "cannot draw the expected item row"
}

# check_row SHOT: all six pictures of the deal lie at their places in the row
# and nothing else is there.
check_row() {
    local shot=$1 bad i
    bad=$(ae "${shot}[$row_geometry]" "$RW_TMP/row.png")
    ((bad * 200 > row_pixels)) || return 0
    RW_DETAIL="$bad pixels of the item row differ"
    for i in "${!RW_DEAL[@]}"; do
        picture_at "$shot" "${RW_DEAL[i]}" "${RW_DEAL_X[i]}" "$RW_ROW_TOP" full || return 1
    done
    return 1
}

# cell_place NAME GRID COL ROW: prints where NAME lies, centred in the cell.
cell_place() {
    local name=$1 left top
    left=$(rw_cell_left "$2" "$3")
    top=$(rw_cell_top "$4")
    printf '%s %s\n' $((left + (RW_CELL_W - pic_w[$name]) / 2)) $((top + (RW_CELL_H - pic_h[$name]) / 2))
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
    RW_DETAIL="$name is not centred in its cell near $x,$y"
    return 1
}

# --- Mouse ---------------------------------------------------------------------

# held SHOT NAME PX PY: the dragged picture lies with its grab point at the
# pointer position PX,PY.
held() {
    picture_at "$1" "$2" $(($3 - pic_gx[$2])) $(($4 - pic_gy[$2])) masked
}

# drag_to_cell I GRID COL ROW: drags picture I of the row into that cell. The
# pointer ends where the grab point lies when the picture is centred there.
drag_to_cell() {
    local i=$1 name=${RW_DEAL[$1]} x y
    read -r x y < <(cell_place "$name" "$2" "$3" "$4")
    rw_to $((RW_DEAL_X[i] + pic_gx[$name])) $((RW_ROW_TOP + pic_gy[$name]))
    rw_press
    rw_to $((x + pic_gx[$name])) $((y + pic_gy[$name]))
    rw_release
    release_started=$(rw_now)
    target_x=$x
    target_y=$y
}

# sort_level NAME: drags every picture of the deal to its cell in RW_CELLS,
# each but the last seen leaving the row for its cell.
sort_level() {
    local i g c r
    placement=
    for i in "${!RW_DEAL[@]}"; do
        read -r g c r <<<"${RW_CELLS[i]}"
        drag_to_cell "$i" "$g" "$c" "$r"
        if ((i < 5)); then
            rw_wait_shot "$1-drop-$i" rw_row_slot_empty "$i"
            rw_wait_shot "$1-drop-$i" in_cell "${RW_DEAL[i]}" "$target_x" "$target_y"
        fi
        placement+="${RW_DEAL[i]} ($(rw_colour_of "${RW_DEAL[i]}")) -> grid $g; "
    done
}

# ==============================================================================
rw_init
rw_start_xvfb
rw_start_main "$source_dir" "$binary"
main=$RW_MAIN
rw_pass "main window $main, client area at $RW_ORIGIN_X,$RW_ORIGIN_Y; $build_kind build"

rw_screenshot "$main" "$RW_TMP/start.png"
rw_read_background "$RW_TMP/start.png"

# --- 1. Level 1 is dealt as the log says ----------------------------------------
read_deal 1
rw_wait_shot level1-dealt check_row
rw_pass "level 1 dealt as debug.txt says: $(rw_deal_text)"

# --- 2. Dragging follows the pointer, also outside the window --------------------
# The last picture of the row: the game draws later pictures over earlier ones
# and does not raise the one being dragged, so only the last one stays wholly
# in sight while it passes over the others.
name=${RW_DEAL[5]}
gx=${pic_gx[$name]}
gy=${pic_gy[$name]}
rw_to $((RW_DEAL_X[5] + gx)) $((RW_ROW_TOP + gy))
rw_press
# Leftwards across the other pictures: the grab point over the middle of the
# fourth and of the second picture.
for i in 3 1; do
    px=$((RW_DEAL_X[i] + RW_DEAL_W[i] / 2))
    py=$((RW_ROW_TOP + RW_DEAL_H[i] / 2))
    rw_to "$px" "$py"
    rw_wait_shot "drag-over-$((i + 1))" held "$name" "$px" "$py"
done
rw_pass "$name, grabbed at $gx,$gy of it, follows the pointer across the other pictures"

# Rightwards over the row and out beyond the window's right edge, then below
# the window as well.
rw_to $((RW_CLIENT_W + 100)) $((RW_ROW_TOP + gy))
rw_to $((RW_CLIENT_W + 100)) $((RW_CLIENT_H + 60))
read -r px py < <(rw_pointer_location)
((px >= RW_ORIGIN_X + RW_CLIENT_W && py >= RW_ORIGIN_Y + RW_CLIENT_H)) \
    || rw_fail "the pointer is at $px,$py, not to the right of and below the window"
rw_wait_shot drag-outside rw_row_slot_empty 5
rw_pass "pointer outside the window at $px,$py: $name is still held (its place in the row is empty)"

# Back in over the right-hand grid, then below the grids.
for point in "745 200" "600 560"; do
    read -r px py <<<"$point"
    rw_to "$px" "$py"
    rw_wait_shot "drag-back-$px-$py" held "$name" "$px" "$py"
done
rw_pass "back in the window, $name is again under the pointer with the same grab point"

# Drop it in the item row, right of its place if there is room, else over the
# third picture; either way its centre is below every grid.
drop_x=$((RW_DEAL_X[5] + RW_DEAL_W[5] + RW_ROW_GAP))
((drop_x + RW_DEAL_W[5] <= RW_CLIENT_W - 10)) || drop_x=${RW_DEAL_X[2]}
rw_to $((drop_x + gx)) $((RW_ROW_TOP + gy))
rw_wait_shot drag-drop-place held "$name" $((drop_x + gx)) $((RW_ROW_TOP + gy))
rw_release
rw_wait_shot drag-returned check_row
rw_pass "dropped in the item row outside the grids at $drop_x,$RW_ROW_TOP, $name went back to its place"

# --- 3. Level 1 sorted right: praise, pause, level 2 -----------------------------
rw_sorting_cells
sort_level level1
rw_wait_shot level1-praise rw_verdict "$RW_PRAISE"
seen_after=$(rw_since "$release_started")
in_cell "$RW_TMP/level1-praise.png" "${RW_DEAL[5]}" "$target_x" "$target_y" \
    || rw_fail "level 1: $RW_DETAIL"
happy=$RW_TMP/happy.png
convert "$RW_TMP/level1-praise.png" -crop "$RW_PICTURE_BOX" +repage "$happy"
rw_pass "level 1 sorted by colour (${placement%; }): praise and picture shown ${seen_after}s after the last drop"

rw_wait_starts 2 1
check_pause "level 2 was dealt"
rw_pass "StartLevel 2 in debug.txt ${pause}s after the last drop"

# --- 4. Level 2 sorted wrongly: blame, pause, level 2 again ------------------------
read_deal 2
rw_wait_shot level2-dealt check_row
(($(rw_title_change "$RW_TMP/level1-dealt.png" "$RW_TMP/level2-dealt.png") > 20)) \
    || rw_fail "the title of level 2 looks the same as that of level 1"
rw_pass "level 2 dealt as debug.txt says, under a new title: $(rw_deal_text)"

# Each colour to its own grid, except one picture of the second colour, which
# joins the first colour's grid after the first colour's pictures.
rw_sorting_cells
((RW_COLOURS >= 2)) || rw_fail "level 2 deals one colour only: $(rw_deal_text)"
first_used=0
for cell in "${RW_CELLS[@]}"; do
    [[ $cell == "1 "* ]] && first_used=$((first_used + 1))
done
for i in "${!RW_CELLS[@]}"; do
    if [[ ${RW_CELLS[i]} == "2 "* ]]; then
        RW_CELLS[i]="1 $((first_used % RW_GRID_COLS)) $((first_used / RW_GRID_COLS))"
        moved=${RW_CELLS[i]} moved_w=${RW_DEAL_W[i]} moved_h=${RW_DEAL_H[i]}
        break
    fi
done
sort_level level2
rw_wait_shot level2-blame rw_verdict "$RW_BLAME"
seen_after=$(rw_since "$release_started")
in_cell "$RW_TMP/level2-blame.png" "${RW_DEAL[5]}" "$target_x" "$target_y" \
    || rw_fail "level 2: $RW_DETAIL"
sad=$RW_TMP/sad.png
convert "$RW_TMP/level2-blame.png" -crop "$RW_PICTURE_BOX" +repage "$sad"
differ=$(compare -metric AE -fuzz 5% "$happy" "$sad" null: 2>&1 || true)
differ=${differ%% *}
if ! [[ $differ =~ ^[0-9]+$ ]] || ((differ < 10000)); then
    rw_fail "the picture after a wrong sort is much the same as after a right one ($differ pixels differ)"
fi
rw_pass "level 2 sorted wrongly (${placement%; }): red phrase and another picture shown ${seen_after}s after the last drop"

# The picture that joined the other colour's grid is the one out of place:
# a red band marks its cell during the pause, and every red pixel of the
# grids lies in that cell. The band leaves the picture, centred in the cell,
# clear. The next deal shows no mark.
readonly wrong_colour='#D7001E' grids_box="999x306+0+$((RW_GRID_TOP - 3))"
read -r moved_grid moved_col moved_row <<<"$moved"
moved_box="${RW_CELL_W}x${RW_CELL_H}+$(rw_cell_left "$moved_grid" "$moved_col")+$(rw_cell_top "$moved_row")"
red_in_cell=$(rw_count_colour "$RW_TMP/level2-blame.png" "$moved_box" "$wrong_colour")
red_in_grids=$(rw_count_colour "$RW_TMP/level2-blame.png" "$grids_box" "$wrong_colour")
# The pixels of the band's rectangle inset by $1 within the cell that the
# picture, centred in the cell, covers.
under_picture() {
    local px=$(((RW_CELL_W - moved_w) / 2)) py=$(((RW_CELL_H - moved_h) / 2))
    local w=$(((px + moved_w < RW_CELL_W - $1 ? px + moved_w : RW_CELL_W - $1) - (px > $1 ? px : $1)))
    local h=$(((py + moved_h < RW_CELL_H - $1 ? py + moved_h : RW_CELL_H - $1) - (py > $1 ? py : $1)))
    printf '%s' $((w > 0 && h > 0 ? w * h : 0))
}
band=$(((RW_CELL_W - 4) * (RW_CELL_H - 4) - (RW_CELL_W - 18) * (RW_CELL_H - 18)
        - ($(under_picture 2) - $(under_picture 9))))
((red_in_cell == band && red_in_grids == band)) \
    || rw_fail "the mark of the picture out of place (cell $moved): $red_in_cell red pixels in its cell, $red_in_grids in the grids, expected a band of $band round its ${moved_w}x${moved_h} picture"
rw_pass "the picture out of place (grid $moved_grid, column $moved_col, row $moved_row, ${moved_w}x${moved_h}) is marked round its picture by $band red pixels, and no other"

rw_wait_starts 2 2
check_pause "level 2 was dealt anew"
(($(rw_count_starts 3) == 0)) || rw_fail "a wrong sort of level 2 was followed by level 3"
read_deal 2
rw_wait_shot level2-dealt-anew check_row
red_after=$(rw_count_colour "$RW_TMP/level2-dealt-anew.png" "$grids_box" "$wrong_colour")
((red_after == 0)) || rw_fail "$red_after red pixels of a mark are left on the new deal"
changed=$(rw_title_change "$RW_TMP/level2-dealt.png" "$RW_TMP/level2-dealt-anew.png")
((changed == 0)) || rw_fail "the title changed when level 2 was dealt anew ($changed pixels)"
rw_pass "StartLevel 2 again in debug.txt ${pause}s after the last drop; same title, dealt as the log says: $(rw_deal_text)"

# --- 5. About window -------------------------------------------------------------
rw_open_about "$main"
rw_ok_about "$RW_WINDOW" "$main"
rw_pass "\"?\" opens \"$RW_ABOUT_TITLE\" and OK closes it"

# --- 6. Closing ------------------------------------------------------------------
rw_close_expect_success "$main" "with WM_DELETE_WINDOW"
rw_pass "closing the main window ends the game with status 0"

# The test command gives the game no sound server: it plays silently and
# says so at most once.
rw_expect_no_repeated_stderr
rw_show_game_stderr
echo "realwindow play test passed in $(rw_since "$RW_STARTED")s ($RW_SHOTS screenshots checked)"
