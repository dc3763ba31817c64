#!/usr/bin/env bash
# Renders the game's sounds from the scores in this folder and checks them.
#
# The sounds are the lines of sounds.txt: an id, a tab, and the moment of
# play it is for. Each id has its score, ID.score, and its WAV file, ID.wav;
# the build embeds the WAV files of the list in the sound module and gives
# the program one constant per line (platform::TSound::ID).
#
#   render.sh              render every sound of the list into ../../platform/soundplugin/sounds/
#   render.sh --out DIR    render into DIR instead
#   render.sh --check [DIR]
#                          only check the WAV files in DIR (default: the committed ones)
#   render.sh --verify     render into a temporary folder, check, and compare the
#                          bytes with the committed files
#
# A score is plain text: "length SECONDS" gives the sound's length, and every
# "note" line one tone:
#   note START LENGTH WAVE PITCH LEVEL ATTACK RELEASE [SHAPE]
# START and LENGTH in seconds; WAVE a waveform of sox's synth (sine,
# triangle, ...); PITCH a note name such as C5, F#4 or Bb3, a frequency in
# Hz, or a glide FROM:TO of either; LEVEL a linear gain; ATTACK and RELEASE
# the lengths of the fade in and the fade out at the note's end, in seconds;
# SHAPE the curve of both fades, a fade type of sox (l logarithmic, the
# default, for bells; h half sine for soft tones; q, t, p). Lines starting
# with # are comments. "loudness DB" (optional) sets the sound's loudness
# DB above the drag sounds' (TargetLoudness). Two lines are for the checks
# alone: "kind drag" or "kind reward" (the balance below) and
# "bounds MIN MAX", the shortest and longest the sound may last, in seconds.
#
# Loudness here is perceived loudness, measured by tests/tools/loudness.cpp:
# K-weighted as in ITU-R BS.1770, the loudest 400 ms, in LUFS. Plain RMS
# does not do: at equal RMS the fanfare sounded some 12 dB louder than the
# tick. The drag sounds (tick, pop, slideback) share one level; the sounds
# of the level's end and of the game's sit a few dB above them, as the
# scores say, never more than MaxAboveTick.
#
# Every sound is mixed, faded in and out, brought to its loudness and
# written as 16-bit mono PCM WAV at 44100 Hz without dither (sox -R -D), so
# rendering again gives the same bytes. The checks, on the rendered or the
# committed files:
#   - every sound of the list has its score and its WAV file, and every
#     score and every WAV file its line;
#   - the format (16-bit signed PCM, mono, 44100 Hz) and the length bounds
#     of each sound (its score's bounds line);
#   - the peak at or below -3 dBFS;
#   - the first and last sample silent and the first and last millisecond
#     at most half the peak, so nothing clicks;
#   - every sound's loudness within LoudnessTolerance of what its score asks;
#   - the drag sounds within 1 dB of one another, every other sound at least
#     as loud as the tick and at most MaxAboveTick dB louder.
# Exits non-zero when a check fails. Needs sox and a C++ compiler for the
# loudness tool, or the tool itself named by $LOUDNESS (the tests pass the
# one they build).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
committed="$root/platform/soundplugin/sounds"

readonly Rate=44100
readonly TargetLoudness=-24
readonly LoudnessTolerance=0.5
readonly MaxAboveTick=6.0
readonly MaxPeak=-3.0
readonly FadeIn=0.002 FadeOut=0.008

# The sounds, in the order of the list.
sounds=()
while IFS=$'\t' read -r id _; do
  sounds+=("$id")
done <"$here/sounds.txt"

for tool in sox soxi; do
  command -v "$tool" >/dev/null 2>&1 || { echo "render.sh: '$tool' not found (run ./bootstrap)" >&2; exit 1; }
done

mode=render
out=$committed
case "${1:-}" in
  "") ;;
  --out) out=${2:?"render.sh: --out needs a folder"} ;;
  --check) mode=check; out=${2:-$committed} ;;
  --verify) mode=verify ;;
  *) echo "usage: render.sh [--out DIR | --check [DIR] | --verify]" >&2; exit 2 ;;
esac

