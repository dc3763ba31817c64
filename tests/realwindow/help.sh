#!/usr/bin/env bash
# Help for a child who is stuck, in the real window on a private X server,
# heard through a private PulseAudio server with a null sink:
#   help.sh BINARY XCLOSE SOURCE_DIR SOUNDMATCH
# A deal is left untouched: no key, no press, the pointer outside the window.
#   1. With the pause set to 10 s (Help/DelaySeconds=10): the recording holds
#      the task at start-up and the task again about 10 s after the deal;
#      about 10 s later a faded copy of a picture is seen gliding up from the
#      row into a cell (the pictures of the window differ from the untouched
#      board there, in at least three places one above the other) and going;
#      the window is then the untouched board again. During the next glide a
#      pointer move over an empty place ends it: the window is the untouched
#      board, and the log has not changed.
#   2. Without a settings file (the 15 s the game has by default): the task
#      again at about 15 s, the copy gliding at about 30 s, ended by a key
#      (Shift); the board and the log as before.
# SOUNDMATCH (tests/tools/soundmatch.cpp) finds the voice's task
# (SOURCE_DIR/platform/soundplugin/voice/task_colour.wav) in the recording.
# The pictures seen are kept when RW_KEEP=1 (or when a check fails).
# Stops at the first failed check with a message and a non-zero exit status.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
(($# == 4)) || { echo "usage: $0 BINARY XCLOSE SOURCE_DIR SOUNDMATCH" >&2; exit 2; }
rw_take_args "${@:1:3}"
soundmatch=$4
voice_dir=$source_dir/platform/soundplugin/voice

# How far from its expected moment a step of the help may be seen: the
# moments of the deal and of the first showing are known from outside only
# to a few tenths, and a picture of the window takes about a tenth.
readonly slack=1.0

for tool in pulseaudio pactl parec pacat compare; do
    command -v "$tool" >/dev/null 2>&1 || { echo "help.sh: $tool not found (run ./bootstrap)" >&2; exit 1; }
done
[[ -x $soundmatch ]] || { echo "help.sh: $soundmatch is not built" >&2; exit 1; }

rw_init
rw_start_xvfb

# --- The private sound server ----------------------------------------------

pulse_dir=$RW_TMP/pulse
pulse_socket=$pulse_dir/native
readonly sink=trimbola_test


export PULSE_SERVER=unix:$pulse_socket
export XDG_CONFIG_HOME=$RW_TMP/config
settings=$XDG_CONFIG_HOME/trimbola/trimbola.conf

recording=
record_started=

# record NAME: the sink's monitor into NAME.wav from now on.
record() {
    local deadline
    recording=$RW_TMP/$1.wav
    (
        rw_close_fds
        exec parec --server="unix:$pulse_socket" -d "$sink.monitor" --file-format=wav \
            --format=s16le --rate=44100 --channels=1 --latency-msec=20 "$recording"
    ) </dev/null >/dev/null 2>&1 &
    echo $! >"$RW_TMP/parec.pid"
    deadline=$(rw_deadline "$RW_TIMEOUT")
    until (($(stat -c %s "$recording" 2>/dev/null || echo 0) > 8864)); do
        rw_expired "$deadline" && rw_fail "parec records nothing into $recording"
        sleep "$RW_POLL"
    done
    # The recording's clock: its first sample came as long before now as
    # the samples it holds last (16-bit mono at 44100 a second, after a
    # header of 44 bytes), give or take parec's 20 ms.
    record_started=$(awk -v now="$(rw_now)" -v size="$(stat -c %s "$recording")" \
        'BEGIN { printf "%.3f", now - (size - 44) / 88200 }')
}

# stop_recording: ends the recording; TASKS holds the moments (s into the
# recording) where the task begins.
tasks=()
stop_recording() {
    local t name rest
    sleep 0.3
    local wall
    wall=$(now_in_recording)
    rw_stop_pid_file parec
    rw_log "recording stopped at ${wall}s by the script's clock; it holds $(soxi -D "$recording")s"
    "$soundmatch" "$recording" "say:task_colour=$voice_dir/task_colour.wav" \
        "say:task_size=$voice_dir/task_size.wav" >"$recording.said" \
        || rw_fail "soundmatch could not read $recording"
    tasks=()
    while read -r t name rest; do
        [[ $name == say:task_colour ]] || rw_fail "heard $name at ${t}s where only the task was expected: $(cat "$recording.said")"
        tasks+=("$t")
    done <"$recording.said"
}

# now_in_recording: seconds since the recording began, by the clock of the
# script (the recording's own may be a few hundredths behind).
now_in_recording() { rw_since "$record_started"; }

# within T EXPECTED: T lies within the slack around EXPECTED.
within() {
    awk -v t="$1" -v e="$2" -v s="$slack" 'BEGIN { exit !(t >= e - s && t <= e + s) }'
}

# --- What the window shows ------------------------------------------------------

# The untouched board, once the first task has been said and the window is
# settled.
untouched=

# diff_box SHOT: where SHOT differs from the untouched board, as WxH+X+Y
# (0x0+0+0 where it does not).
diff_box() {
    convert "$untouched" "$1" -compose difference -composite -colorspace gray \
        -threshold 3% -format '%@' info: 2>/dev/null || rw_fail "cannot compare $1 with $untouched"
}

# same_as_untouched SHOT: every pixel as on the untouched board.
same_as_untouched() {
    local n
    n=$(compare -metric AE "$untouched" "$1" null: 2>&1 || true)
    n=${n%% *}
    [[ $n =~ ^[0-9]+$ ]] || rw_fail "cannot compare $1 with $untouched: $n"
    RW_DETAIL="$n pixels differ from the untouched board"
    ((n == 0))
}

# watch_glide LABEL: waits for the copy, then takes pictures until it has
# gone; GLIDE_SEEN is the moment (s into the recording) it was first seen,
# GLIDE_BOXES the places it was seen at, GLIDE_SHOTS the pictures.
watch_glide() {
    local label=$1 deadline shot box n=0
    GLIDE_SEEN='' GLIDE_BOXES=() GLIDE_SHOTS=()
    deadline=$(rw_deadline 45)
    while :; do
        shot=$RW_TMP/$label-$(printf '%02d' "$n").png
        rw_grab "$RW_MAIN" "$shot" || rw_fail "cannot take a picture of the window"
        box=$(diff_box "$shot")
        if [[ $box != 0x0+* ]]; then
            [[ -n $GLIDE_SEEN ]] || GLIDE_SEEN=$(now_in_recording)
            GLIDE_BOXES+=("$box")
            GLIDE_SHOTS+=("$shot")
            n=$((n + 1))
        elif [[ -n $GLIDE_SEEN ]] && same_as_untouched "$shot"; then
            # Gone only once every pixel is back: the fade's last faint
            # frames lie within diff_box's threshold.
            GLIDE_AFTER=$shot
            return 0
        fi
        rw_process_running "$RW_GAME_PID" || rw_fail "the game ended while waiting for the help's copy"
        rw_expired "$deadline" && rw_fail "$label: no copy seen gliding, or it never went"
        sleep 0.05
    done
}

# check_glide LABEL: the copy was seen in three places at least, the last
# above the first and inside the grids (rows 70 to 370 of the board).
check_glide() {
    local label=$1 first last y_first y_last bottom
    ((${#GLIDE_BOXES[@]} >= 3)) || rw_fail "$label: the copy seen in ${#GLIDE_BOXES[@]} pictures only: ${GLIDE_BOXES[*]}"
    first=${GLIDE_BOXES[0]} last=${GLIDE_BOXES[-1]}
    y_first=${first##*+} y_last=${last##*+}
    ((y_last < y_first)) || rw_fail "$label: the copy did not rise from the row: ${GLIDE_BOXES[*]}"
    bottom=$(awk -v b="$last" 'BEGIN { split(b, p, /[x+]/); print p[2] + p[4] }')
    ((y_last >= RW_GRID_TOP && bottom <= RW_GRID_TOP + RW_GRID_ROWS * RW_CELL_H)) \
        || rw_fail "$label: the copy ends at $last, not in a cell: ${GLIDE_BOXES[*]}"
}

# start_untouched LABEL: the game started with the pointer outside its
# window and the recording running; waits for the first task and takes the
# untouched board.
start_untouched() {
    local label=$1
    timeout 5 xdotool mousemove 1919 1079 || rw_fail "xdotool cannot move the pointer aside"
    record "$label"
    launched=$(now_in_recording)
    rw_start_main "$source_dir" "$binary" "$label"
    ready=$(now_in_recording)
    rw_log "launched at ${launched}s, dealt and shown by ${ready}s"
    sleep 3 # the task at start-up is said, the window is still
    untouched=$RW_TMP/$label-untouched.png
    rw_screenshot "$RW_MAIN" "$untouched"
    log_before=$(cat "$RW_WORKDIR/debug.txt")
    # The pointer lies outside the window still.
    read -r px py < <(rw_pointer_location)
    ((px >= RW_ORIGIN_X + RW_CLIENT_W || py >= RW_ORIGIN_Y + RW_CLIENT_H)) \
        || rw_fail "internal: the pointer at $px,$py lies over the window"
}

# end_next_glide LABEL WHAT COMMAND...: waits for the next glide to be seen,
# then gives the input COMMAND; the next picture, taken well before the
# copy would have gone by itself, is the untouched board, and the log has
# not changed. GLIDE_2: when that glide was seen; ENDED_AFTER: how long
# after the input the picture was taken.
end_next_glide() {
    local label=$1 what=$2 deadline shot=$RW_TMP/poll.png input_at seen_at
    shift 2
    deadline=$(rw_deadline 45)
    until rw_grab "$RW_MAIN" "$shot" && [[ $(diff_box "$shot") != 0x0+* ]]; do
        rw_expired "$deadline" && rw_fail "$label: no glide seen"
        sleep 0.05
    done
    GLIDE_2=$(now_in_recording)
    cp "$shot" "$RW_TMP/$label.png"
    timeout 5 "$@" || rw_fail "$label: $* failed"
    input_at=$(now_in_recording)
    sleep 0.1
    rw_grab "$RW_MAIN" "$RW_TMP/$label-ended.png" || rw_fail "cannot take a picture of the window"
    seen_at=$(now_in_recording)
    ENDED_AFTER=$(awk -v a="$seen_at" -v b="$input_at" 'BEGIN { printf "%.2f", a - b }')
    awk -v a="$seen_at" -v g="$GLIDE_2" 'BEGIN { exit !(a - g < 1.5) }' \
        || rw_fail "$label: the picture after the input came $(awk -v a="$seen_at" -v g="$GLIDE_2" 'BEGIN { print a - g }')s into the glide, too late to tell"
    same_as_untouched "$RW_TMP/$label-ended.png" \
        || rw_fail "$what during the glide: ${ENDED_AFTER}s later $RW_DETAIL"
    [[ $(cat "$RW_WORKDIR/debug.txt") == "$log_before" ]] \
        || rw_fail "$what: the log has changed:"$'\n'"$(diff <(echo "$log_before") "$RW_WORKDIR/debug.txt" || true)"
}

rw_start_pulse "$pulse_dir" "$sink"

# --- 1. The help every 10 s -------------------------------------------------------
mkdir -p "$(dirname "$settings")"
printf '[Help]\nDelaySeconds=10\n' >"$settings"
start_untouched ten
watch_glide ten-glide
check_glide "10 s"
glide_1=$GLIDE_SEEN boxes_1=${GLIDE_BOXES[*]}
same_as_untouched "$GLIDE_AFTER" || rw_fail "after the first glide: $RW_DETAIL"
# The next glide, ended by the pointer coming over an empty place: one
# motion, straight there.
end_next_glide ten-second-glide "the pointer moved" \
    xdotool mousemove $((RW_ORIGIN_X + 700)) $((RW_ORIGIN_Y + 620))
stop_recording
((${#tasks[@]} == 2)) || rw_fail "the task heard ${#tasks[@]} times, not twice: $(cat "$recording.said")"
task_gap=$(awk -v a="${tasks[0]}" -v b="${tasks[1]}" 'BEGIN { printf "%.2f", b - a }')
within "$task_gap" 10 || rw_fail "the task again ${task_gap}s after the first, not about 10 s"
within "$(awk -v g="$glide_1" -v t="${tasks[1]}" 'BEGIN { print g - t }')" 10 \
    || rw_fail "the copy first seen at ${glide_1}s, not about 10 s after the task again at ${tasks[1]}s"
within "$(awk -v a="$GLIDE_2" -v b="$glide_1" 'BEGIN { print a - b }')" 10 \
    || rw_fail "the second glide seen at ${GLIDE_2}s, not about 10 s after the first at ${glide_1}s"
rw_pass "pause 10 s: the task at ${tasks[0]}s and again at ${tasks[1]}s (${task_gap}s later); the copy seen from ${glide_1}s in ${#GLIDE_BOXES[@]} pictures ($boxes_1), then gone; the next at ${GLIDE_2}s ended by a pointer move (the untouched board ${ENDED_AFTER}s later), the log unchanged"
rw_close_expect_success "$RW_MAIN" "after the help every 10 s"

# --- 2. The help by default: 15 s --------------------------------------------------
rm -f "$settings"
start_untouched default
watch_glide default-glide
check_glide "15 s"
glide_1=$GLIDE_SEEN boxes_1=${GLIDE_BOXES[*]}
# The next glide, ended by a key.
timeout 5 xdotool windowfocus --sync "$RW_MAIN" || rw_fail "cannot focus the main window"
end_next_glide default-second-glide "a key pressed" xdotool key shift
stop_recording
((${#tasks[@]} == 2)) || rw_fail "the task heard ${#tasks[@]} times, not twice: $(cat "$recording.said")"
task_gap=$(awk -v a="${tasks[0]}" -v b="${tasks[1]}" 'BEGIN { printf "%.2f", b - a }')
within "$task_gap" 15 || rw_fail "the task again ${task_gap}s after the first, not about 15 s"
within "$(awk -v g="$glide_1" -v t="${tasks[0]}" 'BEGIN { print g - t }')" 30 \
    || rw_fail "the copy first seen at ${glide_1}s, not about 30 s after the first task at ${tasks[0]}s"
within "$(awk -v a="$GLIDE_2" -v b="$glide_1" 'BEGIN { print a - b }')" 15 \
    || rw_fail "the second glide seen at ${GLIDE_2}s, not about 15 s after the first at ${glide_1}s"
rw_pass "by default: the task at ${tasks[0]}s and again at ${tasks[1]}s (${task_gap}s later); the copy seen from ${glide_1}s in ${#GLIDE_BOXES[@]} pictures ($boxes_1), then gone; the next at ${GLIDE_2}s ended by Shift (the untouched board ${ENDED_AFTER}s later), the log unchanged"
rw_close_expect_success "$RW_MAIN" "after the help by default"
rw_expect_no_repeated_stderr
