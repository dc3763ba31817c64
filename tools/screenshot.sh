#!/usr/bin/env bash
# Takes the README picture: starts the game on a private X server, waits for
# the first level to be dealt and painted, saves the main window's client
# area to docs/screenshot.png, then closes the game politely.
#
#   tools/screenshot.sh [BINARY]
#
# BINARY defaults to build/trimbola. The xclose helper is taken from the
# same build (BUILD/tests/xclose), or from $RW_XCLOSE, or is compiled on the
# fly from tests/tools/xclose.c. Needs the packages listed in ./bootstrap.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
binary=${1:-$root/build/trimbola}
output=$root/docs/screenshot.png

# shellcheck source-path=SCRIPTDIR/.. source=tests/realwindow/lib.sh
source "$root/tests/realwindow/lib.sh"

[[ -x $binary ]] || { echo "no game binary at $binary; build first (cmake --build build)" >&2; exit 1; }
binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")

rw_init
rw_find_xclose "$(dirname "$binary")"
rw_start_xvfb
rw_make_workdir "$root"
rw_start_game "$binary"

rw_wait_window "Тримбола"
main=$RW_WINDOW
rw_wait_log_lines 7
rw_wait_log_settled
rw_screenshot "$main" "$RW_TMP/main.png"

mkdir -p "$(dirname "$output")"
# No time stamps or other metadata: the file changes only when the picture does.
convert "$RW_TMP/main.png" -strip "$output"
echo "saved $(identify -format '%wx%h' "$output") picture of the main window to $output"

rw_close "$main"
rw_wait_exit
if ((RW_GAME_STATUS != 0)); then
    echo "warning: the game exited with status $RW_GAME_STATUS" >&2
fi
