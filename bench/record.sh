#!/usr/bin/env bash
# The record of how the child did: loading its module, a verdict's write
# (median ms from Record to the row in the file) and the page «Успехи» over
# 100,000 rows (time to make and show it, memory), on the offscreen
# platform. The databases are kept in BUILD_DIR/bench-results/record/, on
# the disk the build is on (a tmpfs would leave out the disk's flushes).
#   bench/record.sh [BUILD_DIR [VERDICTS]]
set -euo pipefail
build=${1:-build}
verdicts=${2:-200}
folder=$build/bench-results/record
rm -rf "$folder"
mkdir -p "$folder"
echo "filesystem of $folder: $(stat -f -c %T "$folder")"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/trimbola-record.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/runtime"
QT_QPA_PLATFORM=offscreen QT_QPA_PLATFORMTHEME='' LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=$tmp/runtime \
    XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data "$build/bench/bench_record" "$folder" "$verdicts"