work=$(mktemp -d "${TMPDIR:-/tmp}/trimbola-sounds.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The loudness tool: the one named by $LOUDNESS, or built here.
if [[ -n ${LOUDNESS:-} ]]; then
  [[ -x $LOUDNESS ]] || { echo "render.sh: LOUDNESS=$LOUDNESS is not a program" >&2; exit 1; }
  meter=$LOUDNESS
else
  meter=$work/loudness
  "${CXX:-c++}" -std=c++20 -O2 -o "$meter" "$root/tests/tools/loudness.cpp" \
    || { echo "render.sh: cannot build tests/tools/loudness.cpp" >&2; exit 1; }
fi
[[ $mode == verify ]] && out=$work/out

failed=0
fail() {
  echo "ERROR: $*" >&2
  failed=1
}

# hz PITCH: a note name (C4 ... B7, with # or b) or a number, in Hz.
hz() {
  awk -v p="$1" 'BEGIN {
    if (p ~ /^[0-9]+(\.[0-9]+)?$/) { printf "%.2f", p; exit }
    if (!match(p, /^[A-G](#|b)?-?[0-9]$/)) { exit 1 }
    split("C C# D D# E F F# G G# A A# B", names, " ")
    for (i = 1; i <= 12; i++) index_of[names[i]] = i - 1
    index_of["Db"] = 1; index_of["Eb"] = 3; index_of["Gb"] = 6; index_of["Ab"] = 8; index_of["Bb"] = 10
    name = substr(p, 1, length(p) - 1); octave = substr(p, length(p)) + 0
    if (!(name in index_of)) exit 1
    n = (octave - 4) * 12 + index_of[name] - 9
    printf "%.2f", 440 * 2 ^ (n / 12)
  }'
}

# freq PITCH: hz of a pitch or of both ends of a glide FROM:TO.
freq() {
  local from to
  if [[ $1 == *:* ]]; then
    from=$(hz "${1%%:*}") && to=$(hz "${1#*:}") || return 1
    printf '%s:%s' "$from" "$to"
  else
    hz "$1"
  fi
}

# stat FILE NAME [EFFECT...]: one figure of sox's stats, such as "Pk lev dB".
stat() {
  local file=$1 name=$2
  shift 2
  sox "$file" -n "$@" stats 2>&1 | awk -v n="$name" 'index($0, n) == 1 { print $NF }'
}

# offset NAME: the loudness a score asks above TargetLoudness, in dB.
offset() {
  awk '$1 == "loudness" { o = $2 } END { print o + 0 }' "$here/$1.score"
}

# checks NAME: the kind and the length bounds its score gives the checks,
# "KIND MIN MAX"; nothing when the score lacks them.
checks() {
  awk '$1 == "kind" { k = $2 } $1 == "bounds" { a = $2; b = $3 }
       END { if (k != "" && a != "" && b != "") print k, a, b }' "$here/$1.score"
}

# sample FILE EFFECT...: the value of one sample as a 16-bit integer.
sample() {
  local file=$1
  shift
  sox "$file" -t s16 - "$@" | od -An -td2 | awk 'NF { print $1; exit }'
}

render() {
  local name=$1 score="$here/$1.score" length="" loudness=0 keyword rest
  local inputs=() n=0 start dur wave pitch level attack release shape f measured normal
  [[ -f $score ]] || { fail "missing score $score"; return; }
  while read -r keyword rest; do
    case $keyword in
      "" | \#*) ;;
      length) length=$rest ;;
      loudness) loudness=$rest ;;
      kind | bounds) ;; # for the checks
      note)
        read -r start dur wave pitch level attack release shape <<<"$rest"
        shape=${shape:-l}
        if ! f=$(freq "$pitch"); then
          fail "$score: cannot read the pitch \"$pitch\""
          return
        fi
        n=$((n + 1))
        sox -R -n -r "$Rate" -c 1 -e floating-point -b 32 "$work/$name-$n.wav" \
          synth "$dur" "$wave" "$f" fade "$shape" "$attack" "$dur" "$release" \
          vol "$level" pad "$start"
        inputs+=("$work/$name-$n.wav")
        ;;
      *) fail "$score: unknown line \"$keyword $rest\""; return ;;
    esac
  done <"$score"
  [[ -n $length ]] || { fail "$score: no length"; return; }
  ((n > 0)) || { fail "$score: no notes"; return; }
  # A silent track of the full length, so the mix is never shorter.
  sox -R -n -r "$Rate" -c 1 -e floating-point -b 32 "$work/$name-base.wav" trim 0 "$length"
  # sox scales every input of a mix by 1/count, so the sum cannot clip;
  # the loudness is set afterwards anyway.
  sox -R -m "$work/$name-base.wav" "${inputs[@]}" "$work/$name-mix.wav" trim 0 "$length"
  # Gain and fades commute: the mix is measured normalised to -3 dBFS and
  # faded, then written with the peak that gives its loudness.
  sox -R -D "$work/$name-mix.wav" -b 16 -e signed-integer "$work/$name-probe.wav" \
    gain -n -3 fade h "$FadeIn" 0 "$FadeOut"
  measured=$("$meter" --value "$work/$name-probe.wav")
  normal=$(awk -v t="$TargetLoudness" -v l="$loudness" -v m="$measured" 'BEGIN { printf "%.2f", -3 + t + l - m }')
  sox -R -D "$work/$name-mix.wav" -b 16 -e signed-integer "$out/$name.wav" \
    gain -n "$normal" fade h "$FadeIn" 0 "$FadeOut"
}

