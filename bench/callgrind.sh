#!/usr/bin/env bash
# Instruction counts of the game's operations, each in isolation:
#
#   bench/callgrind.sh [BUILD_DIR]          (default: build)
#
# Runs bench_ops once per operation under
#   valgrind --tool=callgrind --instr-atstart=no
# on Qt's offscreen platform with a 1920x1080 screen (where the window fits,
# as on the Xvfb of startup.sh and idle.sh) and a settings folder of its own, in a
# fresh working directory holding images/.
# bench_ops switches instrumentation on (CALLGRIND_START_INSTRUMENTATION)
# just before the operation and off just after it, so only the operation's
# own instructions are counted. Start-up is also counted from exec
# (--instr-atstart=yes: the dynamic loader and static initialisers included).
# Then prints the table, the repaint regions of drag moves and drops
# (bench_ops --regions), and keeps the callgrind files for
# callgrind_annotate in BUILD_DIR/bench-results/callgrind/.
set -euo pipefail

build=${1:-build}
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
bench_find_build "$build"
command -v valgrind >/dev/null || { echo "callgrind.sh: valgrind not found (run ./bootstrap)" >&2; exit 1; }

out=$BENCH_BUILD/bench-results/callgrind
rm -rf "$out"
mkdir -p "$out"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/trimbola-callgrind.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/runtime"

export QT_QPA_PLATFORM=offscreen:configfile=$BENCH_SOURCE_DIR/tests/offscreen-1920x1080.json
export QT_QPA_PLATFORMTHEME='' LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=$tmp/runtime XDG_CONFIG_HOME=$tmp/config
ops=$BENCH_BUILD/bench/bench_ops

# count OP NAME [VALGRIND OPTIONS...]: prints the instructions counted.
count() {
    local op=$1 name=$2 dir
    shift 2
    dir=$(mktemp -d "$tmp/run.XXXXXX")
    cp -R "$BENCH_SOURCE_DIR/images" "$dir/images"
    if ! (cd "$dir" && valgrind --tool=callgrind --callgrind-out-file="$out/$name.out" "$@" \
        "$ops" "$op" >"$out/$name.log" 2>&1); then
        echo "callgrind.sh: $op failed under callgrind:" >&2
        tail -n 20 "$out/$name.log" >&2
        exit 1
    fi
    awk '/^totals:/ { print $2 }' "$out/$name.out"
}

declare -A ir
echo "== instruction counts (callgrind, offscreen platform)"
bench_machine
printf 'valgrind: %s\n' "$(valgrind --version)"
printf '%-22s %14s  %s\n' operation instructions what
while read -r op what; do
    ir[$op]=$(count "$op" "$op" --instr-atstart=no)
    printf '%-22s %14s  %s\n' "$op" "${ir[$op]}" "$what"
done < <("$ops" --list)
for op in startup startup-bare; do
    ir[$op-exec]=$(count "$op" "$op-exec" --instr-atstart=yes)
    printf '%-22s %14s  %s\n' "$op-exec" "${ir[$op-exec]}" "the same from exec (loader and static initialisers too)"
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
echo
echo "drag move, instructions per move: $(awk -v n="${ir[drag-move-x10]}" 'BEGIN { printf "%.0f", n / 10 }')" \
    "(ten moves), ${ir[drag-move]} (one move)"
echo "start-up instructions game/bare: main to frame $(ratio "${ir[startup]}" "${ir[startup-bare]}")," \
    "exec to frame $(ratio "${ir[startup-exec]}" "${ir[startup-bare-exec]}")"
echo "RESULT callgrind startup=${ir[startup]} startup_bare=${ir[startup-bare]}" \
    "startup_exec=${ir[startup-exec]} startup_bare_exec=${ir[startup-bare-exec]}" \
    "drag_move=${ir[drag-move]} drag_move_x10=${ir[drag-move-x10]}"

echo
echo "== what a drag move and a drop repaint (bench_ops --regions, offscreen platform)"
echo "areas in pixels; 'old+new' is what the picture uncovered and covers, and the fill of the cell that would take it where that changed"
dir=$(mktemp -d "$tmp/run.XXXXXX")
cp -R "$BENCH_SOURCE_DIR/images" "$dir/images"
(cd "$dir" && "$ops" --regions 2>/dev/null) | tee "$out/regions.txt"
moves_over=$(sed -n 's/^drag moves painting outside old+new: \([0-9]*\) of.*/\1/p' "$out/regions.txt")
if [[ $moves_over == 0 ]]; then
    echo "goal drag move repaints only what the picture uncovered and covers, and a changed cell fill: met"
else
    echo "goal drag move repaints only what the picture uncovered and covers, and a changed cell fill: NOT met" \
        "($moves_over of the drag moves repaint more)"
fi
echo "RESULT regions moves_over=$moves_over"
