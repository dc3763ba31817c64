#!/usr/bin/env bash
# The game heard through a private PulseAudio server with a null sink, on a
# private X server:
#   sound.sh BINARY XCLOSE SOURCE_DIR SOUNDMATCH
# The script starts its own sound server (no other server is touched), plays
# with the mouse and records the sink's monitor; SOUNDMATCH
# (tests/tools/soundmatch.cpp) finds the game's sounds
# (SOURCE_DIR/platform/soundplugin/sounds/) in each recording.
#   1. Level 1: a refused drop, then the six pictures sorted by colour. The
#      recording holds, in order: a tick and the slide-back, then a tick and
#      a pop for every drop, the jingle after the last one and the chime when
#      level 2 is dealt; each sound after its own action and before the
#      next one.
#   2. Ctrl+M: the settings file says muted. The same play on level 2 is
#      silent: the recording holds no sound at all.
#   3. A new run starts muted: a refused and an accepted drop are silent.
#      Ctrl+M again: the file says unmuted, and a drop is heard again.
#   4. The server goes away mid-game: a drag and the About window still
#      work, the game closes with status 0, and its stderr repeats no line.
# Stops at the first failed check with a message and a non-zero exit status.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
(($# == 4)) || { echo "usage: $0 BINARY XCLOSE SOURCE_DIR SOUNDMATCH" >&2; exit 2; }
rw_take_args "${@:1:3}"
soundmatch=$4
sounds_dir=$source_dir/platform/soundplugin/sounds

readonly main_title=$RW_MAIN_TITLE
# Level 1 and 2: two grids of three columns; the item row below them.
readonly row_left=10 row_top=380 row_gap=10
readonly grid_lefts=(10 504) cell_w=161 grid_top=70 cell_h=100
# A place below the grids where a drop is refused.
readonly refuse_x=700 refuse_y=620
# Where a sound may lie around its action: the recording's clock is only
# known from the first sound, and the actions are at least 0.6 s apart.
readonly early=0.25 late=0.25

started=$(rw_now)
pass() {
    printf 'ok [%ss]: %s\n' "$(awk -v n="$(rw_now)" -v s="$started" 'BEGIN { printf "%.1f", n - s }')" "$*"
}

for tool in pulseaudio pactl parec pacat; do
    command -v "$tool" >/dev/null 2>&1 || { echo "sound.sh: $tool not found (run ./bootstrap)" >&2; exit 1; }
done
[[ -x $soundmatch ]] || { echo "sound.sh: $soundmatch is not built" >&2; exit 1; }

rw_init
rw_start_xvfb

# --- The private sound server ---------------------------------------------------

pulse_dir=$RW_TMP/pulse
pulse_socket=$pulse_dir/native
readonly sink=trimbola_test

start_pulse() {
    local deadline
    mkdir -p "$pulse_dir/runtime" "$pulse_dir/home"
    chmod 700 "$pulse_dir/runtime"
    # The sink runs at the sounds' own rate, so the recording holds the
    # sounds' samples unchanged.
    cat >"$pulse_dir/server.pa" <<EOF
load-module module-null-sink sink_name=$sink rate=44100 channels=2
set-default-sink $sink
load-module module-native-protocol-unix auth-anonymous=1 socket=$pulse_socket
EOF
    (
        rw_close_fds
        export HOME=$pulse_dir/home XDG_RUNTIME_DIR=$pulse_dir/runtime XDG_CONFIG_HOME=$pulse_dir/home
        exec pulseaudio -n -F "$pulse_dir/server.pa" --daemonize=no --system=false \
            --exit-idle-time=-1 --use-pid-file=false --log-target=file:"$pulse_dir/server.log"
    ) </dev/null >/dev/null 2>&1 &
    echo $! >"$RW_TMP/pulse.pid"
    deadline=$(rw_deadline "$RW_TIMEOUT")
    until pactl --server="unix:$pulse_socket" info >/dev/null 2>&1; do
        rw_process_running "$(cat "$RW_TMP/pulse.pid")" \
            || { cat "$pulse_dir/server.log" >&2; rw_fail "pulseaudio ended at start"; }
        rw_expired "$deadline" && rw_fail "pulseaudio did not answer within ${RW_TIMEOUT}s"
        sleep "$RW_POLL"
    done
    rw_log "pulseaudio pid $(cat "$RW_TMP/pulse.pid") on $pulse_socket"
    # A stream of silence keeps the sink running, so its monitor gives
    # samples in step with the clock from the first moment of a recording.
    (
        rw_close_fds
        exec pacat --server="unix:$pulse_socket" -d "$sink" --playback --raw \
            --format=s16le --rate=44100 --channels=1 --latency-msec=20 </dev/zero
    ) >/dev/null 2>&1 &
    echo $! >"$RW_TMP/silence.pid"
}

stop_pid_file() {
    local file=$RW_TMP/$1.pid pid
    [[ -f $file ]] || return 0
    pid=$(cat "$file")
    rm -f "$file"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# The game and its sound library use the private server, and keep their
# settings (and the library's cookie) in the temporary folder.
export PULSE_SERVER=unix:$pulse_socket
export XDG_CONFIG_HOME=$RW_TMP/config
settings=$XDG_CONFIG_HOME/trimbola/trimbola.conf

# --- Recording -----------------------------------------------------------------

recording=
record_started=

record() {
    recording=$RW_TMP/$1.wav
    (
        rw_close_fds
        exec parec --server="unix:$pulse_socket" -d "$sink.monitor" --file-format=wav \
            --format=s16le --rate=44100 --channels=1 --latency-msec=20 "$recording"
    ) </dev/null >/dev/null 2>&1 &
    echo $! >"$RW_TMP/parec.pid"
    record_started=$(rw_now)
    sleep 0.5
}

# stop_recording: ends the recording and prints the sounds found in it, one
# a line: SECONDS NAME AMPLITUDE CORRELATION.
stop_recording() {
    local args=() name
    sleep 0.3
    stop_pid_file parec
    for name in tick pop slideback jingle tryagain fanfare chime; do
        args+=("$name=$sounds_dir/$name.wav")
    done
    "$soundmatch" "$recording" "${args[@]}" >"$recording.sounds" \
        || rw_fail "soundmatch could not read $recording"
    cp "$recording.sounds" "$RW_TMP/last.sounds"
    cat "$recording.sounds"
}

# --- The deal and the mouse ------------------------------------------------------

log_messages() {
    tr -d '\r' <"$RW_WORKDIR/debug.txt" | sed 's/^[^ ]*: //'
}

count_starts() {
    log_messages | grep -cx "StartLevel $1" || true
}

wait_starts() {
    local level=$1 wanted=$2 deadline
    deadline=$(rw_deadline 40)
    while (($(count_starts "$level") < wanted)); do
        rw_process_running "$RW_GAME_PID" || rw_fail "the game ended while waiting for StartLevel $level"
        rw_expired "$deadline" && rw_fail "no StartLevel $level in debug.txt within 40s"
        sleep "$RW_POLL"
    done
}

# The pictures of the latest deal: deal_name, deal_cx, deal_cy (centres in
# the row) and deal_grid (the grid of its colour).
deal_name=() deal_cx=() deal_cy=() deal_grid=()
read_deal() {
    local messages latest=-1 i x=$row_left w h colour added=() name
    declare -A grid_of=()
    rw_wait_log_settled
    mapfile -t messages < <(log_messages)
    for i in "${!messages[@]}"; do
        [[ ${messages[i]} == "StartLevel "* ]] && latest=$i
    done
    ((latest >= 0)) || rw_fail "debug.txt has no StartLevel line"
    [[ ${messages[latest]} == "StartLevel $1" ]] \
        || rw_fail "the latest deal is \"${messages[latest]}\", not \"StartLevel $1\""
    for ((i = latest + 1; i < ${#messages[@]}; i++)); do
        if [[ ${messages[i]} =~ ^Adding\ Object\ [0-9]+\ from\ base\ \(FileName=([^/\)]+\.png)\)$ ]]; then
            added+=("${BASH_REMATCH[1]}")
        fi
    done
    ((${#added[@]} >= 6)) || rw_fail "fewer than six pictures dealt after ${messages[latest]}"
    deal_name=("${added[@]: -6}") deal_cx=() deal_cy=() deal_grid=()
    for name in "${deal_name[@]}"; do
        read -r w h < <(identify -format '%w %h\n' "$RW_WORKDIR/images/$name")
        deal_cx+=($((x + w / 2)))
        deal_cy+=($((row_top + h / 2)))
        x=$((x + w + row_gap))
        if [[ $name =~ _(black|green|yellow)\.png$ ]]; then
            colour=${BASH_REMATCH[1]}
        elif [[ $name == banana_* ]]; then
            colour=yellow
        else
            rw_fail "cannot tell the colour of $name"
        fi
        [[ -n ${grid_of[$colour]:-} ]] || grid_of[$colour]=${#grid_of[@]}
        deal_grid+=("${grid_of[$colour]}")
    done
    ((${#grid_of[@]} == 2)) || rw_fail "the deal has ${#grid_of[@]} colours, not 2: ${deal_name[*]}"
}

to() {
    rw_pointer_glide $((RW_ORIGIN_X + $1)) $((RW_ORIGIN_Y + $2))
}

# Moments of the actions, in order, with the sound each should give.
actions=() expected=()
act() {
    actions+=("$(rw_now)")
    expected+=("$1")
}

# drag I X Y SOUND: presses picture I at its centre, carries it so that its
# centre is at X,Y and releases it; SOUND is what the release should give.
drag() {
    local i=$1 x=$2 y=$3 sound=$4
    to "${deal_cx[i]}" "${deal_cy[i]}"
    sleep 0.2
    act tick
    timeout 5 xdotool mousedown 1 || rw_fail "xdotool mousedown failed"
    sleep 0.6
    to "$x" "$y"
    sleep 0.1
    act "$sound"
    timeout 5 xdotool mouseup 1 || rw_fail "xdotool mouseup failed"
    sleep 0.6
}

# play_level LEVEL: a refused drop, then every picture into its colour's
# grid; waits until the next level has been dealt.
play_level() {
    local level=$1 i used=(0 0) k grid
    read_deal "$level"
    actions=() expected=()
    drag 0 "$refuse_x" "$refuse_y" slideback
    for i in "${!deal_name[@]}"; do
        grid=${deal_grid[i]}
        k=${used[grid]}
        used[grid]=$((k + 1))
        drag "$i" $((grid_lefts[grid] + (k % 3) * cell_w + cell_w / 2)) \
            $((grid_top + (k / 3) * cell_h + cell_h / 2)) pop
    done
    expected+=(jingle)
    actions+=("${actions[-1]}")
    wait_starts $((level + 1)) 1
    act chime
    sleep 1.2
}

# check_heard: the sounds found are the expected ones, in order, each after
# its action and before the next action. The recording's clock is set by the
# drag sound that came soonest after its action.
check_heard() {
    local names=() times=() line t name a c i offset at next
    while read -r t name a c; do
        [[ $name == "?" ]] && rw_fail "an unknown sound at ${t}s of $recording (peak $a, best correlation $c)"
        names+=("$name")
        times+=("$t")
    done <"$recording.sounds"
    [[ "${names[*]}" == "${expected[*]}" ]] \
        || rw_fail "heard: ${names[*]:-nothing}"$'\n'"expected: ${expected[*]}"
    # (The drag sounds only: the jingle's and the chime's moments are known
    # less closely.)
    offset=$(for i in "${!times[@]}"; do echo "${names[i]} ${times[i]} ${actions[i]}"; done \
        | awk -v r="$record_started" '$1 == "tick" || $1 == "pop" || $1 == "slideback" {
              d = $2 - ($3 - r); if (!n++ || d < m) m = d }
              END { printf "%.4f", m }')
    # For the record: how long after its action each sound came, against
    # the quickest (the feedback sounds wait for the feedback's painting).
    heard_after=$(for i in "${!times[@]}"; do echo "${names[i]} ${times[i]} ${actions[i]}"; done \
        | awk -v r="$record_started" -v o="$offset" '{ printf "%s+%.0fms ", $1, 1000 * ($2 - ($3 - r) - o) }')
    for i in "${!names[@]}"; do
        at=$(awk -v a="${actions[i]}" -v r="$record_started" -v o="$offset" 'BEGIN { printf "%.3f", a - r + o }')
        next=$(awk -v i="$i" -v n="${#actions[@]}" -v a="${actions[i + 1]:-0}" -v r="$record_started" -v o="$offset" \
            'BEGIN { if (i + 1 < n) printf "%.3f", a - r + o; else print 1e9 }')
        # The chime's action is when the log said so, up to a poll late.
        [[ ${names[i]} == chime ]] && at=$(awk -v x="$at" 'BEGIN { print x - 0.3 }')
        awk -v t="${times[i]}" -v at="$at" -v nx="$next" -v e="$early" -v l="$late" \
            'BEGIN { exit !(t >= at - e && t <= nx + l) }' \
            || rw_fail "${names[i]} at ${times[i]}s is not between its action at ${at}s and the next at ${next}s"
    done
}

# check_silent: nothing at all in the recording.
check_silent() {
    [[ ! -s $recording.sounds ]] || rw_fail "$recording should be silent but holds:"$'\n'"$(cat "$recording.sounds")"
}

# mute_key: Ctrl+M on the main window.
mute_key() {
    timeout 5 xdotool windowfocus --sync "$main" || rw_fail "cannot focus the main window"
    timeout 5 xdotool key ctrl+m || rw_fail "xdotool key ctrl+m failed"
}

# wait_setting VALUE: the settings file says Muted=VALUE.
wait_setting() {
    local deadline
    deadline=$(rw_deadline "$RW_TIMEOUT")
    until [[ -f $settings ]] && grep -qx "Muted=$1" "$settings"; do
        rw_expired "$deadline" && rw_fail "$settings does not say Muted=$1: $(cat "$settings" 2>/dev/null || echo '(no file)')"
        sleep "$RW_POLL"
    done
}

start_run() {
    if [[ -n $RW_WORKDIR && -d $RW_WORKDIR ]]; then
        mv "$RW_WORKDIR" "$RW_WORKDIR.$1"
        mv "$RW_TMP/game.stderr" "$RW_TMP/game.stderr.$1"
    fi
    rw_make_workdir "$source_dir"
    rw_start_game "$binary"
    rw_wait_window "$main_title"
    main=$RW_WINDOW
    rw_window_origin "$main"
    rw_wait_log_lines 7
}

# ==============================================================================
start_pulse
[[ ! -e $settings ]] || rw_fail "internal: $settings exists before the first run"

# --- 1. Level 1 heard ------------------------------------------------------------
start_run first
record level1
play_level 1
stop_recording
check_heard
pass "level 1: ${expected[*]}, each after its action"
echo "    onsets after their actions, against the quickest: $heard_after"

# --- 2. Ctrl+M: level 2 silent -----------------------------------------------------
mute_key
wait_setting true
pass "Ctrl+M: $settings says Muted=true"
record level2-muted
play_level 2
stop_recording
check_silent
pass "level 2 played the same way while muted: nothing heard"
rw_expect_no_repeated_stderr
rw_close_expect_success "$main" "after the muted level"

# --- 3. A new run starts muted; Ctrl+M unmutes -------------------------------------
start_run second
record second-muted
read_deal 1
drag 0 "$refuse_x" "$refuse_y" slideback
drag 0 $((grid_lefts[deal_grid[0]] + cell_w / 2)) $((grid_top + cell_h / 2)) pop
stop_recording
check_silent
pass "a new run starts muted: a refused and an accepted drop are silent"

mute_key
wait_setting false
record second-unmuted
actions=() expected=()
drag 1 "$refuse_x" "$refuse_y" slideback
stop_recording
check_heard
pass "Ctrl+M again: $settings says Muted=false, and a refused drop is heard: ${expected[*]}"

# --- 4. The server goes away mid-game -----------------------------------------------
stop_pid_file silence
stop_pid_file pulse
drag 1 "$refuse_x" "$refuse_y" slideback
drag 1 $((grid_lefts[deal_grid[1]] + cell_w + cell_w / 2)) $((grid_top + cell_h / 2)) pop
rw_open_about "$main"
rw_ok_about "$RW_WINDOW" "$main"
pass "without the server the game goes on: two drags and the About window"
rw_close_expect_success "$main" "after the server went away"
rw_expect_no_repeated_stderr
rw_show_game_stderr
pass "the game ended with status 0; no line repeated on stderr"
