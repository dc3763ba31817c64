# shellcheck shell=bash
# Variables set here (RW_WINDOW, RW_GAME_STATUS, ...) are read by the callers.
# shellcheck disable=SC2034

# Shared helpers for driving the real game window on a private X server.
#
# Source this file from a bash script, then:
#
#   rw_init                      temp dir, cleanup on exit, tool checks
#   rw_start_xvfb [OPTION...]    private Xvfb (more Xvfb options) with a screen
#                                of RW_SCREEN (default 1920x1080x24); exports DISPLAY
#   rw_make_workdir SOURCE_DIR   working dir with a copy of SOURCE_DIR/images
#   rw_start_game BINARY         game in the background, in the working dir
#   rw_wait_window NAME          sets RW_WINDOW to the visible window titled NAME
#   rw_wait_log_lines N          debug.txt has at least N complete lines
#   rw_screenshot ID FILE        settled picture of one window, as PNG
#   rw_click ID X Y              left click at window-relative X,Y
#   rw_close ID                  WM_DELETE_WINDOW via xclose (RW_XCLOSE)
#   rw_wait_exit                 waits for the game to end; sets RW_GAME_STATUS
#   rw_fail MESSAGE              prints MESSAGE and what was seen, exits 1
#   rw_find_xclose BUILD_DIR     sets RW_XCLOSE (for tools outside CTest)
#   rw_take_args "$@"            BINARY XCLOSE SOURCE_DIR of a test script:
#                                sets binary, RW_XCLOSE and source_dir
#   rw_open_about MAIN           clicks "?"; sets RW_WINDOW to the About window
#   rw_ok_about ABOUT MAIN       clicks OK; the About window goes, MAIN stays
#   rw_close_expect_success MAIN WHAT
#                                closes MAIN politely; the game must exit 0
#   rw_show_game_stderr          prints what the game wrote to stderr, if any
#   rw_expect_no_repeated_stderr [FILE]
#                                fails when a line of the game's stderr repeats
#   rw_sanitized BINARY          true when BINARY is built with the sanitizers
#   rw_expect_own_search_path FILE
#                                FILE's RUNPATH and RPATH name no folder
#                                relative to the working folder; sets
#                                RW_SEARCH_PATH to what they hold
#
# What the scripts know of the game itself (its log, its deal, the layout of
# its window) is in the second half of this file, with its own list.
#
# A script that has no X server (wayland.sh) sets RW_GAME_LAUNCH (the
# command the game is started through), RW_GRAB (the function that takes a
# picture of the window) and RW_ON_FAIL (a function that prints what it saw
# when a check fails); keylib.sh's kp_keys presses keys through KP_PRESS.
#
# Under Wine (RW_WINE=1, as tools/windows-test runs the scripts) BINARY is
# the Windows program, trimbola.exe in its program folder, started through
# tools/windows/wine-run in a Wine prefix of the test's own (RW_TMP/wine).
#
# Every wait polls and gives up after RW_TIMEOUT seconds (default 20).
# On failure the temporary directory (log, screenshots, game output) is kept
# and its path printed; on success it is removed. RW_KEEP=1 always keeps it.

RW_TIMEOUT=${RW_TIMEOUT:-20}
RW_POLL=0.1
RW_TMP=
RW_WORKDIR=
RW_XVFB_PID=
RW_GAME_PID=
RW_GAME_STATUS=
RW_LAST_SHOT=
RW_WINDOW=
RW_WATCHDOG_PID=
RW_FAILED=0
RW_XCLOSE=${RW_XCLOSE:-}
RW_STARTED=
RW_HELPER_PIDS=()
RW_WINE=${RW_WINE:-0}
RW_WINE_RUN=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tools/windows" && pwd)/wine-run
# The windows' titles; RW_LANGUAGE=en for a test that runs the game in
# English (on an English system).
if [[ ${RW_LANGUAGE:-ru} == en ]]; then
    readonly RW_MAIN_TITLE="Trimbola" RW_ABOUT_TITLE="About"
else
    readonly RW_MAIN_TITLE="Тримбола" RW_ABOUT_TITLE="О программе"
fi

# The tools below read window titles and logs as UTF-8.
export LC_ALL=C.UTF-8

rw_log() {
    printf '[realwindow] %s\n' "$*" >&2
}

rw_init() {
    local tool
    for tool in Xvfb xdotool xwininfo xprop import convert identify readelf; do
        command -v "$tool" >/dev/null 2>&1 \
            || { echo "realwindow: required tool not found: $tool (run ./bootstrap)" >&2; exit 1; }
    done
    RW_STARTED=$(rw_now)
    RW_TMP=$(mktemp -d "${TMPDIR:-/tmp}/trimbola-realwindow.XXXXXX")
    trap rw_cleanup EXIT
    # The game keeps its choices (mute, full screen) in a settings file of
    # the test's own, never in the user's, and so its record of play.
    export XDG_CONFIG_HOME=$RW_TMP/config
    export XDG_DATA_HOME=$RW_TMP/data
    # A command that fails outside the checks (set -e) says where it was.
    set -o errtrace
    trap 'rw_on_error $? "$LINENO" "$BASH_COMMAND"' ERR
    trap 'exit 130' INT
    trap 'exit 143' TERM
    rw_start_watchdog
    if ((RW_WINE)); then
        export WINEPREFIX=$RW_TMP/wine
        "$RW_WINE_RUN" --prepare || rw_fail "could not make the Wine prefix $WINEPREFIX"
        # On Windows the game keeps its settings file in %LOCALAPPDATA%
        # (trimbola\trimbola.conf): the scripts find it where they look.
        local local_data=$WINEPREFIX/drive_c/users/$(whoami)/AppData/Local
        mkdir -p "$local_data"
        rm -rf "$XDG_CONFIG_HOME"
        ln -s "$local_data" "$XDG_CONFIG_HOME"
    fi
}

# Closes every descriptor above 2 of the current (sub)shell, so that the
# servers and programs started here do not hold the caller's pipes (CTest
# waits for its output pipe to close).
rw_close_fds() {
    local fd
    for fd in /proc/"$BASHPID"/fd/*; do
        fd=${fd##*/}
        if ((fd > 2)); then
            eval "exec $fd>&-" 2>/dev/null || true
        fi
    done
}

