#!/usr/bin/env bash
# Start-up time and memory of the game against the floor (floor_window: a
# plain Qt program showing the game's first frame) and against the bare
# reference window, on a private Xvfb:
#
#   bench/startup.sh [BUILD_DIR [ROUNDS]]     (defaults: build, 11)
#
# Every run starts the program in a fresh working directory holding images/.
# bench/tools/waitpaint starts it itself and measures, with CLOCK_MONOTONIC,
# the time from exec until its window is mapped and painted (no longer one
# colour), reads VmHWM (peak resident set) and VmRSS from /proc/PID/status
# right after that first paint, then closes the window with WM_DELETE_WINDOW
# and checks that the program exits with status 0. The three programs run
# in turn, ROUNDS rounds after one warm-up run of each (not counted), the
# order within a round going through all six orders, so each program is as
# often first, second and last. The program's own CPU time until its first
# paint (utime + stime, 10 ms ticks) is shown beside. Prints every run,
# medians with min-max, and the medians of the per-round ratios game/floor
# (the goal) and game/bare (a second reference).
#
# With BENCH_CPUS set (a taskset list, for example BENCH_CPUS=2,3), the whole
# script, Xvfb and the programs included, runs pinned to those CPUs.
set -euo pipefail

if [[ -n ${BENCH_CPUS:-} && -z ${BENCH_PINNED:-} ]]; then
    export BENCH_PINNED=$BENCH_CPUS
    exec taskset -c "$BENCH_CPUS" bash "$0" "$@"
fi

build=${1:-build}
pairs=${2:-11}
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
bench_find_build "$build"
((pairs >= 1)) || { echo "startup.sh: ROUNDS must be at least 1" >&2; exit 2; }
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
printf 'load: %s\n' "$(uptime)"
printf 'pinned: %s\n' "${BENCH_PINNED:-no} (taskset: $(taskset -pc $$ | sed 's/.*: //'))"
printf '%-5s %5s %10s %8s %10s %10s %10s %6s\n' program round paint_ms cpu_ms VmHWM_MiB VmRSS_MiB close_ms exit
declare -A programs=([game]=$BENCH_BUILD/trimbola [floor]=$BENCH_BUILD/bench/floor_window
    [bare]=$BENCH_BUILD/bench/bare_window)
orders=("game floor bare" "floor bare game" "bare game floor" "game bare floor" "bare floor game"
    "floor game bare")
for name in game floor bare; do
    run_one "$name" "${programs[$name]}" 0
done
for ((pair = 1; pair <= pairs; pair++)); do
    for name in ${orders[(pair - 1) % 6]}; do
        run_one "$name" "${programs[$name]}" "$pair"
    done
done

column_stats() { # PROGRAM COLUMN SCALE
    awk -F'\t' -v p="$1" -v c="$2" -v s="$3" '$1 == p { print $c / s }' "$results" | bench_stats
}
ratio_stats() { # COLUMN REFERENCE
    awk -F'\t' -v c="$1" -v r="$2" '
        { v[$1, $2] = $c; pairs[$2] = 1 }
        END { for (p in pairs) if (v[r, p] > 0) print v["game", p] / v[r, p] }' "$results" \
        | bench_stats
}
show() { # LABEL "median min max n" UNIT
    local median min max n
    read -r median min max n <<<"$2"
    printf '%-36s %9s %s (min %s, max %s; %s runs)\n' "$1" "$median" "$3" "$min" "$max" "$n"
}

echo
echo "== start-up summary ($pairs rounds)"
for name in game floor bare; do
    show "$name: exec to first paint" "$(column_stats "$name" 3 1e6)" ms
done
for name in game floor bare; do
    show "$name: its CPU time until first paint" "$(column_stats "$name" 7 1)" ms
done
for name in game floor bare; do
    show "$name: VmHWM after first paint" "$(column_stats "$name" 4 1024)" MiB
done
for name in game floor bare; do
    show "$name: VmRSS after first paint" "$(column_stats "$name" 5 1024)" MiB
done
for name in game floor bare; do
    show "$name: close to exit" "$(column_stats "$name" 6 1e6)" ms
done
floor_time=$(ratio_stats 3 floor)
floor_rss=$(ratio_stats 4 floor)
bare_time=$(ratio_stats 3 bare)
bare_rss=$(ratio_stats 4 bare)
show "ratio game/floor, time" "$floor_time" "(median of per-round ratios)"
show "ratio game/floor, VmHWM" "$floor_rss" "(median of per-round ratios)"
show "ratio game/bare, time" "$bare_time" "(median of per-round ratios)"
show "ratio game/bare, VmHWM" "$bare_rss" "(median of per-round ratios)"

verdict() { awk -v r="$1" -v g="$2" 'BEGIN { print (r <= g ? "met" : "NOT met") }'; }
read -r ft_median _ <<<"$floor_time"
read -r fm_median _ <<<"$floor_rss"
read -r t_median _ <<<"$bare_time"
read -r m_median _ <<<"$bare_rss"
echo "goal start-up to first paint <= 1.05 x floor: $(verdict "$ft_median" 1.05) (ratio $ft_median)"
echo "goal peak RSS (VmHWM) <= 1.05 x floor: $(verdict "$fm_median" 1.05) (ratio $fm_median)"
echo "reference start-up to first paint <= 1.10 x bare: $(verdict "$t_median" 1.10) (ratio $t_median)"
echo "reference peak RSS (VmHWM) <= 1.10 x bare: $(verdict "$m_median" 1.10) (ratio $m_median)"
echo "RESULT startup floor_time_ratio=$ft_median floor_rss_ratio=$fm_median" \
    "time_ratio=$t_median rss_ratio=$m_median" \
    "game_ms=$(column_stats game 3 1e6 | cut -d' ' -f1) floor_ms=$(column_stats floor 3 1e6 | cut -d' ' -f1)" \
    "bare_ms=$(column_stats bare 3 1e6 | cut -d' ' -f1)" \
    "game_hwm_mib=$(column_stats game 4 1024 | cut -d' ' -f1) floor_hwm_mib=$(column_stats floor 4 1024 | cut -d' ' -f1)" \
    "bare_hwm_mib=$(column_stats bare 4 1024 | cut -d' ' -f1)"
