#!/usr/bin/env bash
# Builds what the benchmarks need (-DTRIMBOLA_BENCH=ON) and runs all of them:
#
#   bench/run-all.sh [--pairs N] [--update] [BUILD_DIR]     (defaults: 11, build)
#
#   startup.sh    start-up time and peak memory, game against the floor
#                 (the game's first frame in plain Qt) and the bare window
#   longplay.sh   resident memory over 200 deals, muted and with sound
#   callgrind.sh  instruction counts of every operation, repaint regions
#   idle.sh       the untouched game: CPU time, wake-ups, timers
#   bench_ops --wall   wall time of the same operations, for the record
#   record.sh     the record of how the child did: a verdict's write, and
#                 the page «Успехи» over 100,000 rows (time, memory)
#
# Every output goes to BUILD_DIR/bench-results/, with a summary of the goals
# in BUILD_DIR/bench-results/latest.md. With --update the "Latest figures"
# section of BENCHMARKS.md is replaced by that summary.
set -euo pipefail

pairs=11
update=0
build=build
while (($#)); do
    case $1 in
        --pairs) pairs=$2; shift 2 ;;
        --update) update=1; shift ;;
        -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
        *) build=$1; shift ;;
    esac
done

bench=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(cd "$bench/.." && pwd)
cd "$source_dir"

cmake -S . -B "$build" -DTRIMBOLA_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target trimbola trimbola_sound bare_window floor_window bench_ops \
    bench_longplay waitpaint bench_xclose bench_record >/dev/null
build=$(cd "$build" && pwd)
results=$build/bench-results
mkdir -p "$results"

run() { # NAME COMMAND...: runs one benchmark, its output to the screen and to NAME.txt
    local name=$1
    shift
    echo ">>> $*"
    "$@" 2>&1 | tee "$results/$name.txt"
    local status=${PIPESTATUS[0]}
    ((status == 0)) || { echo "run-all.sh: $name failed with status $status" >&2; exit 1; }
    echo
}

run startup bash "$bench/startup.sh" "$build" "$pairs"
run longplay bash "$bench/longplay.sh" "$build" 200
run callgrind bash "$bench/callgrind.sh" "$build"
run idle bash "$bench/idle.sh" "$build" 10
run record bash "$bench/record.sh" "$build" 200

wall_dir=$(mktemp -d "${TMPDIR:-/tmp}/trimbola-wall.XXXXXX")
trap 'rm -rf "$wall_dir"' EXIT
cp -R "$source_dir/images" "$wall_dir/images"
mkdir -m 700 "$wall_dir/runtime"
echo ">>> bench_ops --wall (offscreen platform)"
(cd "$wall_dir" && QT_QPA_PLATFORM=offscreen:configfile=$source_dir/tests/offscreen-1920x1080.json \
    QT_QPA_PLATFORMTHEME='' LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=$wall_dir/runtime \
    XDG_CONFIG_HOME=$wall_dir/config "$build/bench/bench_ops" --wall 31) 2>&1 \
    | tee "$results/wall.txt"
echo

# --- Summary -------------------------------------------------------------------
goal() { grep -h "^goal $1" "$results"/*.txt | head -n 1 | sed 's/.*: //'; }
section() { # FILE FIRST-LINE-PATTERN: the lines of a report from the pattern on
    sed -n "/$2/,\$p" "$results/$1.txt" | grep -v '^RESULT'
}
{
    echo "Figures of $(date) ($(git -C "$source_dir" rev-parse --short HEAD 2>/dev/null || echo 'no commit')" \
        "$(git -C "$source_dir" diff --quiet HEAD -- . 2>/dev/null || echo 'with uncommitted changes')), written by"
    echo "\`bench/run-all.sh --pairs $pairs\`."
    echo
    echo '```'
    sed -n '/^date:/,/^pinned:/p' "$results/startup.txt"
    echo '```'
    echo
    echo "| goal | result |"
    echo "|---|---|"
    echo "| start-up to first paint <= 1.05 x floor | $(goal 'start-up') |"
    echo "| peak RSS (VmHWM) <= 1.05 x floor | $(goal 'peak RSS') |"
    echo "| (reference) start-up to first paint <= 1.10 x bare | $(grep -h '^reference start-up' "$results/startup.txt" | sed 's/.*: //') |"
    echo "| (reference) peak RSS (VmHWM) <= 1.10 x bare | $(grep -h '^reference peak RSS' "$results/startup.txt" | sed 's/.*: //') |"
    echo "| a drag move repaints only what the picture uncovered and covers | $(goal 'drag move') |"
    echo "| idle: no CPU time, no wake-up, no timer | $(goal 'idle') |"
    echo
    echo "Start-up (bench/startup.sh, Xvfb):"
    echo
    echo '```'
    section startup '^== start-up summary'
    echo '```'
    echo
    echo "Memory over a long play (bench/longplay.sh, offscreen platform):"
    echo
    echo '```'
    sed -n '/^== muted/,$p' "$results/longplay.txt" | grep -v '^RESULT'
    echo '```'
    echo
    echo "Instruction counts (bench/callgrind.sh, offscreen platform):"
    echo
    echo '```'
    sed -n '/^valgrind:/,/^RESULT callgrind/p' "$results/callgrind.txt" | grep -v '^RESULT'
    echo '```'
    echo
    echo "Repaint regions (bench_ops --regions):"
    echo
    echo '```'
    sed -n '/^areas in pixels/,/^drag moves painting/p' "$results/callgrind.txt"
    echo '```'
    echo
    echo "Idle (bench/idle.sh, Xvfb):"
    echo
    echo '```'
    section idle '^idle '
    echo '```'
    echo
    echo "Wall time of the operations (bench_ops --wall, offscreen platform):"
    echo
    echo '```'
    cat "$results/wall.txt"
    echo '```'
    echo
    echo "The record of how the child did (bench/record.sh, offscreen platform):"
    echo
    echo '```'
    grep -v 'propagateSizeHints' "$results/record.txt"
    echo '```'
} >"$results/latest.md"

echo "== goals"
grep -h '^goal ' "$results"/startup.txt "$results"/callgrind.txt "$results"/idle.txt
echo "summary: $results/latest.md"

if ((update)); then
    doc=$source_dir/BENCHMARKS.md
    begin='<!-- latest figures: begin (bench/run-all.sh --update writes this part) -->'
    end='<!-- latest figures: end -->'
    if ! grep -qF "$begin" "$doc" || ! grep -qF "$end" "$doc"; then
        echo "run-all.sh: $doc has no latest-figures markers" >&2
        exit 1
    fi
    awk -v begin="$begin" -v end="$end" -v file="$results/latest.md" '
        $0 == begin { print; while ((getline line < file) > 0) print line; skip = 1; next }
        $0 == end { skip = 0 }
        !skip { print }' "$doc" >"$doc.new"
    mv "$doc.new" "$doc"
    echo "updated: $doc"
fi