check() {
  local name=$1 min=$2 max=$3 kind=$4 file="$out/$1.wav" format length peak first last level want
  [[ -f $file ]] || { fail "missing $file"; return; }
  format="$(soxi -t "$file") $(soxi -r "$file") $(soxi -c "$file") $(soxi -b "$file") $(soxi -e "$file")"
  [[ $format == "wav $Rate 1 16 Signed Integer PCM" ]] \
    || fail "$file is \"$format\", not 16-bit signed PCM WAV, mono, $Rate Hz"
  length=$(soxi -D "$file")
  awk -v l="$length" -v a="$min" -v b="$max" 'BEGIN { exit !(l >= a && l <= b) }' \
    || fail "$file lasts $length s, not $min to $max s"
  peak=$(stat "$file" "Pk lev dB")
  awk -v p="$peak" -v m="$MaxPeak" 'BEGIN { exit !(p <= m) }' \
    || fail "$file peaks at $peak dBFS, above $MaxPeak dBFS"
  first=$(sample "$file" trim 0 1s)
  last=$(sample "$file" reverse trim 0 1s)
  ((${first#-} <= 1 && ${last#-} <= 1)) \
    || fail "$file starts at $first or ends at $last, not in silence"
  for edge in "trim 0 0.001" "reverse trim 0 0.001"; do
    # shellcheck disable=SC2086 # the effect is several words
    awk -v e="$(stat "$file" "Pk lev dB" $edge)" -v p="$peak" 'BEGIN { exit !(e == "-inf" || e <= p - 6) }' \
      || fail "$file is loud in its first or last millisecond ($edge): no fade"
  done
  level=$("$meter" --value "$file") || { fail "cannot measure $file"; return; }
  want=$(awk -v t="$TargetLoudness" -v o="$(offset "$name")" 'BEGIN { printf "%.2f", t + o }')
  awk -v l="$level" -v w="$want" -v d="$LoudnessTolerance" 'BEGIN { exit !(l >= w - d && l <= w + d) }' \
    || fail "$file is $level LUFS loud, not $want +- $LoudnessTolerance (TargetLoudness and its score's loudness line)"
  printf '%-44s %6.3f s  peak %6s dBFS  loudness %6s LUFS\n' "${file#"$root"/}" "$length" "$peak" "$level"
  levels+=("$name $kind $level")
}

# The list and the scores: one score for every sound, one line for every score.
for name in "${sounds[@]}"; do
  [[ $name =~ ^[a-z][a-z0-9_]*$ ]] || fail "sounds.txt: \"$name\" is not an id (a-z, 0-9, _)"
  [[ -f $here/$name.score ]] || fail "sounds.txt lists $name, but there is no $name.score"
done
for score in "$here"/*.score; do
  name=$(basename "$score" .score)
  printf '%s\n' "${sounds[@]}" | grep -qxF "$name" || fail "$name.score has no line in sounds.txt"
done
((failed == 0)) || exit 1

mkdir -p "$out"
if [[ $mode != check ]]; then
  for name in "${sounds[@]}"; do
    render "$name"
  done
fi

levels=()
for name in "${sounds[@]}"; do
  read -r kind min max <<<"$(checks "$name")"
  if [[ -z ${max:-} ]]; then
    fail "$name.score: no \"kind\" or \"bounds\" line for the checks"
    continue
  fi
  check "$name" "$min" "$max" "$kind"
done
for file in "$out"/*.wav; do
  [[ -e $file ]] || continue
  name=$(basename "$file" .wav)
  printf '%s\n' "${sounds[@]}" | grep -qxF "$name" || fail "$file has no line in sounds.txt"
done
# The balance: the drag sounds together, the others from the tick's level
# up to MaxAboveTick above it.
balance=$(printf '%s\n' "${levels[@]}" | awk -v m="$MaxAboveTick" '
  { name[NR] = $1; kind[NR] = $2; level[NR] = $3; if ($1 == "tick") t = $3 }
  END {
    if (t == "") { print "no tick to compare with"; exit }
    for (i = 1; i <= NR; i++) {
      d = level[i] - t
      if (kind[i] == "drag" && (d > 1 || d < -1))
        printf "%s is %+.2f dB from the tick, more than 1 dB; ", name[i], d
      if (kind[i] != "drag" && (d < -0.01 || d > m))
        printf "%s is %+.2f dB from the tick, not 0 to +%.1f; ", name[i], d, m
    }
  }')
[[ -z $balance ]] || fail "the sounds are out of balance: $balance"
printf '%s\n' "${levels[@]}" | awk '{ name[NR] = $1; level[NR] = $3; if ($1 == "tick") t = $3 }
  END { printf "loudness above the tick:"; for (i = 1; i <= NR; i++) printf " %s %+.2f", name[i], level[i] - t; print " dB" }'

if [[ $mode == verify ]]; then
  for name in "${sounds[@]}"; do
    cmp -s "$out/$name.wav" "$committed/$name.wav" \
      || fail "$name.wav rendered again differs from platform/soundplugin/sounds/$name.wav"
  done
fi

if ((failed)); then
  echo "render.sh: some sounds failed their checks (see above)" >&2
  exit 1
fi
case $mode in
  render) echo "render.sh: wrote ${#sounds[@]} sounds to $out" ;;
  check) echo "render.sh: ${#sounds[@]} sounds in $out pass" ;;
  verify) echo "render.sh: ${#sounds[@]} sounds render to the same bytes as the committed ones" ;;
esac
