#!/usr/bin/env bash
# End-to-end check of the real game window on a private X server:
#   smoke.sh BINARY XCLOSE SOURCE_DIR
# Starts the game in a fresh working directory holding SOURCE_DIR/images,
# checks the first deal in debug.txt, the main window's title, place, size and
# picture, opens and closes the About window with the mouse, then closes the
# main window politely and expects exit status 0. Stops at the first failed
# check with a message and a non-zero exit status.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
rw_take_args "$@"

readonly main_title=$RW_MAIN_TITLE
readonly about_title=$RW_ABOUT_TITLE

# expect_geometry ID WIDTH HEIGHT X Y: client size and screen position.
expect_geometry() {
    local id=$1 width=$2 height=$3 x=$4 y=$5 info got
    info=$(timeout 5 xwininfo -id "$id") || rw_fail "xwininfo cannot read window $id"
    got=$(awk -F: '
        /Absolute upper-left X/ { x = $2 + 0 }
        /Absolute upper-left Y/ { y = $2 + 0 }
        /^ *Width/              { w = $2 + 0 }
        /^ *Height/             { h = $2 + 0 }
        END { printf "%dx%d at %d,%d", w, h, x, y }' <<<"$info")
    if ((RW_WINE)); then
        # On Windows the designed corner is that of the frame Windows puts
        # round the client area (under Wine, Wine's frame, which it draws
        # only where a window manager does not): the client area lies below
        # and beside it by the frame's title bar and border.
        local gx gy
        read -r gx gy < <(sed -E 's/.* at (-?[0-9]+),(-?[0-9]+)$/\1 \2/' <<<"$got")
        [[ ${got%% at *} == "${width}x${height}" ]] && ((gx >= x - 8 && gx <= x + 8 && gy >= y && gy <= y + 40)) \
            || rw_fail "window $id is $got, expected ${width}x${height} within a Windows frame of ${x},${y}"$'\n'"$info"
        return 0
    fi
    [[ $got == "${width}x${height} at ${x},${y}" ]] \
        || rw_fail "window $id is $got, expected ${width}x${height} at ${x},${y}"$'\n'"$info"
}

# expect_rgb FILE X Y R G B NAME: one pixel of a picture has exactly this colour.
expect_rgb() {
    local file=$1 x=$2 y=$3 want="$4 $5 $6" what=$7 got
    got=$(convert "$file" -crop "1x1+$x+$y" +repage -depth 8 rgb:- | od -An -tu1 | xargs) \
        || rw_fail "cannot read pixel ($x,$y) of $file"
    [[ $got == "$want" ]] \
        || rw_fail "pixel ($x,$y) of $file is $(rw_pixel "$file" "$x" "$y") ($got), expected $what ($want)"
}

rw_init
rw_start_xvfb
# The icon the windows carry is the program's own: an icon theme that holds
# "trimbola" (the game installed on this machine) would be taken first.
mkdir -p "$RW_TMP/data"
export XDG_DATA_DIRS=$RW_TMP/data XDG_DATA_HOME=$RW_TMP/data

# --- The main window appears and level 1 is dealt -------------------------
rw_start_main "$source_dir" "$binary"
main=$RW_MAIN
rw_pass "main window $main is shown"

log=$RW_WORKDIR/debug.txt

[[ $(head -c 3 "$log" | od -An -tx1 | xargs) != "ef bb bf" ]] \
    || rw_fail "debug.txt starts with a byte order mark"
iconv -f UTF-8 -t UTF-8 "$log" >/dev/null 2>&1 \
    || rw_fail "debug.txt is not valid UTF-8"
lf=$(tr -cd '\n' <"$log" | wc -c)
cr=$(tr -cd '\r' <"$log" | wc -c)
crlf=$(grep -c $'\r$' "$log" || true)
[[ $(tail -c 2 "$log" | od -An -tx1 | xargs) == "0d 0a" ]] \
    || rw_fail "debug.txt does not end in CR LF"
((lf == crlf && cr == crlf)) \
    || rw_fail "debug.txt has $lf line feeds, $cr carriage returns and $crlf CR LF line ends; every line must end in CR LF"
rw_pass "debug.txt: UTF-8 without BOM, $lf lines, all ending in CR LF"

mapfile -t lines < <(tr -d '\r' <"$log")
# Each line is "<time>: <message>"; the time has no ": " in it.
message_of() {
    local line=$1
    [[ $line == *': '* ]] || rw_fail "debug.txt line has no \"<time>: \" prefix: $line"
    [[ -n ${line%%: *} ]] || rw_fail "debug.txt line has an empty time: $line"
    printf '%s' "${line#*: }"
}
first=$(message_of "${lines[0]}")
[[ $first == "StartLevel 1" ]] \
    || rw_fail "the first message of debug.txt is \"$first\", expected \"StartLevel 1\""
adding=0
for line in "${lines[@]:1}"; do
    message=$(message_of "$line")
    if picture=$(rw_added_picture "$message"); then
        [[ -f $RW_WORKDIR/images/$picture ]] \
            || rw_fail "debug.txt adds $picture, which is not in images/"
        adding=$((adding + 1))
    else
        rw_fail "unexpected message in debug.txt after StartLevel 1: \"$message\""
    fi
done
((adding >= 6 && adding % 6 == 0)) \
    || rw_fail "debug.txt has $adding \"Adding Object\" lines, expected a non-zero multiple of 6"
rw_pass "debug.txt: StartLevel 1 and $adding Adding Object lines"

# --- Title, place, size ----------------------------------------------------
net_name=$(timeout 5 xprop -id "$main" _NET_WM_NAME) \
    || rw_fail "xprop cannot read the title of window $main"
[[ $net_name == "_NET_WM_NAME(UTF8_STRING) = \"$main_title\"" ]] \
    || rw_fail "main window title: $net_name"
rw_pass "title is \"$main_title\""

expect_geometry "$main" 999 742 673 267
if ((RW_WINE)); then
    rw_pass "client area 999x742 in its Windows frame at 673,267"
else
    rw_pass "client area 999x742 at 673,267"
fi

hints=$(timeout 5 xprop -id "$main" WM_NORMAL_HINTS) \
    || rw_fail "xprop cannot read the size hints of window $main"
grep -q 'minimum size: 999 by 742$' <<<"$hints" \
    || rw_fail "main window minimum size is not 999x742:"$'\n'"$hints"
grep -q 'maximum size: 999 by 742$' <<<"$hints" \
    || rw_fail "main window maximum size is not 999x742:"$'\n'"$hints"
rw_pass "fixed size: minimum = maximum = 999x742"

# --- Picture -----------------------------------------------------------------
shot=$RW_TMP/main.png
rw_screenshot "$main" "$shot"
size=$(identify -format '%wx%h' "$shot") || rw_fail "cannot read $shot"
[[ $size == 999x742 ]] || rw_fail "screenshot $shot is $size, expected 999x742"
colours=$(identify -format '%k' "$shot") || rw_fail "cannot read $shot"
((colours > 1)) || rw_fail "screenshot $shot is all one colour"
expect_rgb "$shot" 10 70 0 0 0 "black (grid frame)"
expect_rgb "$shot" 50 100 255 255 255 "white (grid cell)"
rw_pass "screenshot: $colours colours, black grid frame, white cell"

# --- Window manager hints: no resizing, the program's own icon ---------------
# _MOTIF_WM_HINTS holds flags, functions, decorations, ...; the functions
# (flag 1) must leave out resizing (function 2).
motif=$(timeout 5 xprop -id "$main" _MOTIF_WM_HINTS) || rw_fail "xprop cannot read _MOTIF_WM_HINTS"
read -r mwm_flags mwm_functions _ <<<"$(sed 's/.*= //; s/,/ /g' <<<"$motif")"
[[ $mwm_flags =~ ^0x[0-9a-f]+$ && $mwm_functions =~ ^0x[0-9a-f]+$ ]] \
    || rw_fail "unexpected _MOTIF_WM_HINTS: $motif"
((mwm_flags & 1)) || rw_fail "_MOTIF_WM_HINTS names no functions: $motif"
((!(mwm_functions & 1) && !(mwm_functions & 2))) || rw_fail "_MOTIF_WM_HINTS offers resizing: $motif"
((mwm_functions & 4 && mwm_functions & 32)) || rw_fail "_MOTIF_WM_HINTS does not offer moving and closing: $motif"
rw_pass "Motif hints offer moving and closing, not resizing ($motif)"

# expect_icon ID NAME: the window's _NET_WM_ICON holds the icon in all sizes
# (the main window's is set once it has painted its first frame), each the
# PNG's pixels exactly.
expect_icon() {
    local id=$1 name=$2 deadline sizes="" wanted="16x16 32x32 48x48 64x64 128x128 256x256"
    local -a pngs=(16 32 48 64 128 256)
    # Windows gives a window two icons, the large (32) and the small (16)
    # one, made from the icon's sizes; Wine hands those two to X.
    if ((RW_WINE)); then
        wanted="32x32 16x16"
        pngs=(32 16)
    fi
    deadline=$(rw_deadline "$RW_TIMEOUT")
    while :; do
        sizes=$(timeout 5 xprop -len 100000000 -id "$id" _NET_WM_ICON 2>/dev/null \
            | sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p' | xargs || true)
        [[ $sizes == "$wanted" ]] && break
        rw_expired "$deadline" && rw_fail "$name: _NET_WM_ICON holds \"$sizes\", not the sizes $wanted"
        sleep "$RW_POLL"
    done
    # Every size, pixel for pixel as ARGB, is its PNG's.
    local got want size
    got=$(timeout 10 xprop -len 100000000 -id "$id" -f _NET_WM_ICON 32x ' $0+' _NET_WM_ICON \
        | sed 's/^[^ ]* *//' | tr -d ' ' | tr ',' '\n')
    want=$(for size in "${pngs[@]}"; do
        convert "$source_dir/shell/icons/trimbola-$size.png" -depth 8 rgba:- | od -An -v -tx1 \
            | awk -v size="$size" '
                BEGIN { printf "0x%x\n0x%x\n", size, size }
                { for (i = 1; i <= NF; i++) b[n++] = $i }
                END {
                    for (i = 0; i < n; i += 4) {
                        h = b[i + 3] b[i] b[i + 1] b[i + 2]
                        sub(/^0+/, "", h)
                        print "0x" (h == "" ? "0" : h)
                    }
                }'
    done)
    [[ $got == "$want" ]] || rw_fail "$name: the icon in _NET_WM_ICON is not shell/icons/trimbola-{${pngs[*]}}.png"
    rw_pass "$name carries the program's icon: $sizes, each as its PNG"
}
expect_icon "$main" "the main window"

# --- About window ------------------------------------------------------------
rw_open_about "$main"
about=$RW_WINDOW
expect_geometry "$about" 518 434 271 143
rw_pass "\"?\" opens \"$about_title\" ($about), 518x434 at 271,143"
expect_icon "$about" "the About window"

rw_ok_about "$about" "$main"
rw_pass "OK closes the About window"

# --- Polite close ------------------------------------------------------------
rw_close_expect_success "$main" "with WM_DELETE_WINDOW"
rw_pass "WM_DELETE_WINDOW ends the game with status 0"

rw_show_game_stderr
echo "realwindow smoke test passed"
