#!/usr/bin/env bash
# No library is loaded from the folder the game is started in:
#   workfolder.sh BINARY XCLOSE SOURCE_DIR
# The game is started from the folder that holds images/, often one
# downloaded from anywhere, so nothing lying there may be loaded as code.
# Checks that the program and its sound module (trimbola-sound.so beside it)
# carry no library search path relative to the working folder, then starts
# the game in a working folder that holds images/ and broken libraries under
# the names of every library the two load directly, and of two they load
# through others (libz.so.1 and libQt6Core.so.6, text and an empty file);
# the game must deal level 1, load its sound module and the system's
# libraries, map no file of the working folder, and close with status 0.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
rw_take_args "$@"

rw_init

# --- The search paths ----------------------------------------------------------
module=$(dirname "$binary")/trimbola-sound.so
[[ -f $module ]] || rw_fail "no sound module beside the program: $module"
for file in "$binary" "$module"; do
    rw_expect_own_search_path "$file"
    rw_pass "$(basename "$file"): library search path: $RW_SEARCH_PATH"
done

# --- Broken libraries in the working folder ---------------------------------
rw_make_workdir "$source_dir"
mapfile -t names < <(readelf -d "$binary" "$module" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' | sort -u)
grep -qxF libQt6Multimedia.so.6 < <(printf '%s\n' "${names[@]}") \
    || rw_fail "the sound module does not load libQt6Multimedia.so.6; the two load: ${names[*]}"
for name in "${names[@]}" libQt6Core.so.6; do
    printf 'not a library\n' >"$RW_WORKDIR/$name"
done
# An empty one is what a failed download leaves.
: >"$RW_WORKDIR/libz.so.1"
rw_pass "working folder with images/ and broken $(find "$RW_WORKDIR" -maxdepth 1 -name 'lib*' -type f | wc -l) libraries"

# --- The game starts there ---------------------------------------------------
rw_start_xvfb
rw_start_game "$binary"
rw_wait_window "$RW_MAIN_TITLE"
main=$RW_WINDOW
rw_wait_log_lines 7
rw_wait_log_settled
rw_expect_dealt_only 1
rw_pass "the main window $main is shown and level 1 is dealt: $RW_SHAPE"

# The module is loaded a moment after the first frame, for the task's phrase.
deadline=$(rw_deadline "$RW_TIMEOUT")
until grep -q '/trimbola-sound\.so$' "/proc/$RW_GAME_PID/maps" 2>/dev/null; do
    rw_process_running "$RW_GAME_PID" || rw_fail "the game ended before it loaded its sound module"
    rw_expired "$deadline" && rw_fail "the game did not load its sound module $module in ${RW_TIMEOUT}s"
    sleep "$RW_POLL"
done
mapped=$(awk '$6 ~ /^\// { print $6 }' "/proc/$RW_GAME_PID/maps" | sort -u)
workdir_real=$(cd "$RW_WORKDIR" && pwd -P)
from_workdir=$(awk -v a="$RW_WORKDIR/" -v b="$workdir_real/" 'index($0, a) == 1 || index($0, b) == 1' <<<"$mapped")
[[ -z $from_workdir ]] || rw_fail "the game mapped files of its working folder:"$'\n'"$from_workdir"
# The files are mapped by their real names: libz.so.1 as libz.so.1.2.13.
for name in "${names[@]}" libQt6Core.so.6 libz.so.1; do
    awk -v name="$name" '{ sub(/.*\//, "") } $0 == name || index($0, name ".") == 1 { found = 1 }
        END { exit !found }' <<<"$mapped" \
        || rw_fail "the game has not loaded $name:"$'\n'"$mapped"
done
rw_pass "the program and its sound module run with the system's libraries; nothing of the working folder is mapped"

rw_close_expect_success "$main" "with WM_DELETE_WINDOW"
rw_pass "WM_DELETE_WINDOW ends the game with status 0"

rw_show_game_stderr
echo "realwindow workfolder test passed"
