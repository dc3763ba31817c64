#!/usr/bin/env bash
# The dealt pictures on a screen with two device pixels to the pixel:
#   sharp.sh BINARY XCLOSE SOURCE_DIR
# The game runs at QT_SCALE_FACTOR=2 on a 2400 x 1600 screen, where its
# window is 1998 x 1484 device pixels. Each of the six pictures of the first
# deal must show the pixels of its copy at twice the size (name@2x.png) laid
# on the window's colour, not its own pixels enlarged.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
rw_take_args "$@"

rw_init
RW_SCREEN=2400x1600x24 rw_start_xvfb
RW_GAME_SCALE=2 rw_start_main "$source_dir" "$binary"
main=$RW_MAIN
size=$(timeout 5 xwininfo -id "$main" | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w "x" h }')
[[ $size == "$((2 * RW_CLIENT_W))x$((2 * RW_CLIENT_H))" ]] || rw_fail "at scale 2 the window is $size"
rw_pass "at scale 2 the window is $size device pixels"

shot=$RW_TMP/scale2.png
rw_screenshot "$main" "$shot"
bg=$(rw_pixel "$shot" 1400 1200)
[[ $bg == "$(rw_pixel "$shot" 1900 1100)" ]] || rw_fail "no plain background at 1400,1200 and 1900,1100"
rw_read_deal 1

# differing SHOT_PART PICTURE: how many pixels of SHOT_PART differ from
# PICTURE laid on the background.
differing() {
    local size out
    size=$(identify -format '%wx%h' "$2")
    convert -size "$size" "xc:$bg" "$2" -composite "$RW_TMP/laid.png"
    out=$(compare -metric AE -fuzz 4% "$1" "$RW_TMP/laid.png" null: 2>&1 || true)
    out=${out%% *}
    [[ $out =~ ^[0-9]+$ ]] || rw_fail "cannot compare $1 with $2: $out"
    printf '%s' "$out"
}

for i in "${!RW_DEAL[@]}"; do
    name=${RW_DEAL[i]}
    fine=$RW_WORKDIR/images/${name%.png}@2x.png
    [[ -f $fine ]] || rw_fail "no copy at twice the size beside $name"
    w=$((2 * RW_DEAL_W[i])) h=$((2 * RW_DEAL_H[i]))
    convert "$shot" -crop "${w}x$h+$((2 * RW_DEAL_X[i]))+$((2 * RW_ROW_TOP))" +repage "$RW_TMP/shown-$i.png"
    convert "$RW_WORKDIR/images/$name" -filter Triangle -resize "${w}x$h!" "$RW_TMP/enlarged-$i.png"
    sharp=$(differing "$RW_TMP/shown-$i.png" "$fine")
    soft=$(differing "$RW_TMP/shown-$i.png" "$RW_TMP/enlarged-$i.png")
    # A few pixels may round differently where the picture's edge is half
    # covered; an enlarged picture differs along every edge.
    ((sharp * 100 <= w * h)) \
        || rw_fail "$name: $sharp of its $((w * h)) device pixels differ from ${name%.png}@2x.png (the enlarged picture: $soft)"
    ((soft > 4 * sharp + 50)) \
        || rw_fail "$name: the enlarged picture differs in $soft pixels, hardly more than the fine copy ($sharp): the test cannot tell them apart"
    rw_pass "$name (${w}x$h): $sharp pixels differ from its copy at twice the size, $soft from its own pixels enlarged"
done

rw_close_expect_success "$main" "with WM_DELETE_WINDOW"
rw_show_game_stderr
echo "realwindow sharp test passed in $(rw_since "$RW_STARTED")s"
