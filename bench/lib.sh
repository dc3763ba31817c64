# shellcheck shell=bash
# Shared by the bench scripts. Sources the real-window helpers of the test
# suite (tests/realwindow/lib.sh) for the temporary directory, clean-up,
# deadlines and failure reports, and adds what the benchmarks need on top.
#
#   bench_find_build BUILD_DIR   checks the built programs; sets BENCH_BUILD
#   bench_machine                prints the machine, Qt and font count lines
#   bench_start_xvfb             private Xvfb with a black root; exports DISPLAY
#   bench_workdir                prints a fresh working directory with images/
#   bench_stats                  numbers on stdin -> "median min max n"

BENCH_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
BENCH_SOURCE_DIR=$(cd "$BENCH_DIR/.." && pwd)
# shellcheck source=../tests/realwindow/lib.sh
source "$BENCH_SOURCE_DIR/tests/realwindow/lib.sh"

BENCH_BUILD=

bench_find_build() {
    local build=$1 program
    local how="cmake -S . -B $build -DTRIMBOLA_BENCH=ON && cmake --build $build --target trimbola bare_window floor_window bench_ops waitpaint bench_xclose"
    [[ -d $build ]] || { echo "bench: no build folder $build; build it: $how (or run bench/run-all.sh)" >&2; exit 1; }
    BENCH_BUILD=$(cd "$build" && pwd)
    for program in trimbola bench/bare_window bench/floor_window bench/bench_ops bench/waitpaint bench/bench_xclose; do
        [[ -x $BENCH_BUILD/$program ]] || {
            echo "bench: $BENCH_BUILD/$program is missing; the benchmarks are built only when asked for: $how (or run bench/run-all.sh)" >&2
            exit 1
        }
    done
}

# The facts every figure is recorded with.
bench_machine() {
    local cpu qt qtpkg fonts
    cpu=$(sed -n 's/^model name[[:space:]]*: *//p' /proc/cpuinfo | head -n 1)
    qt=$(qtpaths6 --qt-version 2>/dev/null || echo unknown)
    qtpkg=$(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || echo unknown)
    fonts=$(fc-list 2>/dev/null | wc -l)
    printf 'date: %s\n' "$(date)"
    printf 'machine: %s, %s cores, %s GiB, Linux %s\n' "${cpu:-unknown CPU}" "$(nproc)" \
        "$(awk '/MemTotal/ { printf "%.0f", $2 / 1048576 }' /proc/meminfo)" "$(uname -r)"
    printf 'qt: %s (Debian package %s)\n' "$qt" "$qtpkg"
    printf 'fonts: %s (fc-list | wc -l)\n' "$fonts"
    printf 'commit: %s%s\n' "$(git -C "$BENCH_SOURCE_DIR" rev-parse --short HEAD 2>/dev/null || echo none)" \
        "$(git -C "$BENCH_SOURCE_DIR" diff --quiet HEAD -- . 2>/dev/null || echo ' with uncommitted changes')"
}

# A private Xvfb whose root window is black (-br): Qt gives its
# windows no background, so an unpainted window shows one colour and
# waitpaint can tell when it has been painted.
bench_start_xvfb() {
    rw_start_xvfb -br
    mkdir -p "$RW_TMP/runtime"
    chmod 700 "$RW_TMP/runtime"
    # The programs run as the game is run on a desktop without settings.
    export XDG_RUNTIME_DIR=$RW_TMP/runtime
    unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
}

bench_workdir() {
    local dir
    dir=$(mktemp -d "$RW_TMP/run.XXXXXX")
    cp -R "$BENCH_SOURCE_DIR/images" "$dir/images"
    printf '%s\n' "$dir"
}

bench_stats() {
    sort -g | awk '{ v[NR] = $1 }
        END {
            if (NR == 0) { print "- - - 0"; exit }
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%.4g %.4g %.4g %d\n", m, v[1], v[NR], NR
        }'
}
