#!/usr/bin/env bash
# The game's resident memory over a long play, without and with sound:
#
#   bench/longplay.sh [BUILD_DIR [DEALS [PAUSE_MS]]]     (defaults: build, 200, 1)
#
# Runs BUILD_DIR/bench/bench_longplay (bench/longplay/bench_longplay.cpp) on
# Qt's offscreen platform with a 1920 x 1080 screen, in a fresh working
# directory holding images/, twice: muted (no sound module loaded), then
# with the sound module BUILD_DIR/trimbola-sound.so playing every sound and
# phrase into a private PulseAudio server with a null sink (no other server
# is touched). Every 5th board is sorted wrong; the feedback pause is
# shortened to PAUSE_MS. Prints the resident set (Rss from
# /proc/self/smaps_rollup, which counts the pages, with its anonymous and
# shared-memory parts; VmRSS, the kernel's running count; VmHWM) and
# malloc's heap in use after deal 1, 10, 30, 50, 100, 150 and 200, and the
# growth per deal from deal 30 and from deal 50 on. With BENCH_WRAP set, each run is started under it, with
# @LABEL@ replaced by the run's name (muted, sound), for example
# BENCH_WRAP="heaptrack -o /tmp/lp-@LABEL@"; arguments in BENCH_ARGS are
# passed on to bench_longplay (for example --exit-holding).
set -euo pipefail

build=${1:-build}
deals=${2:-200}
pause=${3:-1}
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
[[ -x $build/bench/bench_longplay && -f $build/trimbola-sound.so ]] || {
    echo "longplay.sh: $build/bench/bench_longplay or trimbola-sound.so is missing;" \
        "build them: cmake -S . -B $build -DTRIMBOLA_BENCH=ON && cmake --build $build --target bench_longplay trimbola_sound" >&2
    exit 1
}
build=$(cd "$build" && pwd)
for tool in pulseaudio pactl; do
    command -v "$tool" >/dev/null 2>&1 || { echo "longplay.sh: $tool not found (run ./bootstrap)" >&2; exit 1; }
done
RW_TIMEOUT=${RW_TIMEOUT:-20}
rw_init

pulse_dir=$RW_TMP/pulse
pulse_socket=$pulse_dir/native
mkdir -p "$pulse_dir/runtime" "$pulse_dir/home" "$RW_TMP/runtime"
chmod 700 "$pulse_dir/runtime" "$RW_TMP/runtime"
cat >"$pulse_dir/server.pa" <<PA
load-module module-null-sink sink_name=trimbola_bench rate=44100 channels=2
set-default-sink trimbola_bench
load-module module-native-protocol-unix auth-anonymous=1 socket=$pulse_socket
PA
(
    rw_close_fds
    # shellcheck disable=SC2030
    export HOME=$pulse_dir/home XDG_RUNTIME_DIR=$pulse_dir/runtime XDG_CONFIG_HOME=$pulse_dir/home
    exec pulseaudio -n -F "$pulse_dir/server.pa" --daemonize=no --system=false \
        --exit-idle-time=-1 --use-pid-file=false --log-target=file:"$pulse_dir/server.log"
) </dev/null >/dev/null 2>&1 &
echo $! >"$RW_TMP/pulse.pid"
deadline=$(rw_deadline "$RW_TIMEOUT")
until pactl --server="unix:$pulse_socket" info >/dev/null 2>&1; do
    rw_process_running "$(cat "$RW_TMP/pulse.pid")" || { cat "$pulse_dir/server.log" >&2; rw_fail "pulseaudio ended at start"; }
    rw_expired "$deadline" && rw_fail "pulseaudio did not answer within ${RW_TIMEOUT}s"
    sleep "$RW_POLL"
done

export PULSE_SERVER=unix:$pulse_socket
# shellcheck disable=SC2031
export XDG_RUNTIME_DIR=$RW_TMP/runtime
export QT_QPA_PLATFORM=offscreen:configfile=$BENCH_SOURCE_DIR/tests/offscreen-1920x1080.json
export QT_QPA_PLATFORMTHEME=''
# A long play at a realistic pause outlasts Qt Test's 5 minutes a function.
export QTEST_FUNCTION_TIMEOUT=${QTEST_FUNCTION_TIMEOUT:-86400000}
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

run() { # LABEL ARGS...
    local label=$1 dir
    shift
    dir=$(mktemp -d "$RW_TMP/run.XXXXXX")
    echo "== $label"
    local wrap=${BENCH_WRAP:-}
    wrap=${wrap//@LABEL@/$label}
    # BENCH_WRAP and BENCH_ARGS are word lists.
    # shellcheck disable=SC2086
    (cd "$dir" && $wrap "$build/bench/bench_longplay" --deals "$deals" --pause "$pause" ${BENCH_ARGS:-} "$@") \
        >"$dir/out.txt" 2>"$dir/err.txt" || { cat "$dir/out.txt" "$dir/err.txt" >&2; rw_fail "$label: bench_longplay failed"; }
    grep -E '^(deal|level)' "$dir/out.txt"
    awk -v label="$label" '
        $1 == "deal" { vm[$2] = $4; rss[$2] = $25; heap[$2] = $16; anon[$2] = $28; shm[$2] = $31 }
        END {
            last = 0; for (d in rss) if (d + 0 > last) last = d + 0
            for (i = split("30 50", from, " "); i >= 1; --i) {
                f = from[i]
                if (f in rss && last > f)
                    printf "%s: from deal %d to %d, a deal: Rss %+.2f kB (anonymous %+.2f, shared memory, proportional, %+.2f), VmRSS %+.2f kB, heap in use %+.0f B\n",
                        label, f, last, (rss[last] - rss[f]) / (last - f), (anon[last] - anon[f]) / (last - f),
                        (shm[last] - shm[f]) / (last - f), (vm[last] - vm[f]) / (last - f),
                        (heap[last] - heap[f]) / (last - f)
            }
            printf "RESULT longplay %s rss_kb_10=%s rss_kb_50=%s rss_kb_100=%s rss_kb_200=%s vmrss_kb_10=%s vmrss_kb_50=%s vmrss_kb_100=%s vmrss_kb_200=%s\n",
                label, rss[10], rss[50], rss[100], rss[200], vm[10], vm[50], vm[100], vm[200]
        }' "$dir/out.txt"
    echo
}

echo "== long play: $deals deals in the main window (offscreen 1920x1080), every 5th board sorted wrong, feedback pause $pause ms"
bench_machine
printf 'load: %s\n\n' "$(uptime)"
run muted
run sound --sound "$build/trimbola-sound.so"