# Should this script be killed outright (no EXIT trap, e.g. SIGKILL on a
# test timeout), the watchdog stops the X server and the game it started,
# and every other helper whose pid a script keeps in RW_TMP/NAME.pid.
rw_start_watchdog() {
    local owner=$$
    (
        trap - EXIT ERR INT TERM
        set +e
        rw_close_fds
        exec </dev/null >/dev/null 2>&1
        while kill -0 "$owner" 2>/dev/null && [[ -d $RW_TMP ]]; do
            sleep 0.5
        done
        [[ -d $RW_TMP ]] || exit 0
        for file in "$RW_TMP"/*.pid; do
            [[ -f $file ]] && kill "$(cat "$file")" 2>/dev/null
        done
    ) &
    RW_WATCHDOG_PID=$!
}

# Seconds since the epoch with fractions, for deadlines.
rw_now() {
    printf '%s' "${EPOCHREALTIME/,/.}"
}

# rw_deadline SECONDS -> prints the moment SECONDS from now.
rw_deadline() {
    awk -v now="$(rw_now)" -v add="$1" 'BEGIN { printf "%.3f", now + add }'
}

# rw_expired DEADLINE -> true once the deadline has passed.
rw_expired() {
    awk -v now="$(rw_now)" -v deadline="$1" 'BEGIN { exit !(now >= deadline) }'
}

rw_process_running() {
    local pid=$1 stat state
    [[ -n $pid ]] || return 1
    stat=$(cat "/proc/$pid/stat" 2>/dev/null) || return 1
    state=${stat##*) }
    state=${state%% *}
    [[ $state != Z && $state != X ]]
}

rw_on_error() {
    local status=$1 line=$2 command=$3
    # Report only the first failure; rw_fail has reported its own.
    [[ -n $RW_TMP && ! -e $RW_TMP/failed ]] || return 0
    : >"$RW_TMP/failed"
    printf 'FAIL: unexpected status %s at line %s: %s\n' "$status" "$line" "$command" >&2
}

rw_cleanup() {
    local status=$?
    trap - EXIT ERR
    set +e
    if rw_process_running "$RW_GAME_PID"; then
        kill "$RW_GAME_PID" 2>/dev/null
        wait "$RW_GAME_PID" 2>/dev/null
    fi
    if rw_process_running "$RW_XVFB_PID"; then
        kill "$RW_XVFB_PID" 2>/dev/null
        wait "$RW_XVFB_PID" 2>/dev/null
    fi
    if [[ -n $RW_WATCHDOG_PID ]]; then
        kill "$RW_WATCHDOG_PID" 2>/dev/null
        wait "$RW_WATCHDOG_PID" 2>/dev/null
    fi
    if ((RW_WINE)) && [[ -d ${WINEPREFIX:-} ]]; then
        /usr/lib/wine/wineserver64 -k 2>/dev/null
    fi
    rm -f "$RW_TMP/game.pid" "$RW_TMP/xvfb.pid"
    # Helpers a script started and left running (RW_TMP/NAME.pid, and
    # RW_HELPER_PIDS, which holds when the files do not).
    local file pid
    for file in ${RW_TMP:+"$RW_TMP"/*.pid}; do
        [[ -f $file ]] || continue
        kill "$(cat "$file")" 2>/dev/null
        rm -f "$file"
    done
    for pid in ${RW_HELPER_PIDS[@]+"${RW_HELPER_PIDS[@]}"}; do
        rw_process_running "$pid" && kill "$pid" 2>/dev/null
    done
    if [[ -n $RW_TMP && -d $RW_TMP ]]; then
        if ((status != 0 || RW_FAILED != 0)) || [[ -e $RW_TMP/failed || ${RW_KEEP:-0} == 1 ]]; then
            rw_log "kept for a look: $RW_TMP"
        else
            rm -rf "$RW_TMP"
        fi
    fi
    exit "$status"
}

# Prints everything that helps to see why a check failed, then exits 1.
rw_fail() {
    trap - ERR
    set +e
    RW_FAILED=1
    [[ -n $RW_TMP && -d $RW_TMP ]] && : >"$RW_TMP/failed"
    {
        echo "FAIL: $*"
        if [[ -n $RW_WORKDIR ]]; then
            echo "--- debug.txt ($RW_WORKDIR/debug.txt) ---"
            if [[ -f $RW_WORKDIR/debug.txt ]]; then
                cat -A "$RW_WORKDIR/debug.txt" | head -n 40
            else
                echo "(no such file)"
            fi
        fi
        if [[ -n $RW_GAME_PID ]]; then
            if rw_process_running "$RW_GAME_PID"; then
                echo "--- game process $RW_GAME_PID: running ---"
            else
                local status=0
                wait "$RW_GAME_PID" 2>/dev/null || status=$?
                echo "--- game process $RW_GAME_PID: ended with status $status ---"
            fi
        fi
        if [[ -n $RW_TMP ]]; then
            local stream
            for stream in stdout stderr; do
                if [[ -s $RW_TMP/game.$stream ]]; then
                    echo "--- game $stream ---"
                    tail -n 30 "$RW_TMP/game.$stream"
                fi
            done
        fi
        if [[ -n ${DISPLAY:-} ]] && rw_process_running "$RW_XVFB_PID"; then
            echo "--- windows on $DISPLAY (xwininfo -root -children) ---"
            timeout 5 xwininfo -root -children 2>&1 | sed -n '1,40p'
        fi
        # What a script that uses no X server has to show (RW_ON_FAIL names
        # a function that prints it).
        if [[ -n ${RW_ON_FAIL:-} ]]; then
            "$RW_ON_FAIL"
        fi
        if [[ -n $RW_LAST_SHOT ]]; then
            echo "--- last screenshot: $RW_LAST_SHOT"
        fi
        if [[ -n ${DISPLAY:-} ]] && rw_process_running "$RW_XVFB_PID" && [[ -n $RW_TMP ]]; then
            if timeout 10 import -window root "$RW_TMP/failure-screen.png" 2>/dev/null; then
                echo "--- whole screen at failure: $RW_TMP/failure-screen.png"
            fi
        fi
    } >&2
    exit 1
}

# rw_start_xvfb [OPTION...]: starts a private Xvfb on a free display, with
# OPTIONs added to its command line, and exports DISPLAY.
rw_start_xvfb() {
    local fdfile=$RW_TMP/xvfb.display number="" deadline
    : >"$fdfile"
    # -displayfd picks a free display itself and writes its number to the
    # descriptor once the server accepts connections. No auth file: the server
    # accepts local clients only (-nolisten tcp).
    (
        rw_close_fds
        exec Xvfb -displayfd 9 -screen 0 "${RW_SCREEN:-1920x1080x24}" -nolisten tcp -noreset "$@" \
            9>"$fdfile" >"$RW_TMP/xvfb.log" 2>&1 </dev/null
    ) &
    RW_XVFB_PID=$!
    echo "$RW_XVFB_PID" >"$RW_TMP/xvfb.pid"
    deadline=$(rw_deadline "$RW_TIMEOUT")
    while :; do
        # Complete once the line with the number has its line feed.
        if (($(tr -cd '\n' <"$fdfile" | wc -c) > 0)); then
            number=$(tr -dc '0-9' <"$fdfile")
            [[ -n $number ]] && break
        fi
        if ! rw_process_running "$RW_XVFB_PID"; then
            cat "$RW_TMP/xvfb.log" >&2
            rw_fail "Xvfb exited before reporting its display"
        fi
        if rw_expired "$deadline"; then
            cat "$RW_TMP/xvfb.log" >&2
            rw_fail "Xvfb did not report a display within ${RW_TIMEOUT}s"
        fi
        sleep "$RW_POLL"
    done
    export DISPLAY=:$number
    unset XAUTHORITY
    rw_log "Xvfb pid $RW_XVFB_PID on display $DISPLAY"
}

# rw_make_workdir SOURCE_DIR: a fresh working directory holding images/.
rw_make_workdir() {
    local source=$1
    [[ -d $source/images ]] || rw_fail "no images/ folder in $source"
    RW_WORKDIR=$RW_TMP/work
    mkdir -p "$RW_WORKDIR"
    cp -R "$source/images" "$RW_WORKDIR/images"
}

# rw_start_game BINARY: runs the game in the working directory, in the
# background, on the real xcb platform of the private display; or, where
# RW_GAME_LAUNCH holds a command, through that command (another user, another
# platform), which gets the binary as its last argument.
rw_start_game() {
    local binary=$1
    [[ -x $binary && -f $binary ]] || rw_fail "game binary not found or not executable: $binary"
    [[ $binary == /* ]] || binary=$PWD/$binary
    [[ -n $RW_WORKDIR ]] || rw_fail "rw_start_game needs rw_make_workdir first"
    mkdir -p "$RW_TMP/runtime"
    chmod 700 "$RW_TMP/runtime"
    (
        rw_close_fds
        cd "$RW_WORKDIR" || exit 127
        unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
        # A desktop scale of its own where RW_GAME_SCALE says so.
        [[ -z ${RW_GAME_SCALE:-} ]] || export QT_SCALE_FACTOR=$RW_GAME_SCALE
        export XDG_RUNTIME_DIR=$RW_TMP/runtime
        # RW_GAME_LANG: the game runs as on a system of that locale (say
        # en_US.UTF-8); the tools here keep C.UTF-8, and so do the log's
        # times (the locale's long time format, read here as 24-hour).
        if [[ -n ${RW_GAME_LANG:-} ]]; then
            unset LC_ALL LANGUAGE LC_MESSAGES
            export LANG=$RW_GAME_LANG LC_TIME=C.UTF-8
        fi
        ((RW_WINE)) && exec "$RW_WINE_RUN" "$binary"
        exec ${RW_GAME_LAUNCH[@]+"${RW_GAME_LAUNCH[@]}"} "$binary"
    ) >"$RW_TMP/game.stdout" 2>"$RW_TMP/game.stderr" </dev/null &
    RW_GAME_PID=$!
    echo "$RW_GAME_PID" >"$RW_TMP/game.pid"
    rw_log "game pid $RW_GAME_PID in $RW_WORKDIR"
}

# Prints the ids of visible windows whose title is exactly NAME (nothing if
# there are none).
rw_find_windows() {
    local name=$1 pattern
    # xdotool matches titles with an extended regular expression.
    pattern=$(printf '%s' "$name" | sed 's/[][\\.^$*+?(){}|]/\\&/g')
    timeout 5 xdotool search --onlyvisible --name "^${pattern}\$" 2>/dev/null || true
}

# rw_wait_window NAME: waits for exactly one visible window titled NAME and
# sets RW_WINDOW to its id (decimal).
rw_wait_window() {
    local name=$1 deadline ids count
    deadline=$(rw_deadline "$RW_TIMEOUT")
    while :; do
        ids=$(rw_find_windows "$name")
        count=$(printf '%s' "$ids" | grep -c . || true)
        if ((count == 1)); then
            RW_WINDOW=$ids
            return 0
        fi
        if ((count > 1)); then
            rw_fail "$count visible windows titled \"$name\": ${ids//$'\n'/ }"
        fi
        if [[ -n $RW_GAME_PID ]] && ! rw_process_running "$RW_GAME_PID"; then
            rw_fail "the game ended while waiting for the window \"$name\""
        fi
        if rw_expired "$deadline"; then
            rw_fail "no visible window titled \"$name\" within ${RW_TIMEOUT}s"
        fi
        sleep "$RW_POLL"
    done
}

# rw_wait_window_gone ID: waits until the window is destroyed or unmapped.
rw_wait_window_gone() {
    local id=$1 deadline state
    deadline=$(rw_deadline "$RW_TIMEOUT")
    while :; do
        state=$(timeout 5 xwininfo -id "$id" 2>/dev/null | sed -n 's/^ *Map State: *//p' || true)
        [[ -z $state || $state != IsViewable ]] && return 0
        if rw_expired "$deadline"; then
            rw_fail "window $id is still shown after ${RW_TIMEOUT}s"
        fi
        sleep "$RW_POLL"
    done
}

# Number of complete (newline-terminated) lines in the game's debug.txt.
rw_log_line_count() {
    local file=$RW_WORKDIR/debug.txt
    [[ -f $file ]] || { echo 0; return; }
    tr -cd '\n' <"$file" | wc -c
}

# rw_wait_log_lines N: waits until debug.txt has at least N complete lines.
rw_wait_log_lines() {
    local wanted=$1 deadline
    deadline=$(rw_deadline "$RW_TIMEOUT")
    while (($(rw_log_line_count) < wanted)); do
        if rw_expired "$deadline"; then
            rw_fail "debug.txt has $(rw_log_line_count) lines, not $wanted, after ${RW_TIMEOUT}s"
        fi
        sleep "$RW_POLL"
    done
}

# rw_wait_log_settled: waits until debug.txt stops growing for a moment.
rw_wait_log_settled() {
    local deadline before after
    deadline=$(rw_deadline "$RW_TIMEOUT")
    before=$(rw_log_line_count)
    while :; do
        sleep 0.3
        after=$(rw_log_line_count)
        ((after == before)) && return 0
        before=$after
        if rw_expired "$deadline"; then
            rw_fail "debug.txt still grows after ${RW_TIMEOUT}s"
        fi
    done
}

# rw_grab ID FILE: one picture of the window's client area; where RW_GRAB
# names a function, that function takes it (ID and FILE as its arguments).
rw_grab() {
    if [[ -n ${RW_GRAB:-} ]]; then
        "$RW_GRAB" "$1" "$2"
        return
    fi
    timeout 10 import -silent -window "$1" "$2" 2>>"$RW_TMP/import.log"
}

# Checksum of the pixels only (PNG metadata may hold a time stamp).
rw_pixels_sum() {
    { convert "$1" -depth 8 rgb:- 2>/dev/null || true; } | md5sum | cut -d' ' -f1
}

# rw_screenshot ID FILE: waits until the window's picture is more than one
# colour and the same twice in a row (painting finished), saves it to FILE.
rw_screenshot() {
    local id=$1 out=$2 deadline previous="" current colours
    local scratch=$RW_TMP/grab.png
    deadline=$(rw_deadline "$RW_TIMEOUT")
    while :; do
        if rw_grab "$id" "$scratch"; then
            RW_LAST_SHOT=$scratch
            colours=$(identify -format '%k' "$scratch" 2>/dev/null || echo 0)
            current=$(rw_pixels_sum "$scratch")
            if ((colours > 1)) && [[ $current == "$previous" ]]; then
                cp "$scratch" "$out"
                RW_LAST_SHOT=$out
                return 0
            fi
            previous=$current
        fi
        if rw_expired "$deadline"; then
            rw_fail "no settled picture of window $id within ${RW_TIMEOUT}s (colours: ${colours:-?})"
        fi
        sleep 0.2
    done
}

# rw_pixel FILE X Y: the colour at X,Y, such as srgb(0,0,0).
rw_pixel() {
    convert "$1" -format "%[pixel:p{$2,$3}]" info: 2>/dev/null
}

# rw_click ID X Y: left click at X,Y relative to the window's client area.
rw_click() {
    local id=$1 x=$2 y=$3
    timeout 5 xdotool mousemove --window "$id" "$x" "$y" click 1 \
        || rw_fail "xdotool could not click window $id at $x,$y"
}

# rw_close ID: asks the window to close, as a window manager would.
rw_close() {
    local id=$1
    [[ -n $RW_XCLOSE && -x $RW_XCLOSE ]] || rw_fail "xclose not found: '${RW_XCLOSE}'"
    "$RW_XCLOSE" "$id" || rw_fail "xclose $id failed"
}

# rw_wait_exit: waits for the game to end and sets RW_GAME_STATUS to its
# exit status.
rw_wait_exit() {
    local deadline
    deadline=$(rw_deadline "$RW_TIMEOUT")
    while rw_process_running "$RW_GAME_PID"; do
        if rw_expired "$deadline"; then
            rw_fail "the game did not exit within ${RW_TIMEOUT}s"
        fi
        sleep "$RW_POLL"
    done
    RW_GAME_STATUS=0
    wait "$RW_GAME_PID" || RW_GAME_STATUS=$?
    RW_GAME_PID=
}

# rw_take_args BINARY XCLOSE SOURCE_DIR: the arguments every real-window
# test script takes, from its own "$@".
rw_take_args() {
    if (($# != 3)); then
        echo "usage: $0 BINARY XCLOSE SOURCE_DIR" >&2
        exit 2
    fi
    binary=$1
    RW_XCLOSE=$2
    source_dir=$3
}

# rw_open_about MAIN: clicks the main window's "?" and waits for the About
# window; sets RW_WINDOW to it.
rw_open_about() {
    local main=$1
    rw_click "$main" 988 8
    rw_wait_window "$RW_ABOUT_TITLE"
}

# rw_ok_about ABOUT MAIN: lets the About window finish painting, clicks its
# OK button, and checks that it is gone and the main window is still shown.
rw_ok_about() {
    local about=$1 main=$2
    rw_screenshot "$about" "$RW_TMP/about.png"
    rw_click "$about" 258 384
    rw_wait_window_gone "$about"
    [[ -z $(rw_find_windows "$RW_ABOUT_TITLE") ]] \
        || rw_fail "a window titled \"$RW_ABOUT_TITLE\" is still shown after OK"
    rw_find_windows "$RW_MAIN_TITLE" | grep -qx "$main" \
        || rw_fail "the main window is not shown after the About window closed"
}

# rw_close_expect_success MAIN WHAT: asks the main window to close and waits
# for the game to end with status 0; WHAT says when, for the message.
rw_close_expect_success() {
    local main=$1 what=$2
    rw_close "$main"
    rw_wait_exit
    ((RW_GAME_STATUS == 0)) || rw_fail "the game exited with status $RW_GAME_STATUS when closed $what"
}

# rw_expect_no_repeated_stderr [FILE]: no line of the game's stderr (or of
# FILE) comes twice; a sound server that is not there must not fill it.
rw_expect_no_repeated_stderr() {
    local file=${1:-$RW_TMP/game.stderr} repeated
    [[ -f $file ]] || return 0
    # Under Wine, the ALSA library's complaints where there is no sound card
    # are Wine's own sound driver's, written once for each device it tries,
    # not the game's.
    if ((RW_WINE)); then
        repeated=$(grep -v '^ALSA lib ' "$file" | sort | uniq -d || true)
    else
        repeated=$(sort "$file" | uniq -d)
    fi
    [[ -z $repeated ]] || rw_fail "the game repeated on stderr:"$'\n'"$repeated"
}

# rw_sanitized BINARY: true when the program was built with AddressSanitizer
# (TRIMBOLA_SANITIZE), which slows it down a good deal.
rw_sanitized() {
    local needed
    # The Windows program (RW_WINE) is never built with them.
    ((!RW_WINE)) || return 1
    needed=$(readelf -d "$1" 2>/dev/null) || rw_fail "readelf cannot read $1"
    [[ $needed == *'(NEEDED)'*'[libasan.so'* ]]
}

# rw_expect_own_search_path FILE: the library search path FILE carries
# (RUNPATH or RPATH, as readelf -d shows it) has no entry the loader takes
# relative to the working folder, which holds whatever the player put there:
# every entry is an absolute folder or one relative to FILE's own folder
# ($ORIGIN); an empty entry, such as CMake's padding "::::", is the working
# folder itself.
# Sets RW_SEARCH_PATH to the entries found, or "none".
rw_expect_own_search_path() {
    local file=$1 dynamic kind list entry entries
    dynamic=$(readelf -d "$file" 2>/dev/null) || rw_fail "readelf cannot read $file"
    RW_SEARCH_PATH=
    while IFS=$'\t' read -r kind list; do
        RW_SEARCH_PATH+="${RW_SEARCH_PATH:+, }$kind [$list]"
        # read -a drops a trailing empty entry; a colon at either end or two
        # together is one.
        [[ -n $list && $list != :* && $list != *: && $list != *::* ]] \
            || rw_fail "$file searches the working folder for libraries (an empty entry in its $kind [$list])"
        IFS=: read -ra entries <<<"$list"
        for entry in "${entries[@]}"; do
            # shellcheck disable=SC2016 # $ORIGIN is the loader's word, not the shell's
            [[ $entry == /* || $entry == '$ORIGIN' || $entry == '$ORIGIN/'* \
                || $entry == '${ORIGIN}' || $entry == '${ORIGIN}/'* ]] \
                || rw_fail "$file searches a folder relative to the working folder for libraries ($entry in its $kind [$list])"
        done
    done < <(sed -n 's/^ *0x[0-9a-f]* (\(RUNPATH\|RPATH\)) .*: \[\(.*\)\]$/\1\t\2/p' <<<"$dynamic")
    [[ -n $RW_SEARCH_PATH ]] || RW_SEARCH_PATH=none
}

rw_show_game_stderr() {
    if [[ -s $RW_TMP/game.stderr ]]; then
        echo "note: the game wrote to stderr:"
        sed 's/^/  /' "$RW_TMP/game.stderr"
    fi
}

# rw_find_xclose BUILD_DIR: sets RW_XCLOSE to a usable xclose (RW_XCLOSE
# itself, the build's, or one built from tests/tools/xclose.c into the temp
# dir when the build has none).
rw_find_xclose() {
    local build=$1 source_dir candidate
    source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    for candidate in "${RW_XCLOSE:-}" "$build/tests/xclose" "$build/xclose"; do
        if [[ -n $candidate && -x $candidate ]]; then
            RW_XCLOSE=$candidate
            return 0
        fi
    done
    rw_log "no xclose in $build; building one from tests/tools/xclose.c"
    cc -O2 -o "$RW_TMP/xclose" "$source_dir/tests/tools/xclose.c" -lX11 \
        || rw_fail "could not build xclose (needs a C compiler and libx11-dev)"
    RW_XCLOSE=$RW_TMP/xclose
}

# ---------------------------------------------------------------------------
# Pointer and picture helpers for playing the game:
#
#   rw_window_origin ID          sets RW_ORIGIN_X, RW_ORIGIN_Y (client area's
#                                top-left corner on the screen)
#   rw_pointer_glide X Y         moves the pointer to screen X,Y in small steps
#   rw_pointer_location          prints the pointer's screen position as "X Y"
#   rw_count_unlike FILE GEOMETRY COLOUR
#                                pixels of a region (WxH+X+Y) that differ from
#                                COLOUR (such as rgb(1,2,3)) by more than 5%
#   rw_count_colour FILE GEOMETRY COLOUR
#                                pixels of a region that are exactly COLOUR
# ---------------------------------------------------------------------------
RW_ORIGIN_X=
RW_ORIGIN_Y=
RW_GLIDE_STEP=${RW_GLIDE_STEP:-25}

rw_window_origin() {
    local id=$1 info
    info=$(timeout 5 xwininfo -id "$id") || rw_fail "xwininfo cannot read window $id"
    RW_ORIGIN_X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    RW_ORIGIN_Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    [[ $RW_ORIGIN_X =~ ^-?[0-9]+$ && $RW_ORIGIN_Y =~ ^-?[0-9]+$ ]] \
        || rw_fail "cannot read the position of window $id:"$'\n'"$info"
}

rw_pointer_location() {
    local loc key value x='' y=''
    loc=$(timeout 5 xdotool getmouselocation --shell) || rw_fail "xdotool cannot read the pointer position"
    while IFS='=' read -r key value; do
        case $key in
            X) x=$value ;;
            Y) y=$value ;;
        esac
    done <<<"$loc"
    [[ $x =~ ^[0-9]+$ && $y =~ ^[0-9]+$ ]] || rw_fail "unexpected pointer position: $loc"
    printf '%s %s\n' "$x" "$y"
}

# Moves in steps of at most RW_GLIDE_STEP pixels with a short pause after each,
# so that the program sees a run of motion events, as from a hand. One xdotool
# run does all the steps (a process per step is slow on a busy machine).
rw_pointer_glide() {
    local tx=$1 ty=$2 x y dx dy steps i args=()
    read -r x y < <(rw_pointer_location)
    dx=$((tx - x))
    dy=$((ty - y))
    steps=$(((${dx#-} > ${dy#-} ? ${dx#-} : ${dy#-}) / RW_GLIDE_STEP + 1))
    for ((i = 1; i <= steps; i++)); do
        args+=(mousemove $((x + dx * i / steps)) $((y + dy * i / steps)) sleep 0.02)
    done
    timeout 30 xdotool "${args[@]}" || rw_fail "xdotool could not move the pointer to $tx,$ty"
}

rw_count_unlike() {
    local file=$1 geometry=$2 colour=$3
    convert "$file" -crop "$geometry" +repage -alpha off -fuzz 5% -transparent "$colour" \
        -alpha extract -format '%[fx:round(mean*w*h)]' info: 2>/dev/null \
        || rw_fail "cannot count pixels of $file in $geometry"
}

rw_count_colour() {
    local file=$1 geometry=$2 colour=$3
    convert "$file" -crop "$geometry" +repage -alpha off -transparent "$colour" \
        -alpha extract -format '%[fx:w*h-round(mean*w*h)]' info: 2>/dev/null \
        || rw_fail "cannot count pixels of $file in $geometry"
}

# ===========================================================================
# The game as the scripts see it from outside: its log, its deal and the
# layout of its main window.
#
#   rw_pass MESSAGE...           prints "ok [SECONDS]: MESSAGE"
#   rw_since T                   seconds from the moment T to now
#   rw_start_main SOURCE BINARY [ASIDE]
#                                a fresh working dir (an earlier one and the
#                                game's output are kept with the suffix
#                                .ASIDE), the game, its main window in
#                                RW_MAIN with RW_ORIGIN_X/Y, level 1 in the log
#   rw_start_wm                  openbox on the private display
#   rw_read_background FILE      RW_BG: the window's background, as rgb(...)
#   rw_wait_setting NAME VALUE   the game's settings file (in the test's own
#                                XDG_CONFIG_HOME) says NAME=VALUE
#   rw_log_messages              the messages of debug.txt, one a line
#   rw_added_picture MESSAGE     prints the picture of an "Adding Object" line
#   rw_count_starts N            how many times debug.txt says "StartLevel N"
#   rw_wait_starts N COUNT       waits until it says so COUNT times
#   rw_log_shape                 "StartLevel 1|+6|StartLevel 2|+12": the log
#                                with the runs of "Adding Object" counted
#   rw_expect_dealt_only N       the log is StartLevel 1 to N, each followed
#                                by its deal alone (a multiple of six "Adding
#                                Object" lines); sets RW_SHAPE
#   rw_read_deal LEVEL           the latest deal, which must be LEVEL's:
#                                RW_DEAL (picture names, row order), RW_DEAL_W,
#                                RW_DEAL_H, RW_DEAL_X (left edge in the row),
#                                and the level's layout (rw_set_layout)
#   rw_deal_text                 the deal as text, for messages
#   rw_colour_of NAME            black, green or yellow, from the file name
#   rw_set_layout LEVEL          RW_GRID_LEFTS, RW_GRID_COLS, RW_CELL_W
#   rw_sorting_cells [MAX]       RW_CELLS[i]="GRID COL ROW" (GRID from 1): one
#                                grid per colour in order of first
#                                appearance, cells row by row; at most MAX
#                                colours (default: every grid of the level);
#                                RW_COLOURS: how many colours the deal has
#   rw_cell_left GRID COL, rw_cell_top ROW, rw_cell_centre GRID COL ROW
#   rw_to CX CY, rw_press, rw_release
#                                the mouse, in the board's coordinates (the
#                                designed window's), shown RW_ZOOM times its
#                                size from RW_BOARD_X,RW_BOARD_Y of the window
#   rw_board_shown ID            RW_ZOOM, RW_BOARD_X/Y for a window showing
#                                the board smaller or larger, centred
#   rw_sort_by_mouse             drags every picture of the deal into its
#                                cell of RW_CELLS (rw_sorting_cells)
#   rw_wait_shot LABEL CHECK ARG...
#                                grabs RW_MAIN until CHECK SHOT ARG... passes;
#                                keeps that picture as LABEL.png
#   checks for rw_wait_shot (on failure they set RW_DETAIL):
#     rw_background_at SHOT GEOMETRY   only the window's background there
#     rw_row_slot_empty SHOT I         the place of picture I in the row
#     rw_row_slot_full SHOT I          is empty / holds a picture
#     rw_cell_filled SHOT I G C R      cell G C R holds a picture (I names it)
#     rw_verdict SHOT COLOUR           the phrase panel, framed, with a phrase
#                                      in COLOUR, and the picture beside it
#   rw_title_change A B          pixels that differ between the level titles
#                                of two pictures of the main window
# ===========================================================================

# The main window's design, in client coordinates.
readonly RW_CLIENT_W=999 RW_CLIENT_H=742
# The item row: pictures side by side from the left, their tops aligned.
readonly RW_ROW_LEFT=10 RW_ROW_TOP=380 RW_ROW_GAP=10
# The grids: three rows of cells 100 high below the level title.
readonly RW_GRID_TOP=70 RW_CELL_H=100 RW_GRID_ROWS=3
# The verdict: the grey phrase panel and the box of the laptop picture; the
# band between the item row and the status bar, which only it covers.
readonly RW_PANEL_X1=16 RW_PANEL_Y1=362 RW_PANEL_X2=463 RW_PANEL_Y2=736
readonly RW_PANEL="448x375+16+362" RW_PANEL_FRAME="rgb(128,128,128)"
readonly RW_PICTURE_BOX="536x351+462+362" RW_FEEDBACK_BAND="999x215+0+492"
readonly RW_PRAISE="rgb(0,128,0)" RW_BLAME="rgb(255,0,0)"
readonly RW_TITLE_BOX="960x64+0+0"
# The pause after a verdict is ten seconds; waits for the next deal give up
# after this many.
readonly RW_PAUSE_TIMEOUT=40

RW_MAIN=
RW_BG=
RW_DETAIL=
RW_SHOTS=0
RW_DEAL=()
RW_DEAL_W=()
RW_DEAL_H=()
RW_DEAL_X=()
RW_GRID_LEFTS=()
RW_GRID_COLS=0
RW_CELL_W=0
RW_CELLS=()
RW_COLOURS=0
# Where the board lies in the window and how large it is drawn there.
RW_ZOOM=1
RW_BOARD_X=0
RW_BOARD_Y=0

rw_since() {
    awk -v now="$(rw_now)" -v then="$1" 'BEGIN { printf "%.1f", now - then }'
}

rw_pass() {
    printf 'ok [%ss]: %s\n' "$(rw_since "${RW_STARTED:-$(rw_now)}")" "$*"
}

rw_start_main() {
    local source=$1 binary=$2 aside=${3:-} stream
    if [[ -n $RW_WORKDIR && -d $RW_WORKDIR ]]; then
        [[ -n $aside ]] || rw_fail "internal: rw_start_main needs a name for the earlier run"
        mv "$RW_WORKDIR" "$RW_WORKDIR.$aside"
        for stream in stdout stderr; do
            [[ -f $RW_TMP/game.$stream ]] && mv "$RW_TMP/game.$stream" "$RW_TMP/game.$stream.$aside"
        done
    fi
    rw_make_workdir "$source"
    rw_start_game "$binary"
    rw_wait_window "$RW_MAIN_TITLE"
    RW_MAIN=$RW_WINDOW
    rw_window_origin "$RW_MAIN"
    rw_wait_log_lines 7
    rw_wait_log_settled
}

rw_start_wm() {
    command -v openbox >/dev/null 2>&1 || rw_fail "openbox not found (run ./bootstrap)"
    (
        rw_close_fds
        exec openbox --sm-disable
    ) >"$RW_TMP/openbox.log" 2>&1 </dev/null &
    echo $! >"$RW_TMP/openbox.pid"
    local deadline
    deadline=$(rw_deadline "$RW_TIMEOUT")
    until timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        rw_expired "$deadline" && rw_fail "openbox did not start within ${RW_TIMEOUT}s: $(cat "$RW_TMP/openbox.log")"
        sleep "$RW_POLL"
    done
}

# Two places nothing is painted on while the row is full and no verdict
# is shown.
rw_read_background() {
    local file=$1
    RW_BG=$(rw_pixel "$file" 700 600)
    [[ $RW_BG == "$(rw_pixel "$file" 950 550)" && $RW_BG == srgb* ]] \
        || rw_fail "no plain background at client 700,600 and 950,550 of $file"
    RW_BG=${RW_BG/srgb/rgb}
}

rw_wait_setting() {
    local file=$XDG_CONFIG_HOME/trimbola/trimbola.conf deadline
    deadline=$(rw_deadline "$RW_TIMEOUT")
    # On Windows QSettings ends the file's lines in CR LF.
    local cr=
    ((!RW_WINE)) || cr=$'\r'
    until [[ -f $file ]] && grep -qx "$1=$2$cr" "$file"; do
        rw_expired "$deadline" && rw_fail "$file does not say $1=$2: $(cat "$file" 2>/dev/null || echo '(no file)')"
        sleep "$RW_POLL"
    done
}

# --- The log ---------------------------------------------------------------

rw_log_messages() {
    tr -d '\r' <"$RW_WORKDIR/debug.txt" | sed 's/^[^ ]*: //'
}

rw_added_picture() {
    [[ $1 =~ ^Adding\ Object\ [0-9]+\ from\ base\ \(FileName=([^/\)]+\.png)\)$ ]] || return 1
    printf '%s' "${BASH_REMATCH[1]}"
}

rw_count_starts() {
    rw_log_messages | grep -cx "StartLevel $1" || true
}

rw_wait_starts() {
    local level=$1 wanted=$2 deadline
    deadline=$(rw_deadline "$RW_PAUSE_TIMEOUT")
    while (($(rw_count_starts "$level") < wanted)); do
        rw_process_running "$RW_GAME_PID" || rw_fail "the game ended while waiting for StartLevel $level"
        rw_expired "$deadline" \
            && rw_fail "debug.txt says \"StartLevel $level\" $(rw_count_starts "$level") times, not $wanted, after ${RW_PAUSE_TIMEOUT}s"
        sleep "$RW_POLL"
    done
}

rw_log_shape() {
    local message adds=0 out=
    while IFS= read -r message; do
        if rw_added_picture "$message" >/dev/null; then
            adds=$((adds + 1))
            continue
        fi
        ((adds == 0)) || out+="|+$adds"
        adds=0
        out+="${out:+|}$message"
    done < <(rw_log_messages)
    ((adds == 0)) || out+="|+$adds"
    printf '%s\n' "$out"
}

rw_expect_dealt_only() {
    local last=$1 level pattern='' n
    for ((level = 1; level <= last; level++)); do
        pattern+="${pattern:+\\|}StartLevel $level\\|\\+([0-9]+)"
    done
    # The last deal written whole, however slowly the program writes it.
    rw_wait_log_settled
    RW_SHAPE=$(rw_log_shape)
    [[ $RW_SHAPE =~ ^${pattern}$ ]] \
        || rw_fail "debug.txt reads \"$RW_SHAPE\"; expected each StartLevel from 1 to $last followed only by its deal"
    for n in "${BASH_REMATCH[@]:1}"; do
        ((n >= 6 && n % 6 == 0)) || rw_fail "a deal in debug.txt has $n \"Adding Object\" lines: $RW_SHAPE"
    done
}

# --- The deal --------------------------------------------------------------

# The last six pictures added after the latest StartLevel, which must be
# StartLevel LEVEL, with their sizes (from the picture files) and places in
# the item row.
rw_read_deal() {
    local level=$1 messages latest=-1 i x name size added=()
    rw_wait_log_settled
    mapfile -t messages < <(rw_log_messages)
    for i in "${!messages[@]}"; do
        [[ ${messages[i]} == "StartLevel "* ]] && latest=$i
    done
    ((latest >= 0)) || rw_fail "debug.txt has no StartLevel line"
    [[ ${messages[latest]} == "StartLevel $level" ]] \
        || rw_fail "the latest StartLevel in debug.txt is \"${messages[latest]}\", expected \"StartLevel $level\""
    for ((i = latest + 1; i < ${#messages[@]}; i++)); do
        name=$(rw_added_picture "${messages[i]}") && added+=("$name")
    done
    ((${#added[@]} >= 6 && ${#added[@]} % 6 == 0)) \
        || rw_fail "debug.txt has ${#added[@]} \"Adding Object\" lines after StartLevel $level, expected a non-zero multiple of 6"
    RW_DEAL=("${added[@]: -6}")
    RW_DEAL_W=()
    RW_DEAL_H=()
    RW_DEAL_X=()
    x=$RW_ROW_LEFT
    for name in "${RW_DEAL[@]}"; do
        [[ -f $RW_WORKDIR/images/$name ]] || rw_fail "debug.txt names $name, which is not in images/"
        size=$(identify -format '%w %h' "$RW_WORKDIR/images/$name") || rw_fail "cannot read images/$name"
        RW_DEAL_W+=("${size% *}")
        RW_DEAL_H+=("${size#* }")
        RW_DEAL_X+=("$x")
        x=$((x + ${size% *} + RW_ROW_GAP))
    done
    rw_set_layout "$level"
}

rw_deal_text() {
    local i out=
    for i in "${!RW_DEAL[@]}"; do
        out+="${RW_DEAL[i]} ($(rw_colour_of "${RW_DEAL[i]}")) ${RW_DEAL_W[i]}x${RW_DEAL_H[i]} at ${RW_DEAL_X[i]},$RW_ROW_TOP; "
    done
    printf '%s' "${out%; }"
}

rw_colour_of() {
    local name=$1
    if [[ $name =~ _(black|green|yellow)\.png$ ]]; then
        printf '%s' "${BASH_REMATCH[1]}"
    elif [[ $name == banana_* ]]; then
        printf 'yellow'
    else
        rw_fail "cannot tell the colour of $name from its name"
    fi
}

# Levels 1, 2, 5 and 6 have two grids of three columns, the others three
# grids of two columns, side by side with 10 pixels around and between.
rw_set_layout() {
    case $1 in
        1 | 2 | 5 | 6) RW_GRID_LEFTS=(10 504) RW_GRID_COLS=3 RW_CELL_W=161 ;;
        3 | 4 | 7 | 8) RW_GRID_LEFTS=(10 339 668) RW_GRID_COLS=2 RW_CELL_W=159 ;;
        *) rw_fail "internal: no level $1" ;;
    esac
}

rw_sorting_cells() {
    local most=${1:-${#RW_GRID_LEFTS[@]}} i colour grid k
    local -A grid_of=() used=()
    RW_CELLS=()
    for i in "${!RW_DEAL[@]}"; do
        colour=$(rw_colour_of "${RW_DEAL[i]}")
        if [[ -z ${grid_of[$colour]:-} ]]; then
            ((${#grid_of[@]} < most)) \
                || rw_fail "the deal has more than $most colours: $(rw_deal_text)"
            grid_of[$colour]=$((${#grid_of[@]} + 1))
        fi
        grid=${grid_of[$colour]}
        k=${used[$grid]:-0}
        ((k < RW_GRID_COLS * RW_GRID_ROWS)) || rw_fail "internal: grid $grid has no cell $k"
        used[$grid]=$((k + 1))
        RW_CELLS+=("$grid $((k % RW_GRID_COLS)) $((k / RW_GRID_COLS))")
    done
    RW_COLOURS=${#grid_of[@]}
}

rw_cell_left() { printf '%s' $((RW_GRID_LEFTS[$1 - 1] + $2 * RW_CELL_W)); }
rw_cell_top() { printf '%s' $((RW_GRID_TOP + $1 * RW_CELL_H)); }
rw_cell_centre() {
    printf '%s %s\n' $(($(rw_cell_left "$1" "$2") + RW_CELL_W / 2)) $(($(rw_cell_top "$3") + RW_CELL_H / 2))
}

# --- The mouse -------------------------------------------------------------

rw_to() {
    local x y
    read -r x y < <(awk -v x="$1" -v y="$2" -v z="$RW_ZOOM" \
        'BEGIN { printf "%d %d\n", int(x * z + 0.5), int(y * z + 0.5) }')
    rw_pointer_glide $((RW_ORIGIN_X + RW_BOARD_X + x)) $((RW_ORIGIN_Y + RW_BOARD_Y + y))
}

# rw_board_shown ID: the board as the window ID shows it, as large as the
# window allows with the designed proportions and centred (a whole pixel
# from the left and top).
rw_board_shown() {
    local w h
    read -r w h < <(timeout 5 xwininfo -id "$1" | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w, h }')
    [[ $w =~ ^[0-9]+$ && $h =~ ^[0-9]+$ ]] || rw_fail "cannot read the size of window $1"
    read -r RW_ZOOM RW_BOARD_X RW_BOARD_Y < <(awk -v w="$w" -v h="$h" -v bw="$RW_CLIENT_W" -v bh="$RW_CLIENT_H" '
        BEGIN { z = w / bw; if (h / bh < z) z = h / bh
                x = (w - bw * z) / 2; y = (h - bh * z) / 2
                printf "%.6f %d %d\n", z, int(x + 0.5), int(y + 0.5) }')
}

# rw_sort_by_mouse: every picture of the deal dragged into its cell of
# RW_CELLS.
rw_sort_by_mouse() {
    local i g c r
    for i in "${!RW_DEAL[@]}"; do
        read -r g c r <<<"${RW_CELLS[i]}"
        rw_to $((RW_DEAL_X[i] + RW_DEAL_W[i] / 2)) $((RW_ROW_TOP + RW_DEAL_H[i] / 2))
        rw_press
        # shellcheck disable=SC2046 # the centre's two numbers
        rw_to $(rw_cell_centre "$g" "$c" "$r")
        rw_release
        sleep 0.2
    done
}

rw_press() {
    sleep 0.1
    timeout 5 xdotool mousedown 1 || rw_fail "xdotool mousedown failed"
    sleep 0.1
}

rw_release() {
    sleep 0.1
    timeout 5 xdotool mouseup 1 || rw_fail "xdotool mouseup failed"
}

# --- Pictures of the main window -------------------------------------------

rw_wait_shot() {
    local label=$1 check=$2 deadline shot=$RW_TMP/poll.png
    shift 2
    deadline=$(rw_deadline "$RW_TIMEOUT")
    RW_DETAIL=
    while :; do
        if rw_grab "$RW_MAIN" "$shot"; then
            RW_LAST_SHOT=$shot
            if "$check" "$shot" "$@"; then
                RW_SHOTS=$((RW_SHOTS + 1))
                cp "$shot" "$RW_TMP/$label.png"
                RW_LAST_SHOT=$RW_TMP/$label.png
                return 0
            fi
        fi
        rw_process_running "$RW_GAME_PID" || rw_fail "the game ended while waiting for: $label"
        if rw_expired "$deadline"; then
            cp "$shot" "$RW_TMP/$label.png" 2>/dev/null || true
            RW_LAST_SHOT=$RW_TMP/$label.png
            rw_fail "$label: not seen within ${RW_TIMEOUT}s${RW_DETAIL:+ ($RW_DETAIL)}"
        fi
        sleep 0.1
    done
}

rw_background_at() {
    local bad
    bad=$(rw_count_unlike "$1" "$2" "$RW_BG")
    if ((bad > 0)); then
        RW_DETAIL="$bad pixels in $2 are not the background $RW_BG"
        return 1
    fi
}

rw_row_slot() { printf '%s' "${RW_DEAL_W[$1]}x${RW_DEAL_H[$1]}+${RW_DEAL_X[$1]}+$RW_ROW_TOP"; }

rw_row_slot_empty() {
    rw_background_at "$1" "$(rw_row_slot "$2")" || { RW_DETAIL="place of ${RW_DEAL[$2]} in the row: $RW_DETAIL"; return 1; }
}

rw_row_slot_full() {
    local n
    n=$(rw_count_unlike "$1" "$(rw_row_slot "$2")" "$RW_BG")
    if ((n < 500)); then
        RW_DETAIL="${RW_DEAL[$2]} is not in its place in the row ($n pixels differ from the background)"
        return 1
    fi
}

# The cell shows much more than its white: a picture.
rw_cell_filled() {
    local n
    n=$(rw_count_unlike "$1" "$((RW_CELL_W - 20))x80+$(($(rw_cell_left "$3" "$4") + 10))+$(($(rw_cell_top "$5") + 10))" "rgb(255,255,255)")
    if ((n < 300)); then
        RW_DETAIL="cell $3 $4 $5 is nearly white ($n pixels), not holding ${RW_DEAL[$2]}"
        return 1
    fi
}

rw_verdict() {
    local shot=$1 colour=$2 edge n
    local x1=$RW_PANEL_X1 y1=$RW_PANEL_Y1 x2=$RW_PANEL_X2 y2=$RW_PANEL_Y2
    for edge in "2x$((y2 - y1 + 1))+$x1+$y1" "2x$((y2 - y1 + 1))+$((x2 - 1))+$y1" \
        "$((x2 - x1 + 1))x2+$x1+$y1" "$((x2 - x1 + 1))x2+$x1+$((y2 - 1))"; do
        n=$(rw_count_unlike "$shot" "$edge" "$RW_PANEL_FRAME")
        if [[ $n != 0 ]]; then
            RW_DETAIL="the panel frame $edge is not all $RW_PANEL_FRAME ($n pixels differ)"
            return 1
        fi
    done
    n=$(rw_count_colour "$shot" "$((x2 - x1 - 3))x$((y2 - y1 - 3))+$((x1 + 2))+$((y1 + 2))" "$colour")
    if ((n < 1000)); then
        RW_DETAIL="the panel holds $n pixels of the phrase colour $colour"
        return 1
    fi
    n=$(rw_count_unlike "$shot" "$RW_PICTURE_BOX" "$RW_BG")
    if ((n < 40000)); then
        RW_DETAIL="only $n pixels of the picture box $RW_PICTURE_BOX differ from the background"
        return 1
    fi
}

rw_title_change() {
    local out
    convert "$1" -crop "$RW_TITLE_BOX" +repage "$RW_TMP/title-a.png"
    convert "$2" -crop "$RW_TITLE_BOX" +repage "$RW_TMP/title-b.png"
    out=$(compare -metric AE -fuzz 5% "$RW_TMP/title-a.png" "$RW_TMP/title-b.png" null: 2>&1 || true)
    out=${out%% *}
    [[ $out =~ ^[0-9]+$ ]] || rw_fail "cannot compare the titles of $1 and $2: $out"
    printf '%s' "$out"
}

# rw_start_pulse DIR SINK: a private PulseAudio server of the test's own,
# with its socket DIR/native and the null sink SINK at the sounds' own rate
# (so that a recording of its monitor holds the sounds' samples unchanged),
# kept running by a stream of silence; its pid in $RW_TMP/pulse.pid, the
# silence's in $RW_TMP/silence.pid. rw_stop_pid_file NAME ends the process
# whose pid $RW_TMP/NAME.pid holds.
rw_start_pulse() {
    local dir=$1 sink_name=$2 socket=$1/native deadline
    mkdir -p "$dir/runtime" "$dir/home"
    chmod 700 "$dir/runtime"
    cat >"$dir/server.pa" <<EOF
load-module module-null-sink sink_name=$sink_name rate=44100 channels=2
set-default-sink $sink_name
load-module module-native-protocol-unix auth-anonymous=1 socket=$socket
EOF
    (
        rw_close_fds
        export HOME=$dir/home XDG_RUNTIME_DIR=$dir/runtime XDG_CONFIG_HOME=$dir/home
        exec pulseaudio -n -F "$dir/server.pa" --daemonize=no --system=false \
            --exit-idle-time=-1 --use-pid-file=false --log-target=file:"$dir/server.log"
    ) </dev/null >/dev/null 2>&1 &
    echo $! >"$RW_TMP/pulse.pid"
    deadline=$(rw_deadline "$RW_TIMEOUT")
    until pactl --server="unix:$socket" info >/dev/null 2>&1; do
        rw_process_running "$(cat "$RW_TMP/pulse.pid")" \
            || { cat "$dir/server.log" >&2; rw_fail "pulseaudio ended at start"; }
        rw_expired "$deadline" && rw_fail "pulseaudio did not answer within ${RW_TIMEOUT}s"
        sleep "$RW_POLL"
    done
    rw_log "pulseaudio pid $(cat "$RW_TMP/pulse.pid") on $socket"
    # A stream of silence keeps the sink running, so its monitor gives
    # samples in step with the clock from the first moment of a recording.
    (
        rw_close_fds
        exec pacat --server="unix:$socket" -d "$sink_name" --playback --raw \
            --format=s16le --rate=44100 --channels=1 --latency-msec=20 </dev/zero
    ) >/dev/null 2>&1 &
    echo $! >"$RW_TMP/silence.pid"
}

rw_stop_pid_file() {
    local file=$RW_TMP/$1.pid pid
    [[ -f $file ]] || return 0
    pid=$(cat "$file")
    rm -f "$file"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
