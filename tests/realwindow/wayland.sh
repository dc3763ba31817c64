#!/usr/bin/env bash
# The real game natively on Wayland, under a private headless sway:
#   wayland.sh BINARY XCLOSE SOURCE_DIR SCALE
# SCALE is the output's scale (1 or 2); the output has 1920 x 1080 logical
# pixels at every scale, so the designed window fits on it. The game runs on
# Qt's wayland platform; it is examined through sway's tree and grim's
# screenshots and driven with wtype's key presses:
#   1. the main window maps at its designed size, 999 x 742 logical pixels,
#      with the game's app id and title;
#   2. a screenshot of it, in device pixels (SCALE times the logical size),
#      shows level 1 dealt: the six pictures in the row, nothing marked;
#   3. level 1 sorted right with keys alone: Tab rings the leftmost picture,
#      Space picks up, the arrows move the cell cursor, Space puts down;
#      the praise, and after the pause level 2 is dealt;
#   4. sway closing the window ends the game with exit status 0.
# sway will not run as root: as root, sway and the game run as the system
# user that ./bootstrap adds (or nobody, where it is missing). Where sway,
# grim, wtype or Qt's wayland plugin is missing it skips (status 77), but
# under CI (CI=true) it fails instead.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
# shellcheck source-path=SCRIPTDIR source=keylib.sh
source "$(dirname "${BASH_SOURCE[0]}")/keylib.sh"

readonly skip_status=77
readonly wl_user_wanted=trimbola-wayland wl_app_id=trimbola
readonly wl_screen_w=1920 wl_screen_h=1080

