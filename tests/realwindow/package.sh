#!/usr/bin/env bash
# The Debian package, built, installed, played and removed:
#   package.sh CPACK BUILD_DIR XCLOSE SOURCE_DIR
#
# Builds the package with CPack from BUILD_DIR into a temporary folder,
# checks what it holds, its control fields and the library search paths of
# its program and module, has lintian check it (an error or a warning fails
# the test; the informational and pedantic tags that remain are printed),
# validates its desktop entry and AppStream data,
# installs it with apt-get, starts the installed /usr/games/trimbola on a
# private X server with HOME in a temporary folder,
# sees level 1 dealt in the log under the user's state folder, closes the
# window politely and expects status 0, then removes the package. The
# package is removed on every way out, failures included.
#
# Installing needs root or passwordless sudo; without them the test exits
# with status 77, which CTest reports as skipped. It also skips when
# trimbola is already installed on the machine by someone else, as the test
# would replace and remove that installation. Under CI (CI=true) the test
# must run: there a reason to skip is a failure.
#
# The package is built for the Debian release it is built on: its version
# carries the release (1.0.0~deb12, 1.0.0~deb13), and its Depends must name
# the packages that ship, on this system, the libraries the program needs.
set -euo pipefail

if (($# != 4)); then
    echo "usage: $0 CPACK BUILD_DIR XCLOSE SOURCE_DIR" >&2
    exit 2
fi
cpack=$1
build_dir=$2
# shellcheck disable=SC2034 # read by lib.sh
RW_XCLOSE=$3
source_dir=$4

# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

readonly skip_status=77
readonly package=trimbola
readonly launcher=/usr/games/trimbola
readonly program=/usr/libexec/trimbola/trimbola
readonly sound_module=/usr/libexec/trimbola/trimbola-sound.so
readonly record_module=/usr/libexec/trimbola/trimbola-record.so
readonly page_module=/usr/libexec/trimbola/trimbola-progresspage.so
readonly images_dir=/usr/share/trimbola/images
readonly desktop_file=/usr/share/applications/trimbola.desktop
readonly metainfo_file=/usr/share/metainfo/trimbola.metainfo.xml
readonly icon_sizes=(16 32 48 64 128 256)
readonly doc_dir=/usr/share/doc/trimbola
readonly manual_pages=(/usr/share/man/man6/trimbola.6.gz /usr/share/man/ru/man6/trimbola.6.gz)
readonly lintian_overrides=/usr/share/lintian/overrides/trimbola
# Left while the package installed by this test is on the machine; tells a
# later run that an installed trimbola is this test's own leftover (say,
# after the test was killed on a time-out) and may be removed.
readonly marker=/var/tmp/trimbola-package-test.installed
readonly lock=/var/tmp/trimbola-package-test.lock
# The component id is not a reverse domain name; the validator warns about
# that and nothing else is accepted (see dist/trimbola.metainfo.xml).
readonly appstream_override=cid-desktopapp-is-not-rdns=info
# The game has no home page yet. AppStream 1.0 (Debian 13) warns about the
# missing homepage URL; 0.16 (Debian 12) does not, and refuses this tag in
# --override, so this one finding is filtered from the validator's report.
readonly appstream_tolerated=url-homepage-missing
# Waits of apt-get for the dpkg lock held by another apt or dpkg.
readonly apt_options=(-y -q --no-install-recommends -o DPkg::Lock::Timeout=120)

started=$SECONDS
installed_by_me=0

skip() {
    if [[ ${CI:-} == true ]]; then
        printf 'FAIL: %s\n(under CI=true the package test must run; a skip is a failure)\n' "$*" >&2
        exit 1
    fi
    printf 'SKIP: %s\n' "$*"
    exit "$skip_status"
}

package_state() {
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true
}

is_present() {
    local state
    state=$(package_state)
    [[ -n $state && $state != *" not-installed" ]]
}

# --- May this run install and remove packages? ----------------------------
if ((EUID == 0)); then
    as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    as_root=(sudo -n)
else
    skip "installing a package needs root or passwordless sudo"
fi

for tool in dpkg-deb dpkg-query dpkg dpkg-architecture apt-get readelf desktop-file-validate appstreamcli \
        lintian flock; do
    command -v "$tool" >/dev/null 2>&1 \
        || { echo "FAIL: required tool not found: $tool (run ./bootstrap)" >&2; exit 1; }
done
[[ -x $cpack ]] || { echo "FAIL: cpack not found: $cpack" >&2; exit 1; }
[[ -f $build_dir/CPackConfig.cmake ]] \
    || { echo "FAIL: no CPackConfig.cmake in $build_dir" >&2; exit 1; }

# One package test at a time on this machine (two build trees, two users).
touch "$lock" 2>/dev/null || true
exec {lock_fd}<"$lock"
flock -w 240 "$lock_fd" \
    || { echo "FAIL: another package test has held $lock for 240s" >&2; exit 1; }

remove_package() {
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove "${apt_options[@]}" "$package"
}

if is_present; then
    if [[ -e $marker ]]; then
        echo "note: removing $package left installed by an earlier run of this test"
        remove_package >/dev/null || { echo "FAIL: could not remove the leftover $package" >&2; exit 1; }
        "${as_root[@]}" rm -f "$marker"
    else
        skip "$package is installed on this machine ($(package_state)); this test would replace and" \
            "remove it. Remove it first (apt remove $package) to run the test."
    fi
fi

# --- From here on: temporary folder, X server, and removal on every exit ---
rw_init

package_cleanup() {
    local status=$?
    trap - ERR
    set +e
    if rw_process_running "$RW_GAME_PID"; then
        kill "$RW_GAME_PID" 2>/dev/null
        wait "$RW_GAME_PID" 2>/dev/null
    fi
    if ((installed_by_me)); then
        echo "removing $package after a failure" >&2
        if remove_package >"$RW_TMP/apt-remove-on-exit.log" 2>&1 && ! is_present; then
            "${as_root[@]}" rm -f "$marker"
        else
            echo "could not remove $package; see $RW_TMP/apt-remove-on-exit.log" >&2
            ((status != 0)) || status=1
        fi
    fi
    (exit "$status")
    rw_cleanup
}
trap package_cleanup EXIT

# --- Build the package ------------------------------------------------------
out=$RW_TMP/cpack
mkdir -p "$out"
cpack_started=$SECONDS
if ! (cd "$RW_TMP" && "$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$out") \
        >"$RW_TMP/cpack.log" 2>&1; then
    cat "$RW_TMP/cpack.log" >&2
    rw_fail "cpack -G DEB failed"
fi
mapfile -t debs < <(find "$out" -maxdepth 1 -name '*.deb' -type f)
((${#debs[@]} == 1)) || rw_fail "cpack made ${#debs[@]} .deb files in $out, expected 1"
deb=${debs[0]}
# The release this system is, as the version's suffix: ~deb12 on Debian 12.
release_suffix=$(
    # shellcheck source=/dev/null
    . /etc/os-release
    if [[ ${ID:-} == debian && ${VERSION_ID:-} =~ ^[0-9]+$ ]]; then
        echo "~deb$VERSION_ID"
    fi
)
readonly version=1.0.0$release_suffix
# Packages for Debian 12 carry no lintian overrides: its lintian does not
# know the one tag overridden for later releases (see dist/lintian-overrides).
with_overrides=1
if [[ $release_suffix =~ ^~deb([0-9]+)$ ]] && ((BASH_REMATCH[1] <= 12)); then
    with_overrides=0
fi
[[ $(basename "$deb") == "${package}_${version}_$(dpkg --print-architecture).deb" ]] \
    || rw_fail "unexpected package file name: $(basename "$deb"), expected ${package}_${version}_$(dpkg --print-architecture).deb"
deb_size=$(stat -c %s "$deb")
echo "package: $(basename "$deb"), $deb_size bytes ($(numfmt --to=iec --suffix=B "$deb_size"))"
rw_pass "cpack -G DEB made $(basename "$deb") in $((SECONDS - cpack_started))s"

# --- Control fields -----------------------------------------------------------
field() {
    dpkg-deb -f "$deb" "$1"
}
[[ $(field Package) == "$package" ]] || rw_fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || rw_fail "Version: $(field Version), expected $version"
# Section games: the command is in /usr/games, its manual page in man6.
[[ $(field Section) == games ]] || rw_fail "Section: $(field Section)"
[[ -n $(field Maintainer) ]] || rw_fail "no Maintainer field"
depends=$(field Depends)
# The package names alone, one a line.
depends_names=$(sed 's/ *([^)]*)//g; s/ *[,|] */\n/g' <<<"$depends")

# Every library the packaged program loads must come from a package named in
# Depends, under the name that package has on this system (Qt Core's is
# libqt6core6 on Debian 12 and libqt6core6t64 on Debian 13).
tree=$RW_TMP/tree
dpkg-deb -x "$deb" "$tree"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
mapfile -t needed < <(readelf -d "$tree$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
mapfile -t module_needed < <(readelf -d "$tree$sound_module" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
printf '%s\n' "${module_needed[@]}" | grep -qxF libQt6Multimedia.so.6 \
    || rw_fail "the packaged sound module does not load libQt6Multimedia.so.6; it loads: ${module_needed[*]}"
# The record and its page bring Qt SQL and Qt Charts, which the program
# itself does not load.
mapfile -t record_needed < <(readelf -d "$tree$record_module" "$tree$page_module" \
    | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' | sort -u)
for library in libQt6Sql.so.6 libQt6Charts.so.6; do
    printf '%s\n' "${record_needed[@]}" | grep -qxF "$library" \
        || rw_fail "the packaged record modules do not load $library; they load: ${record_needed[*]}"
    ! printf '%s\n' "${needed[@]}" | grep -qxF "$library" \
        || rw_fail "the packaged program loads $library itself"
done
# Qt's SQLite driver is a plugin, which no NEEDED entry names.
grep -qxF libqt6sql6-sqlite <<<"$depends_names" || rw_fail "Depends does not name libqt6sql6-sqlite: $depends"
module_needed+=("${record_needed[@]}")
for library in libQt6Widgets.so.6 libQt6Gui.so.6 libQt6Core.so.6 libstdc++.so.6 libc.so.6; do
    printf '%s\n' "${needed[@]}" | grep -qxF "$library" \
        || rw_fail "the packaged program does not load $library; it loads: ${needed[*]}"
done
for library in "${needed[@]}" "${module_needed[@]}"; do
    # "libqt6core6t64:amd64: /usr/lib/x86_64-linux-gnu/libQt6Core.so.6" -> libqt6core6t64
    owners=$(dpkg-query -S "*/$multiarch/$library" 2>/dev/null | grep -v '^diversion' \
        | sed 's/: \/.*//' | tr ',' '\n' | sed 's/^ *//; s/:.*//' | sort -u)
    [[ -n $owners ]] || rw_fail "no package on this system ships $library ($multiarch)"
    grep -qxF -f <(printf '%s\n' "$owners") <<<"$depends_names" \
        || rw_fail "Depends names none of the packages that ship $library here (${owners//$'\n'/ }): $depends"
done
# ... and every package it names exists here: one of each group's
# alternatives is installed on the system the package was built on.
while IFS= read -r group; do
    installed=0
    while read -r alternative; do
        if [[ $(dpkg-query -W -f='${Status}' "$alternative" 2>/dev/null) == "install ok installed" ]]; then
            installed=1
        fi
    done < <(sed 's/ *([^)]*)//g; s/ *| */\n/g' <<<"$group")
    ((installed)) || rw_fail "Depends names \"$group\", which is not installed on this system"
done < <(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ *$//')
rw_pass "control: $package $(field Version), section games, Depends: $depends"

# Neither the program nor its module looks for libraries in the working
# folder, the state folder the launcher starts the game in (readelf -d).
for file in "$program" "$sound_module" "$record_module" "$page_module"; do
    rw_expect_own_search_path "$tree$file"
    rw_pass "$file: library search path: $RW_SEARCH_PATH"
done

# --- Contents -----------------------------------------------------------------
# Every regular file and link in the package, as "MODE OWNER PATH".
dpkg-deb -c "$deb" >"$RW_TMP/contents.txt"
awk '$1 !~ /^d/ { path = $6; sub(/^\.\//, "/", path); print substr($1, 1, 10), $2, path }' \
    "$RW_TMP/contents.txt" | sort -k3 >"$RW_TMP/files.txt"
if awk '$2 != "root/root"' "$RW_TMP/files.txt" | grep -q .; then
    rw_fail "files not owned by root/root:"$'\n'"$(awk '$2 != "root/root"' "$RW_TMP/files.txt")"
fi

{
    echo "-rwxr-xr-x $launcher"
    echo "-rwxr-xr-x $program"
    echo "-rw-r--r-- $sound_module"
    echo "-rw-r--r-- $record_module"
    echo "-rw-r--r-- $page_module"
    echo "-rw-r--r-- $desktop_file"
    echo "-rw-r--r-- $metainfo_file"
    echo "-rw-r--r-- $doc_dir/copyright"
    echo "-rw-r--r-- $doc_dir/changelog.gz"
    for page in "${manual_pages[@]}"; do
        echo "-rw-r--r-- $page"
    done
    if ((with_overrides)); then
        echo "-rw-r--r-- $lintian_overrides"
    fi
    for size in "${icon_sizes[@]}"; do
        echo "-rw-r--r-- /usr/share/icons/hicolor/${size}x${size}/apps/trimbola.png"
    done
    for picture in "$source_dir"/images/*.png; do
        echo "-rw-r--r-- $images_dir/$(basename "$picture")"
    done
} | sort -k2 >"$RW_TMP/expected.txt"
# Each of the 21 pictures comes with its copy at twice the size, <name>@2x.png.
picture_count=$(find "$source_dir/images" -maxdepth 1 -name '*.png' ! -name '*@2x.png' | wc -l)
((picture_count == 21)) || rw_fail "$source_dir/images holds $picture_count pictures, expected 21"
for picture in "$source_dir"/images/*.png; do
    [[ $picture == *@2x.png || -f ${picture%.png}@2x.png ]] \
        || rw_fail "$picture has no copy at twice the size beside it"
done
double_count=$(find "$source_dir/images" -maxdepth 1 -name '*@2x.png' | wc -l)
((double_count == 21)) || rw_fail "$source_dir/images holds $double_count pictures at twice the size, expected 21"

awk '{ print $1, $3 }' "$RW_TMP/files.txt" >"$RW_TMP/actual.txt"
if ! diff -u "$RW_TMP/expected.txt" "$RW_TMP/actual.txt" >"$RW_TMP/contents.diff"; then
    cat "$RW_TMP/contents.diff" >&2
    rw_fail "the package does not hold exactly the expected files (- expected, + in the package)"
fi
rw_pass "contents: launcher, program, sound module, desktop entry, metainfo, ${#icon_sizes[@]} icons," \
    "$picture_count pictures and $double_count at twice the size, copyright, changelog," \
    "${#manual_pages[@]} manual pages"

# The changelog's latest entry is this very version (lintian does not
# compare them in a binary package).
changelog_head=$(gzip -dc "$tree$doc_dir/changelog.gz" | sed -n 1p)
[[ $changelog_head == "$package ($version) "* ]] \
    || rw_fail "the changelog starts \"$changelog_head\", not with $package ($version)"
rw_pass "changelog: the latest entry is $version"

# --- lintian --------------------------------------------------------------------
# Errors and warnings fail the test. The informational (I:) and pedantic
# (P:) tags are printed, and the overridden (O:) ones; which ones come
# depends on lintian's version (2.116 on Debian 12, 2.12x on Debian 13).
lintian_version=$(lintian --version | awk '{ print $2 }')
lintian_status=0
lintian --display-info --pedantic --show-overrides --fail-on none "$deb" \
    >"$RW_TMP/lintian.txt" 2>"$RW_TMP/lintian.stderr" || lintian_status=$?
# As root, lintian notes on stderr that it is not recommended.
grep -v '^running with root privileges is not recommended!$' "$RW_TMP/lintian.stderr" >&2 || true
if ((lintian_status != 0)); then
    cat "$RW_TMP/lintian.txt" >&2
    rw_fail "lintian $lintian_version could not check the package (status $lintian_status)"
fi
if grep -Eq '^[EW]: ' "$RW_TMP/lintian.txt"; then
    cat "$RW_TMP/lintian.txt" >&2
    rw_fail "lintian $lintian_version reports errors or warnings (above)"
fi
echo "lintian $lintian_version, informational, pedantic and overridden tags:"
if grep -Eq '^[IPO]: ' "$RW_TMP/lintian.txt"; then
    grep -E '^[IPO]: ' "$RW_TMP/lintian.txt" | sed 's/^/  /'
else
    echo "  none"
fi
rw_pass "lintian $lintian_version: no errors, no warnings"

# --- Validators on the unpacked tree ----------------------------------------
# appstream_valid REPORT ARGUMENT...: runs appstreamcli with ARGUMENTs,
# its report to REPORT; true when it passes, or fails only for the finding
# tolerated above.
appstream_valid() {
    local report=$1 command=$2 status=0 findings
    shift
    appstreamcli "$@" >"$report" 2>&1 || status=$?
    ((status != 0)) || return 0
    # Warnings and errors are lines such as "W: trimbola:~: url-homepage-missing",
    # indented by validate-tree.
    findings=$(grep -E '^[[:space:]]*[EW]: ' "$report" || true)
    [[ -n $findings ]] || return 1
    if grep -Evq "^[[:space:]]*[EW]: [^ ]*: $appstream_tolerated( |\$)" <<<"$findings"; then
        return 1
    fi
    echo "note: appstreamcli $command reports $appstream_tolerated (the game has no home page); tolerated"
}

if ! appstream_valid "$RW_TMP/validate-tree.txt" validate-tree --no-net --override="$appstream_override" "$tree"; then
    cat "$RW_TMP/validate-tree.txt" >&2
    rw_fail "appstreamcli validate-tree rejects the package tree"
fi
rw_pass "appstreamcli validate-tree: the metainfo, desktop entry and icon belong together"

# --- Install ------------------------------------------------------------------
# apt-get reads the file as the _apt user when it can.
chmod a+x "$RW_TMP"
chmod a+rx "$out"
"${as_root[@]}" touch "$marker"
installed_by_me=1
if ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install "${apt_options[@]}" "$deb" \
        >"$RW_TMP/apt-install.log" 2>&1; then
    tail -n 40 "$RW_TMP/apt-install.log" >&2
    rw_fail "apt-get install $deb failed"
fi
[[ $(package_state) == "install ok installed" ]] \
    || rw_fail "after apt-get install the package state is \"$(package_state)\""
for file in "$launcher" "$program"; do
    [[ -f $file && -x $file ]] || rw_fail "$file is not an installed executable"
done
for file in "$desktop_file" "$metainfo_file" "$sound_module" "$record_module" "$page_module"; do
    [[ -f $file ]] || rw_fail "$file is not installed"
done
installed_pictures=$(find "$images_dir" -maxdepth 1 -name '*.png' -type f | wc -l)
((installed_pictures == 42)) \
    || rw_fail "$images_dir holds $installed_pictures pictures, expected 42 (21 and their copies at twice the size)"
rw_pass "apt-get install: $package is installed"

# --- Validators on the installed files --------------------------------------
if ! desktop-file-validate "$desktop_file" >"$RW_TMP/desktop-file-validate.txt" 2>&1; then
    cat "$RW_TMP/desktop-file-validate.txt" >&2
    rw_fail "desktop-file-validate rejects $desktop_file"
fi
echo "desktop-file-validate $desktop_file:"
sed 's/^/  /' "$RW_TMP/desktop-file-validate.txt"
if ! appstream_valid "$RW_TMP/appstream.txt" validate --no-net --override="$appstream_override" "$metainfo_file"; then
    cat "$RW_TMP/appstream.txt" >&2
    rw_fail "appstreamcli validate rejects $metainfo_file"
fi
echo "appstreamcli validate --no-net $metainfo_file:"
sed 's/^/  /' "$RW_TMP/appstream.txt"
rw_pass "the installed desktop entry and metainfo are valid"

# --- Play: the installed launcher, as a user would start it -----------------
# start_installed HOME [NAME=VALUE...]: runs /usr/games/trimbola with an
# argument it must not pass on, from a folder without pictures, with HOME
# and the XDG folders of its own.
start_installed() {
    local home=$1
    shift
    mkdir -p "$home" "$RW_TMP/runtime" "$RW_TMP/elsewhere"
    chmod 700 "$RW_TMP/runtime"
    (
        rw_close_fds
        cd "$RW_TMP/elsewhere" || exit 127
        unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
            XDG_STATE_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME
        export HOME=$home XDG_RUNTIME_DIR=$RW_TMP/runtime
        exec env "$@" "$launcher" --not-for-the-game
    ) >"$RW_TMP/game.stdout" 2>"$RW_TMP/game.stderr" </dev/null &
    RW_GAME_PID=$!
    echo "$RW_GAME_PID" >"$RW_TMP/game.pid"
    rw_log "launcher pid $RW_GAME_PID, HOME=$home $*"
}

# expect_dealt: the window is up, the process is the installed program in
# the working folder RW_WORKDIR with no arguments, and the log there starts
# with level 1 and its pictures.
expect_dealt() {
    local cmdline first
    rw_wait_window "$RW_MAIN_TITLE"
    rw_wait_log_lines 7
    rw_wait_log_settled

    [[ $(readlink "/proc/$RW_GAME_PID/exe") == "$program" ]] \
        || rw_fail "the launcher's process runs $(readlink "/proc/$RW_GAME_PID/exe"), not $program"
    [[ $(readlink "/proc/$RW_GAME_PID/cwd") == "$(cd "$RW_WORKDIR" && pwd -P)" ]] \
        || rw_fail "the game runs in $(readlink "/proc/$RW_GAME_PID/cwd"), not $RW_WORKDIR"
    cmdline=$(tr '\0' ' ' <"/proc/$RW_GAME_PID/cmdline")
    [[ $cmdline == "$program " ]] || rw_fail "the game was started as \"$cmdline\", expected \"$program\""

    [[ -L $RW_WORKDIR/images && $(readlink "$RW_WORKDIR/images") == "$images_dir" ]] \
        || rw_fail "$RW_WORKDIR/images is not a link to $images_dir: $(ls -ld "$RW_WORKDIR/images" 2>&1)"

    first=$(rw_log_messages | head -n 1)
    [[ $first == "StartLevel 1" ]] \
        || rw_fail "the first message of debug.txt is \"$first\", expected \"StartLevel 1\""
    rw_read_deal 1
    rw_pass "level 1 dealt as $RW_WORKDIR/debug.txt says: $(rw_deal_text)"
}

close_politely() {
    rw_close "$RW_WINDOW"
    rw_wait_exit
    ((RW_GAME_STATUS == 0)) || rw_fail "the game exited with status $RW_GAME_STATUS after WM_DELETE_WINDOW"
    rw_pass "WM_DELETE_WINDOW ends the game with status 0"
}

rw_start_xvfb

# First start: the default state folder, where an earlier installation left
# a link that leads nowhere.
home=$RW_TMP/home
RW_WORKDIR=$home/.local/state/trimbola
mkdir -p "$RW_WORKDIR"
ln -s "$RW_TMP/gone/images" "$RW_WORKDIR/images"
start_installed "$home"
expect_dealt
rw_pass "the launcher replaced a stale images link"
close_politely

# Second start: XDG_STATE_HOME names the state folder, where a real folder
# named images stands in the way; it is moved aside, not deleted.
home2=$RW_TMP/home2
RW_WORKDIR=$RW_TMP/xdg-state/trimbola
mkdir -p "$RW_WORKDIR/images"
echo "keep me" >"$RW_WORKDIR/images/note.txt"
start_installed "$home2" XDG_STATE_HOME="$RW_TMP/xdg-state"
expect_dealt
mapfile -t aside < <(find "$RW_WORKDIR" -maxdepth 1 -name 'images.moved-*')
if ((${#aside[@]} != 1)) || [[ $(cat "${aside[0]}/note.txt" 2>/dev/null) != "keep me" ]]; then
    rw_fail "the images folder in the way was not moved aside intact: ${aside[*]:-none}"
fi
[[ ! -e $home2/.local/state ]] || rw_fail "the launcher made $home2/.local/state although XDG_STATE_HOME is set"
rw_pass "XDG_STATE_HOME is honoured; a folder in the way was moved aside to $(basename "${aside[0]}")"
close_politely

# Nothing was written beside the installed files or into the start folder.
[[ -z $(ls -A "$RW_TMP/elsewhere") ]] \
    || rw_fail "the game wrote into the folder it was started from: $(ls -A "$RW_TMP/elsewhere")"
if ! dpkg --verify "$package" >"$RW_TMP/verify.txt" 2>&1 || [[ -s $RW_TMP/verify.txt ]]; then
    cat "$RW_TMP/verify.txt" >&2
    rw_fail "installed files changed (dpkg --verify)"
fi
find /usr/share/trimbola /usr/libexec/trimbola ! -type d | sort >"$RW_TMP/installed-now.txt"
awk '$3 ~ "^/usr/(share|libexec)/trimbola/" { print $3 }' "$RW_TMP/files.txt" | sort >"$RW_TMP/installed-expected.txt"
if ! diff -u "$RW_TMP/installed-expected.txt" "$RW_TMP/installed-now.txt" >&2; then
    rw_fail "files were added to or removed from the installed folders"
fi
rw_pass "the installed files are unchanged and nothing was added beside them"

# --- Remove -------------------------------------------------------------------
if ! remove_package >"$RW_TMP/apt-remove.log" 2>&1; then
    tail -n 40 "$RW_TMP/apt-remove.log" >&2
    rw_fail "apt-get remove $package failed"
fi
if is_present; then
    rw_fail "after apt-get remove the package state is \"$(package_state)\""
fi
installed_by_me=0
"${as_root[@]}" rm -f "$marker"
for file in "$launcher" "$program" "$desktop_file" "$metainfo_file" "$images_dir"; do
    [[ ! -e $file ]] || rw_fail "$file is still there after apt-get remove"
done
rw_pass "apt-get remove: $launcher and the other installed files are gone"

echo "package test passed in $((SECONDS - started))s; package size $deb_size bytes"
