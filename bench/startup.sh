#!/usr/bin/env bash
# Start-up time and memory of the game against the bare reference window,
# on a private Xvfb:
#
#   bench/startup.sh [BUILD_DIR [PAIRS]]     (defaults: build, 11)
#
# Every run starts the program in a fresh working directory holding images/.
# bench/tools/waitpaint starts it itself and measures, with CLOCK_MONOTONIC,
# the time from exec until its window is mapped and painted (no longer one
# colour), reads VmHWM (peak resident set) and VmRSS from /proc/PID/status
# right after that first paint, then closes the window with WM_DELETE_WINDOW
# and checks that the program exits with status 0. The game and the bare
# program run alternately, PAIRS pairs after one warm-up run of each (not
# counted), the order within a pair alternating too. The program's own CPU
# time until its first paint (utime + stime, 10 ms ticks) is shown beside. Prints every run,
# medians with min-max, and the median of the pairwise ratios game/bare.
set -euo pipefail

build=${1:-build}
pairs=${2:-11}
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
bench_find_build "$build"
((pairs >= 1)) || { echo "startup.sh: PAIRS must be at least 1" >&2; exit 2; }
rw_init
bench_start_xvfb

results=$RW_TMP/startup.tsv
: >"$results"

# run_one NAME PROGRAM PAIR: one measured start; PAIR 0 is the warm-up.
run_one() {
    local name=$1 program=$2 pair=$3 dir line status=0
    dir=$(bench_workdir)
    line=$(cd "$dir" && "$BENCH_BUILD/bench/waitpaint" --timeout 30 \
        --xclose "$BENCH_BUILD/bench/bench_xclose" -- "$program" 2>"$dir/waitpaint.err") || status=$?
    if ((status != 0)); then
        cat "$dir/waitpaint.err" >&2
        rw_fail "$name run $pair: waitpaint failed ($line)"
    fi
    local paint_ns vmhwm vmrss close_ns exit_code cpu_ms
    paint_ns=$(sed -n 's/.*paint_ns=\([0-9-]*\).*/\1/p' <<<"$line")
    vmhwm=$(sed -n 's/.*vmhwm_kb=\([0-9-]*\).*/\1/p' <<<"$line")
    vmrss=$(sed -n 's/.*vmrss_kb=\([0-9-]*\).*/\1/p' <<<"$line")
    close_ns=$(sed -n 's/.*close_ns=\([0-9-]*\).*/\1/p' <<<"$line")
    exit_code=$(sed -n 's/.*exit=\([0-9-]*\).*/\1/p' <<<"$line")
    cpu_ms=$(sed -n 's/.*cpu_ms=\([0-9-]*\).*/\1/p' <<<"$line")
    [[ $exit_code == 0 ]] || rw_fail "$name run $pair exited with status $exit_code"
    printf '%-5s %5s %10.1f %8s %10.1f %10.1f %10.1f %6s\n' "$name" "$pair" \
        "$(awk -v n="$paint_ns" 'BEGIN { print n / 1e6 }')" "$cpu_ms" \
        "$(awk -v k="$vmhwm" 'BEGIN { print k / 1024 }')" \
        "$(awk -v k="$vmrss" 'BEGIN { print k / 1024 }')" \
        "$(awk -v n="$close_ns" 'BEGIN { print n / 1e6 }')" "$exit_code"
    if ((pair > 0)); then
        printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$name" "$pair" "$paint_ns" "$vmhwm" "$vmrss" "$close_ns" "$cpu_ms" \
            >>"$results"
    fi
}

echo "== start-up: exec to first paint, peak RSS after first paint (Xvfb $DISPLAY)"
bench_machine
printf '%-5s %5s %10s %8s %10s %10s %10s %6s\n' program pair paint_ms cpu_ms VmHWM_MiB VmRSS_MiB close_ms exit
run_one game "$BENCH_BUILD/trimbola" 0
run_one bare "$BENCH_BUILD/bench/bare_window" 0
for ((pair = 1; pair <= pairs; pair++)); do
    if ((pair % 2)); then
        run_one game "$BENCH_BUILD/trimbola" "$pair"
        run_one bare "$BENCH_BUILD/bench/bare_window" "$pair"
    else
        run_one bare "$BENCH_BUILD/bench/bare_window" "$pair"
        run_one game "$BENCH_BUILD/trimbola" "$pair"
    fi
done

column_stats() { # PROGRAM COLUMN SCALE
    awk -F'\t' -v p="$1" -v c="$2" -v s="$3" '$1 == p { print $c / s }' "$results" | bench_stats
}
ratio_stats() { # COLUMN
    awk -F'\t' -v c="$1" '
        { v[$1, $2] = $c; pairs[$2] = 1 }
        END { for (p in pairs) if (v["bare", p] > 0) print v["game", p] / v["bare", p] }' "$results" \
        | bench_stats
}
show() { # LABEL "median min max n" UNIT
    local median min max n
    read -r median min max n <<<"$2"
    printf '%-34s %9s %s (min %s, max %s; %s runs)\n' "$1" "$median" "$3" "$min" "$max" "$n"
}

echo
echo "== start-up summary ($pairs pairs)"
show "game: exec to first paint" "$(column_stats game 3 1e6)" ms
show "bare: exec to first paint" "$(column_stats bare 3 1e6)" ms
show "game: its CPU time until first paint" "$(column_stats game 7 1)" ms
show "bare: its CPU time until first paint" "$(column_stats bare 7 1)" ms
show "game: VmHWM after first paint" "$(column_stats game 4 1024)" MiB
show "bare: VmHWM after first paint" "$(column_stats bare 4 1024)" MiB
show "game: VmRSS after first paint" "$(column_stats game 5 1024)" MiB
show "bare: VmRSS after first paint" "$(column_stats bare 5 1024)" MiB
show "game: close to exit" "$(column_stats game 6 1e6)" ms
show "bare: close to exit" "$(column_stats bare 6 1e6)" ms
time_ratio=$(ratio_stats 3)
rss_ratio=$(ratio_stats 4)
show "ratio game/bare, time" "$time_ratio" "(median of pairwise ratios)"
show "ratio game/bare, VmHWM" "$rss_ratio" "(median of pairwise ratios)"

verdict() { awk -v r="$1" 'BEGIN { print (r <= 1.10 ? "met" : "NOT met") }'; }
read -r t_median _ <<<"$time_ratio"
read -r m_median _ <<<"$rss_ratio"
echo "goal start-up to first paint <= 1.10 x bare: $(verdict "$t_median") (ratio $t_median)"
echo "goal peak RSS (VmHWM) <= 1.10 x bare: $(verdict "$m_median") (ratio $m_median)"
echo "RESULT startup time_ratio=$t_median rss_ratio=$m_median" \
    "game_ms=$(column_stats game 3 1e6 | cut -d' ' -f1) bare_ms=$(column_stats bare 3 1e6 | cut -d' ' -f1)" \
    "game_hwm_mib=$(column_stats game 4 1024 | cut -d' ' -f1) bare_hwm_mib=$(column_stats bare 4 1024 | cut -d' ' -f1)"