if (($# != 4)) || [[ ! $4 =~ ^[1-9]$ ]]; then
    echo "usage: $0 BINARY XCLOSE SOURCE_DIR SCALE (a whole number)" >&2
    exit 2
fi
rw_take_args "$1" "$2" "$3"
readonly scale=$4

skip() {
    if [[ ${CI:-} == true ]]; then
        printf 'FAIL: %s\n(under CI=true the Wayland test must run; a skip is a failure)\n' "$*" >&2
        exit 1
    fi
    printf 'SKIP: %s\n' "$*"
    exit "$skip_status"
}

# Qt's wayland platform plugin beside the Qt the game is linked with.
wayland_plugin() {
    local gui plugin
    gui=$(ldd "$binary" 2>/dev/null | awk '$1 ~ /^libQt6Gui\.so/ { print $3; exit }')
    [[ -n $gui ]] || return 1
    for plugin in "$(dirname "$(readlink -f "$gui")")"/qt6/plugins/platforms/libqwayland*.so; do
        [[ -f $plugin ]] && return 0
    done
    return 1
}

for tool in sway swaymsg grim wtype jq setpriv; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool not found (run ./bootstrap)"
done
[[ -x $binary ]] || { echo "FAIL: no game binary at $binary" >&2; exit 1; }
wayland_plugin || skip "Qt's wayland platform plugin (qt6-wayland) not found (run ./bootstrap)"

# --- Who runs sway and the game ---------------------------------------------
# As root: an unprivileged user, through setpriv. Otherwise: this user.
wl_as=()
wl_user=$(id -un)
if ((EUID == 0)); then
    wl_user=$wl_user_wanted
    getent passwd "$wl_user" >/dev/null || wl_user=nobody
    wl_as=(setpriv --reuid="$(id -u "$wl_user")" --regid="$(id -g "$wl_user")" --clear-groups)
fi

WL_SWAY_PID=
WL_SWAYSOCK=
WL_DISPLAY=
WL_RUNTIME=
WL_X=
WL_Y=

# What sway saw, for a failure's report.
wl_on_fail() {
    local tree
    if [[ -n $WL_SWAYSOCK ]] && rw_process_running "$WL_SWAY_PID" \
        && tree=$(SWAYSOCK=$WL_SWAYSOCK timeout 5 swaymsg -t get_tree -r 2>&1); then
        echo "--- windows in sway's tree ---"
        jq -c '.. | objects | select(.type == "con" or .type == "floating_con")
               | {app_id, name, rect, floating, focused}' <<<"$tree" 2>&1 | head -n 20
    fi
    if [[ -s $RW_TMP/sway.log ]]; then
        echo "--- sway's log (last lines) ---"
        tail -n 15 "$RW_TMP/sway.log"
    fi
}
RW_ON_FAIL=wl_on_fail

# The runtime folder, the working folder and a copy of the game (and the
# sound module beside it) that the user can reach, in RW_TMP.
wl_prepare() {
    local user_group
    user_group=$(id -u "$wl_user"):$(id -g "$wl_user")
    chmod 711 "$RW_TMP"
    WL_RUNTIME=$RW_TMP/wayland
    mkdir -m 700 "$WL_RUNTIME"
    mkdir "$RW_TMP/game"
    cp "$binary" "$RW_TMP/game/"
    [[ ! -f $(dirname "$binary")/trimbola-sound.so ]] \
        || cp "$(dirname "$binary")/trimbola-sound.so" "$RW_TMP/game/"
    binary=$RW_TMP/game/$(basename "$binary")
    cat >"$RW_TMP/sway.config" <<EOF
output HEADLESS-1 resolution $((wl_screen_w * scale))x$((wl_screen_h * scale)) scale $scale
xwayland disable
default_border none
default_floating_border none
focus_follows_mouse no
for_window [app_id="$wl_app_id"] floating enable
EOF
    # The sanitizers' suppressions, where the user may not reach them.
    if [[ ${LSAN_OPTIONS:-} =~ (^|:)suppressions=([^:]+) && -f ${BASH_REMATCH[2]} ]]; then
        cp "${BASH_REMATCH[2]}" "$RW_TMP/game/lsan.supp"
        LSAN_OPTIONS=${LSAN_OPTIONS/suppressions=${BASH_REMATCH[2]}/suppressions=$RW_TMP/game/lsan.supp}
    fi
    rw_make_workdir "$source_dir"
    mkdir "$WL_RUNTIME/home"
    chmod -R a+rX "$RW_TMP/game" "$RW_TMP/sway.config"
    chown -R "$user_group" "$WL_RUNTIME" "$RW_WORKDIR"
    # The temporary folder lies in TMPDIR, which the user must be able to go
    # through.
    ${wl_as[@]+"${wl_as[@]}"} test -x "$binary" -a -w "$RW_WORKDIR" -a -r "$RW_TMP/sway.config" \
        || rw_fail "$wl_user cannot reach the game and its folders in $RW_TMP"
}

# wl_client COMMAND...: a client of the private sway (as this user, which
# root may be: sway does not ask).
wl_client() {
    XDG_RUNTIME_DIR=$WL_RUNTIME WAYLAND_DISPLAY=$WL_DISPLAY "$@"
}

# wl_swaymsg ARG...: swaymsg on the private sway.
wl_swaymsg() {
    SWAYSOCK=$WL_SWAYSOCK timeout 10 swaymsg "$@"
}

wl_start_sway() {
    local deadline file
    (
        rw_close_fds
        exec env -i PATH="$PATH" HOME="$WL_RUNTIME" LANG=C.UTF-8 XDG_RUNTIME_DIR="$WL_RUNTIME" \
            WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
            ${wl_as[@]+"${wl_as[@]}"} sway --config "$RW_TMP/sway.config"
    ) >"$RW_TMP/sway.log" 2>&1 </dev/null &
    WL_SWAY_PID=$!
    echo "$WL_SWAY_PID" >"$RW_TMP/sway.pid"
    RW_HELPER_PIDS+=("$WL_SWAY_PID")
    deadline=$(rw_deadline "$RW_TIMEOUT")
    while :; do
        rw_process_running "$WL_SWAY_PID" || rw_fail "sway ended at its start"
        for file in "$WL_RUNTIME"/sway-ipc.*.sock; do
            [[ -S $file ]] && WL_SWAYSOCK=$file
        done
        for file in "$WL_RUNTIME"/wayland-*; do
            [[ -S $file ]] && WL_DISPLAY=${file##*/}
        done
        if [[ -n $WL_SWAYSOCK && -n $WL_DISPLAY ]] && wl_swaymsg -t get_version >/dev/null 2>&1; then
            break
        fi
        rw_expired "$deadline" && rw_fail "sway did not open its sockets within ${RW_TIMEOUT}s"
        sleep "$RW_POLL"
    done
    rw_log "sway pid $WL_SWAY_PID as $wl_user on $WL_DISPLAY, output scale $scale"
}

# The game's window in sway's tree, as one line of JSON (nothing while it
# has none).
wl_window() {
    wl_swaymsg -t get_tree -r \
        | jq -c --arg app "$wl_app_id" '[.. | objects | select(.app_id? == $app)] | .[]'
}

# wl_wait_window: waits for exactly one window of the game in sway's tree,
# mapped, titled as the main window; sets WL_X, WL_Y (logical) from it.
wl_wait_window() {
    local deadline windows count
    deadline=$(rw_deadline "$RW_TIMEOUT")
    while :; do
        windows=$(wl_window || true)
        count=$(printf '%s' "$windows" | grep -c . || true)
        ((count <= 1)) || rw_fail "$count windows of $wl_app_id in sway's tree"
        if ((count == 1)) && [[ $(jq -r '.name' <<<"$windows") == "$RW_MAIN_TITLE" ]] \
            && [[ $(jq -r '.visible' <<<"$windows") == true ]]; then
            break
        fi
        rw_process_running "$RW_GAME_PID" || rw_fail "the game ended while waiting for its window"
        rw_expired "$deadline" && rw_fail "no window \"$RW_MAIN_TITLE\" of $wl_app_id in sway's tree within ${RW_TIMEOUT}s"
        sleep "$RW_POLL"
    done
    WL_X=$(jq -r '.rect.x' <<<"$windows")
    WL_Y=$(jq -r '.rect.y' <<<"$windows")
}

# wl_grab ID FILE (for rw_grab): the window's area in device pixels from
# grim, which must be SCALE times its logical size; FILE holds it brought
# down to logical pixels by taking one pixel of each SCALE x SCALE block,
# so that the checks of lib.sh and keylib.sh read it as they read X11's.
# grim writes it uncompressed, as that is quicker.
wl_grab() {
    local raw=$RW_TMP/grim.ppm size
    wl_client timeout 10 grim -t ppm -g "$WL_X,$WL_Y ${RW_CLIENT_W}x$RW_CLIENT_H" "$raw" 2>>"$RW_TMP/grim.log" \
        || { RW_DETAIL="grim failed: $(tail -n 1 "$RW_TMP/grim.log")"; return 1; }
    size=$(convert "$raw" -format '%wx%h\n' -write info:- -sample "${RW_CLIENT_W}x${RW_CLIENT_H}!" \
        -define png:compression-level=1 "$2") || { RW_DETAIL="cannot read grim's picture"; return 1; }
    if [[ $size != "$((RW_CLIENT_W * scale))x$((RW_CLIENT_H * scale))" ]]; then
        RW_DETAIL="grim gives $size device pixels for the window"
        return 1
    fi
}

# The seat has no keyboard but wtype's virtual ones. Each wtype run brings
# one and takes it away, and a client that is told of a keyboard only then
# would miss its first keys; a wtype that only waits keeps one all along.
wl_keep_keyboard() {
    (
        rw_close_fds
        export XDG_RUNTIME_DIR=$WL_RUNTIME WAYLAND_DISPLAY=$WL_DISPLAY
        exec wtype -s 3600000
    ) >>"$RW_TMP/wtype.log" 2>&1 </dev/null &
    echo $! >"$RW_TMP/wtype-keyboard.pid"
    RW_HELPER_PIDS+=("$!")
}

# wl_press KEY... (for kp_keys): the keys through the virtual keyboard,
# 120 ms apart.
wl_press() {
    local args=() key
    for key in "$@"; do
        ((${#args[@]} == 0)) || args+=(-s 120)
        args+=(-k "$key")
    done
    wl_client timeout 20 wtype "${args[@]}" 2>>"$RW_TMP/wtype.log" \
        || rw_fail "wtype could not press $*: $(tail -n 1 "$RW_TMP/wtype.log")"
}

# dealt SHOT: the six pictures in their places in the row, the background
# round them, nothing marked.
dealt() {
    local i
    for i in "${!RW_DEAL[@]}"; do
        rw_row_slot_full "$1" "$i" || return 1
    done
    rw_background_at "$1" "40x40+700+600" && no_marks "$1"
}

# placed SHOT I G C R: picture I has left the row for cell G C R.
placed() {
    rw_row_slot_empty "$1" "$2" && rw_cell_filled "$@" && no_cursor "$1"
}

# --- 1. The window at its designed size ----------------------------------------
rw_init
wl_prepare
wl_start_sway
wl_keep_keyboard
# A home and settings of its own, which the user can write.
RW_GAME_LAUNCH=(env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$WL_DISPLAY"
    XDG_RUNTIME_DIR="$WL_RUNTIME" HOME="$WL_RUNTIME/home" XDG_CONFIG_HOME="$WL_RUNTIME/home/config"
    XDG_CACHE_HOME="$WL_RUNTIME/home/cache")
# Under LeakSanitizer, Qt's EGL buffer integration is not loaded: Mesa's
# software driver, which it loads, is unloaded again when the game ends, and
# what the driver still held then is reported as a leak from an unknown
# module, which no suppression can name (with the driver kept loaded nothing
# is reported). The game draws into shared memory and never uses EGL; Qt
# says once on stderr that it found no such integration.
if [[ -n ${LSAN_OPTIONS:-} ]]; then
    RW_GAME_LAUNCH+=(QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none)
fi
RW_GAME_LAUNCH+=(${wl_as[@]+"${wl_as[@]}"})
rw_start_game "$binary"
wl_wait_window
rw_wait_log_lines 7
rw_wait_log_settled
window=$(wl_window)
[[ $(jq -r '.rect | "\(.width)x\(.height)"' <<<"$window") == "${RW_CLIENT_W}x$RW_CLIENT_H" ]] \
    || rw_fail "the window is $(jq -c '.rect' <<<"$window") in sway's tree, not ${RW_CLIENT_W}x$RW_CLIENT_H"
[[ $(jq -r '.window_rect | "\(.width)x\(.height)"' <<<"$window") == "${RW_CLIENT_W}x$RW_CLIENT_H" ]] \
    || rw_fail "the window's content is $(jq -c '.window_rect' <<<"$window"), not ${RW_CLIENT_W}x$RW_CLIENT_H"
[[ $(jq -r '.type' <<<"$window") == floating_con && $(jq -r '.focused' <<<"$window") == true ]] \
    || rw_fail "the window is not floating with the focus: $window"
rw_pass "the window of $wl_app_id, \"$RW_MAIN_TITLE\", maps at ${RW_CLIENT_W}x$RW_CLIENT_H logical pixels at $WL_X,$WL_Y on an output of scale $scale"

# --- 2. The board in a screenshot ------------------------------------------------
RW_GRAB=wl_grab
RW_MAIN=$wl_app_id
rw_read_deal 1
rw_sorting_cells
rw_screenshot "$RW_MAIN" "$RW_TMP/start.png"
rw_read_background "$RW_TMP/start.png"
rw_wait_shot dealt dealt
rw_pass "grim shows level 1 dealt in $((RW_CLIENT_W * scale))x$((RW_CLIENT_H * scale)) device pixels: $(rw_deal_text)"

# --- 3. Level 1 with keys alone --------------------------------------------------
KP_PRESS=wl_press
kp_keys Tab
rw_wait_shot tab only_ring_on 0
rw_pass "Tab rings ${RW_DEAL[0]}"
for i in "${!RW_DEAL[@]}"; do
    read -r g c r <<<"${RW_CELLS[i]}"
    kp_keys space
    if ((i == 0)); then
        rw_wait_shot pick-0 held_with_cursor 0 1 0 0
        rw_pass "Space picks ${RW_DEAL[0]} up: held ring round it, cursor in grid 1, column 0, row 0"
    fi
    kp_cursor_to "$g" "$c" "$r"
    last_key=$(rw_now)
    kp_keys space
    # The first put-down is looked at; the praise tells of the others.
    if ((i == 0)); then
        rw_wait_shot put-0 placed 0 "$g" "$c" "$r"
        ring_on "$RW_LAST_SHOT" 1 || rw_fail "after ${RW_DEAL[0]} was put down: $RW_DETAIL"
        rw_pass "arrows and Space put ${RW_DEAL[0]} into grid $g, column $c, row $r; the ring is on ${RW_DEAL[1]}"
    fi
done
rw_wait_shot praise verdict_without_marks
rw_pass "every picture put into the grid of its colour with keys; the praise $(rw_since "$last_key")s after the last Space"
rw_wait_starts 2 1
pause=$(rw_since "$last_key")
awk -v p="$pause" 'BEGIN { exit !(p >= 9.5) }' || rw_fail "level 2 came ${pause}s after the last put-down"
rw_read_deal 2
rw_wait_shot level2 only_ring_on 0
rw_pass "level 2 dealt ${pause}s after the last put-down, the ring on its leftmost picture"
rw_expect_dealt_only 2
rw_pass "debug.txt: $RW_SHAPE"

# --- 4. Closing ------------------------------------------------------------------
wl_swaymsg "[app_id=\"$wl_app_id\"] kill" >/dev/null || rw_fail "swaymsg could not close the window"
rw_wait_exit
((RW_GAME_STATUS == 0)) || rw_fail "the game exited with status $RW_GAME_STATUS when sway closed its window"
rw_pass "sway closing the window ends the game with status 0"

rw_show_game_stderr
echo "realwindow Wayland test at scale $scale passed in $(rw_since "$RW_STARTED")s ($RW_SHOTS screenshots checked)"
