#!/usr/bin/env bash
# The game left alone: CPU time, wake-ups and timers.
#
#   bench/idle.sh [BUILD_DIR [SECONDS [SETTLE]]]      (defaults: build, 10, 100)
#
# Starts the game on a private Xvfb in a fresh working directory, waits for
# its first paint (bench/tools/waitpaint), then runs bench/tools/idleprobe.sh:
# SETTLE seconds left alone first, in which the game says the first task, the
# help for a stuck child says it again at 15 s and shows its three glides at
# 30, 45 and 60 s (each 2 s), and the pooled threads that the phrases and
# the glides' painting started wait out their 30 s expiry; then
# SECONDS untouched with CPU time and context switches read from /proc, what
# every thread sleeps in, and SECONDS under strace. Then closes the window
# politely and checks that the game exits with status 0.
set -euo pipefail

build=${1:-build}
seconds=${2:-10}
settle=${3:-100}
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
bench_find_build "$build"
command -v strace >/dev/null || { echo "idle.sh: strace not found (run ./bootstrap)" >&2; exit 1; }
RW_TIMEOUT=$((settle + seconds * 2 + 60))
rw_init
bench_start_xvfb

echo "== idle: the game untouched after its first paint (Xvfb $DISPLAY)"
bench_machine
dir=$(bench_workdir)
status=0
line=$(cd "$dir" && "$BENCH_BUILD/bench/waitpaint" --timeout "$RW_TIMEOUT" \
    --xclose "$BENCH_BUILD/bench/bench_xclose" \
    --then "bash '$BENCH_DIR/tools/idleprobe.sh' $seconds $settle >&2" \
    -- "$BENCH_BUILD/trimbola" 2>&1 >"$dir/waitpaint.out") || status=$?
printf '%s\n' "$line"
cat "$dir/waitpaint.out"
((status == 0)) || rw_fail "waitpaint failed"
grep -q ' exit=0 ' "$dir/waitpaint.out" || rw_fail "the game did not exit with status 0"
echo "the game closed with WM_DELETE_WINDOW and exited with status 0"
