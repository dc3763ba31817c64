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
#      next one. The voice is heard too, each phrase after the sound before
#      it has ended, within 0.3 s: the task at start-up, the praise after
#      the jingle, the next task after the chime.
#   1b. The keyboard's ring moved quickly over three pictures: a name
#      cuts the one before short with a fade, never a click (where the
#      recording falls silent, its last 3 ms are quiet against what came
#      before).
#   2. Ctrl+M: the settings file says muted. The same play on level 2 is
#      silent: the recording holds no sound at all.
#   3. A new run starts muted: a refused and an accepted drop are silent.
#      Ctrl+M again: the file says unmuted, and a drop is heard again.
#   4. The server goes away mid-game: a drag and the About window still
#      work, the game closes with status 0, and its stderr repeats no line.
#   5. Closed while a phrase cut short still fades: with the server back,
#      the ring's second name cuts the first, and the window is closed at
#      once; the game ends with status 0.
# With RW_LANGUAGE=en and an English locale the same, hearing the English
# phrases (platform/soundplugin/voice/en/).
# Stops at the first failed check with a message and a non-zero exit status.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
(($# == 4)) || { echo "usage: $0 BINARY XCLOSE SOURCE_DIR SOUNDMATCH" >&2; exit 2; }
rw_take_args "${@:1:3}"
soundmatch=$4
sounds_dir=$source_dir/platform/soundplugin/sounds
voice_dir=$source_dir/platform/soundplugin/voice
# In English (RW_LANGUAGE=en, the game on an English system) the English
# recordings are the ones heard.
[[ ${RW_LANGUAGE:-ru} != en ]] || voice_dir=$voice_dir/en

# A place below the grids where a drop is refused.
readonly refuse_x=700 refuse_y=620
# Where a sound may lie around its action: the recording's clock is only
# known from the first sound, and the actions are at least 0.6 s apart.
readonly early=0.25 late=0.25

for tool in pulseaudio pactl parec pacat soxi; do
    command -v "$tool" >/dev/null 2>&1 || { echo "sound.sh: $tool not found (run ./bootstrap)" >&2; exit 1; }
done
[[ -x $soundmatch ]] || { echo "sound.sh: $soundmatch is not built" >&2; exit 1; }

# How long the task at start-up takes to be said, with half a second to
# spare; and the longest name a ring can come onto, with a little more.
task_said=$(awk -v l="$(soxi -D "$voice_dir/task_colour.wav")" 'BEGIN { printf "%.2f", l + 0.5 }')
longest_name=$(for name in "$voice_dir"/item_*.wav; do soxi -D "$name"; done | sort -g | tail -n 1)
name_said=$(awk -v l="$longest_name" 'BEGIN { printf "%.2f", l + 0.1 }')

rw_init
rw_start_xvfb

# --- The private sound server ---------------------------------------------------

pulse_dir=$RW_TMP/pulse
pulse_socket=$pulse_dir/native
readonly sink=trimbola_test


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
    # Samples are coming in (0.1 s of them past the header) before anything
    # is played, so that nothing heard is cut at the recording's start.
    local deadline
    deadline=$(rw_deadline "$RW_TIMEOUT")
    until (($(stat -c %s "$recording" 2>/dev/null || echo 0) > 8864)); do
        rw_expired "$deadline" && rw_fail "parec records nothing into $recording"
        sleep "$RW_POLL"
    done
}

# stop_recording: ends the recording and prints the sounds found in it, one
# a line: SECONDS NAME AMPLITUDE CORRELATION.
stop_recording() {
    local args=() name
    sleep 0.3
    rw_stop_pid_file parec
    for name in tick pop slideback jingle tryagain fanfare chime; do
        args+=("$name=$sounds_dir/$name.wav")
    done
    for name in task_colour task_size praise_1 praise_2 praise_3 tryagain completed; do
        args+=("say:$name=$voice_dir/$name.wav")
    done
    "$soundmatch" "$recording" "${args[@]}" >"$recording.all" \
        || rw_fail "soundmatch could not read $recording"
    grep -v ' say:' "$recording.all" >"$recording.sounds" || true
    grep ' say:' "$recording.all" >"$recording.said" || true
    cp "$recording.all" "$RW_TMP/last.sounds"
    cat "$recording.all"
}

# check_said SOUND=PHRASE...: the phrases said, in order, are the PHRASEs
# (extended regular expressions); each one whose SOUND is not "-" begins
# after the last SOUND before it has ended, and at most 0.3 s later.
check_said() {
    local said=() times=() t name a c i sound phrase end
    while read -r t name a c; do
        said+=("${name#say:}")
        times+=("$t")
    done <"$recording.said"
    ((${#said[@]} == $#)) || rw_fail "said: ${said[*]:-nothing}"$'\n'"expected: $*"
    i=0
    for pair in "$@"; do
        sound=${pair%%=*} phrase=${pair#*=}
        [[ ${said[i]} =~ ^($phrase)$ ]] || rw_fail "said ${said[i]} where $phrase was expected: ${said[*]}"
        if [[ $sound != - ]]; then
            end=$(awk -v s="$sound" -v t="${times[i]}" -v d="$(soxi -D "$sounds_dir/$sound.wav")" \
                '$2 == s && $1 < t { e = $1 + d } END { if (e == "") print "none"; else printf "%.4f", e }' \
                "$recording.sounds")
            [[ $end != none ]] || rw_fail "${said[i]} at ${times[i]}s follows no $sound"
            awk -v t="${times[i]}" -v e="$end" 'BEGIN { exit !(t >= e && t <= e + 0.3) }' \
                || rw_fail "${said[i]} at ${times[i]}s: not within 0.3 s after the $sound ending at ${end}s"
            said_after+="${said[i]}+$(awk -v t="${times[i]}" -v e="$end" 'BEGIN { printf "%.0f", 1000 * (t - e) }')ms "
        fi
        i=$((i + 1))
    done
}

# --- The deal and the mouse ------------------------------------------------------

# read_deal LEVEL: the latest deal and the cells that sort it, two colours
# in two grids.
read_deal() {
    rw_read_deal "$1"
    rw_sorting_cells 2
    ((RW_COLOURS == 2)) || rw_fail "the deal has $RW_COLOURS colours, not 2: $(rw_deal_text)"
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
    rw_to $((RW_DEAL_X[i] + RW_DEAL_W[i] / 2)) $((RW_ROW_TOP + RW_DEAL_H[i] / 2))
    sleep 0.2
    act tick
    timeout 5 xdotool mousedown 1 || rw_fail "xdotool mousedown failed"
    sleep 0.6
    rw_to "$x" "$y"
    sleep 0.1
    act "$sound"
    timeout 5 xdotool mouseup 1 || rw_fail "xdotool mouseup failed"
    sleep 0.6
}

# play_level LEVEL: a refused drop, then every picture into its colour's
# grid; waits until the next level has been dealt.
play_level() {
    local level=$1 i
    read_deal "$level"
    actions=() expected=()
    drag 0 "$refuse_x" "$refuse_y" slideback
    for i in "${!RW_DEAL[@]}"; do
        # shellcheck disable=SC2046 # the centre's two numbers
        drag "$i" $(rw_cell_centre ${RW_CELLS[i]}) pop
    done
    expected+=(jingle)
    actions+=("${actions[-1]}")
    rw_wait_starts $((level + 1)) 1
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
    [[ ! -s $recording.all ]] || rw_fail "$recording should be silent but holds:"$'\n'"$(cat "$recording.all")"
}

# mute_key: Ctrl+M on the main window.
mute_key() {
    timeout 5 xdotool windowfocus --sync "$main" || rw_fail "cannot focus the main window"
    timeout 5 xdotool key ctrl+m || rw_fail "xdotool key ctrl+m failed"
}

start_run() {
    rw_start_main "$source_dir" "$binary" "$1"
    main=$RW_MAIN
}

# ==============================================================================
rw_start_pulse "$pulse_dir" "$sink"
[[ ! -e $settings ]] || rw_fail "internal: $settings exists before the first run"

# --- 1. Level 1 heard ------------------------------------------------------------
record level1
start_run first
sleep "$task_said" # the task is said
play_level 1
stop_recording
check_heard
rw_pass "level 1: ${expected[*]}, each after its action"
echo "    onsets after their actions, against the quickest: $heard_after"
said_after=
check_said -=task_colour jingle='praise_[123]' chime=task_colour
rw_pass "level 1 said: the task at start-up, the praise after the jingle, the next task after the chime"
echo "    phrases after the end of their sounds: $said_after"

# --- 1b. Names cut short fade out ------------------------------------------------
timeout 5 xdotool windowfocus --sync "$main" || rw_fail "cannot focus the main window"
record names
# 0.4 s apart: long enough that each key is taken on its own also on a busy
# machine, short enough that every name but the last is cut short.
for key in Tab Right Right; do
    timeout 5 xdotool key "$key" || rw_fail "xdotool key $key failed"
    sleep 0.4
done
sleep "$name_said" # the third name is said whole
stop_recording >/dev/null
"$soundmatch" --endings "$recording" >"$recording.endings" || rw_fail "soundmatch could not read $recording"
# The first name is cut short, and so is the second (or it is dropped for
# the third while the first fades); the third is said whole. The endings
# listed are those of the names cut short and, when its last 50 ms are loud
# enough, the whole name's own: at least one ends before the last sound.
last_sound=$(sox "$recording" -t dat - | awk '!/^;/ && $2 != 0 { t = $1 } END { printf "%.4f", t }')
cuts=$(awk -v e="$last_sound" '$1 < e - 0.05' "$recording.endings" | wc -l)
((cuts >= 1)) || rw_fail "no name was cut short before the last one (it ends at ${last_sound}s): $(cat "$recording.endings")"
worst=$(awk '{ if ($2 > m) m = $2 } END { printf "%.3f", m }' "$recording.endings")
awk -v w="$worst" 'BEGIN { exit !(w <= 0.3) }' \
    || rw_fail "a click: a name ends at $worst of its level 3 ms before the silence"$'\n'"$(cat "$recording.endings")"
rw_pass "three names asked for 0.4 s apart: each heard ends in a fade (the last 3 ms at most $worst of the level before)"
timeout 5 xdotool key Escape || true

# --- 2. Ctrl+M: level 2 silent -----------------------------------------------------
mute_key
rw_wait_setting Muted true
rw_pass "Ctrl+M: $settings says Muted=true"
record level2-muted
play_level 2
stop_recording
check_silent
rw_pass "level 2 played the same way while muted: nothing heard"
rw_expect_no_repeated_stderr
rw_close_expect_success "$main" "after the muted level"

# --- 3. A new run starts muted; Ctrl+M unmutes -------------------------------------
start_run second
record second-muted
read_deal 1
read -r first_grid _ <<<"${RW_CELLS[0]}"
read -r second_grid _ <<<"${RW_CELLS[1]}"
drag 0 "$refuse_x" "$refuse_y" slideback
# shellcheck disable=SC2046 # the centre's two numbers
drag 0 $(rw_cell_centre "$first_grid" 0 0) pop
stop_recording
check_silent
rw_pass "a new run starts muted: a refused and an accepted drop are silent"

mute_key
rw_wait_setting Muted false
record second-unmuted
actions=() expected=()
drag 1 "$refuse_x" "$refuse_y" slideback
stop_recording
check_heard
rw_pass "Ctrl+M again: $settings says Muted=false, and a refused drop is heard: ${expected[*]}"

# --- 4. The server goes away mid-game -----------------------------------------------
rw_stop_pid_file silence
rw_stop_pid_file pulse
drag 1 "$refuse_x" "$refuse_y" slideback
# shellcheck disable=SC2046 # the centre's two numbers
drag 1 $(rw_cell_centre "$second_grid" 1 0) pop
rw_open_about "$main"
rw_ok_about "$RW_WINDOW" "$main"
rw_pass "without the server the game goes on: two drags and the About window"
rw_close_expect_success "$main" "after the server went away"
rw_expect_no_repeated_stderr
rw_pass "the game ended with status 0; no line repeated on stderr"

# --- 5. Closed while a phrase fades ---------------------------------------------
rw_start_pulse "$pulse_dir" "$sink"
start_run fading
sleep "$task_said" # the task is said
timeout 5 xdotool windowfocus --sync "$main" || rw_fail "cannot focus the main window"
timeout 5 xdotool key Tab || rw_fail "xdotool key Tab failed"
sleep 0.4
timeout 5 xdotool key Right || rw_fail "xdotool key Right failed"
sleep 0.1
rw_close_expect_success "$main" "while the first name cut short was fading"
rw_show_game_stderr
rw_pass "closed while a phrase cut short was fading: status 0"
