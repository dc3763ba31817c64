#!/usr/bin/env bash
# The Windows installer under Wine, as a user would use it:
#   installer.sh SETUP.EXE SOURCE_DIR
# The installer and the uninstaller it installs carry the game's icon. In a
# Wine prefix of its own: installs silently (/S), finds the program in
# %LOCALAPPDATA%\Programs\Trimbola and the Start menu entry «Тримбола»,
# starts the game from that entry, plays level 1 with the mouse, closes it
# politely, then uninstalls silently and expects the folder, the entry and
# the uninstall record gone.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../realwindow/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../realwindow/lib.sh"
(($# == 2)) || { echo "usage: $0 SETUP.EXE SOURCE_DIR" >&2; exit 2; }
setup=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source_dir=$2
RW_WINE=1

rw_init
rw_start_xvfb
rw_find_xclose "$source_dir/build"

wine_user=$(whoami)
users=$WINEPREFIX/drive_c/users/$wine_user
folder=$users/AppData/Local/Programs/Trimbola
entry=$users/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Тримбола.lnk
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Trimbola'

# carries_icon FILE: FILE holds every picture of the game's icon
# (shell/icons/trimbola.ico) byte for byte, as a program's icon resources
# do; compared as hexadecimal text, one line each.
hex_of() { od -An -v -tx1 "$@" | tr -d '\n'; }
carries_icon() {
    local file=$1 ico=$source_dir/shell/icons/trimbola.ico count i size offset
    count=$(od -An -tu2 -j4 -N2 "$ico" | tr -d ' ')
    ((count > 0)) || rw_fail "no pictures in $ico"
    hex_of "$file" >"$RW_TMP/binary.hex"
    for ((i = 0; i < count; i++)); do
        read -r size offset < <(od -An -tu4 -j$((6 + 16 * i + 8)) -N8 "$ico")
        hex_of -j"$offset" -N"$size" "$ico" >"$RW_TMP/picture.hex"
        grep -qF -f "$RW_TMP/picture.hex" "$RW_TMP/binary.hex" || return 1
    done
}

# --- Install -------------------------------------------------------------------
carries_icon "$setup" || rw_fail "the installer does not carry the game's icon (shell/icons/trimbola.ico)"
rw_pass "the installer carries the game's icon"
"$RW_WINE_RUN" "$setup" /S >"$RW_TMP/setup.log" 2>&1 || rw_fail "the installer ended with status $?"
[[ -f $folder/trimbola.exe && -f $folder/trimbola-sound.dll && -d $folder/images ]] \
    || rw_fail "no program in $folder: $(ls -A "$folder" 2>&1 | xargs)"
[[ -f $folder/uninstall.exe ]] || rw_fail "no uninstaller in $folder"
[[ -f $entry ]] || rw_fail "no Start menu entry $entry"
"$RW_WINE_RUN" reg query "$uninstall_key" 2>/dev/null | tr -d '\r' | grep -q 'DisplayName' \
    || rw_fail "no uninstall record $uninstall_key"
rw_pass "installed silently into $folder, with the Start menu entry and the uninstall record"
carries_icon "$folder/uninstall.exe" || rw_fail "the uninstaller does not carry the game's icon"
rw_pass "the uninstaller carries the game's icon"

# --- Started from its Start menu entry, one level played --------------------------
# start opens the shortcut as Explorer would; the shortcut starts the game
# in its folder, where it finds images\ and writes debug.txt. The game is
# not start's child (it returns at once): it is the process of this prefix
# that runs trimbola.exe.
RW_WORKDIR=$folder
"$RW_WINE_RUN" start 'C:\users\'"$wine_user"'\AppData\Roaming\Microsoft\Windows\Start Menu\Programs\Тримбола.lnk' \
    >"$RW_TMP/start.log" 2>&1 </dev/null || rw_fail "start could not open the Start menu entry"
game_process() {
    local proc
    for proc in /proc/[0-9]*; do
        { tr '\0' '\n' <"$proc/cmdline"; } 2>/dev/null | grep -q 'trimbola\.exe$' || continue
        { tr '\0' '\n' <"$proc/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
        echo "${proc#/proc/}"
        return 0
    done
    return 1
}
deadline=$(rw_deadline "$RW_TIMEOUT")
until RW_GAME_PID=$(game_process); do
    rw_expired "$deadline" && rw_fail "the Start menu entry started no trimbola.exe within ${RW_TIMEOUT}s"
    sleep "$RW_POLL"
done
echo "$RW_GAME_PID" >"$RW_TMP/game.pid"
rw_wait_window "$RW_MAIN_TITLE"
RW_MAIN=$RW_WINDOW
rw_window_origin "$RW_MAIN"
rw_wait_log_lines 7
rw_wait_log_settled
rw_pass "the Start menu entry starts the game in its folder (debug.txt there)"

rw_board_shown "$RW_MAIN"
timeout 5 xdotool windowactivate --sync "$RW_MAIN" >/dev/null 2>&1 \
    || timeout 5 xdotool windowfocus --sync "$RW_MAIN" || rw_fail "xdotool could not focus window $RW_MAIN"
rw_read_deal 1
rw_sorting_cells
rw_sort_by_mouse
rw_wait_starts 2 1
rw_pass "level 1 sorted with the mouse; level 2 dealt"

rw_close "$RW_MAIN"
deadline=$(rw_deadline "$RW_TIMEOUT")
while rw_process_running "$RW_GAME_PID"; do
    rw_expired "$deadline" && rw_fail "the game did not end within ${RW_TIMEOUT}s of the close request"
    sleep "$RW_POLL"
done
RW_GAME_PID=
rw_pass "closed politely: the game ended"

# --- Uninstall -------------------------------------------------------------------
"$RW_WINE_RUN" "$folder/uninstall.exe" /S >"$RW_TMP/uninstall.log" 2>&1 || rw_fail "the uninstaller ended with status $?"
# The uninstaller runs on from a copy of itself, which removes the folder.
deadline=$(rw_deadline "$RW_TIMEOUT")
while [[ -e $folder ]]; do
    rw_expired "$deadline" && rw_fail "$folder is still there after ${RW_TIMEOUT}s: $(ls -A "$folder" | xargs)"
    sleep "$RW_POLL"
done
[[ ! -e $entry ]] || rw_fail "the Start menu entry is still there"
! "$RW_WINE_RUN" reg query "$uninstall_key" >/dev/null 2>&1 || rw_fail "the uninstall record is still there"
rw_pass "uninstalled silently: the folder, the Start menu entry and the record are gone"
echo "windows installer test passed"
