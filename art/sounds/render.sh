#!/usr/bin/env bash
# Renders the game's sounds from the scores in this folder and checks them.
#
#   render.sh              render every *.score into ../../platform/soundplugin/sounds/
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
# with # are comments. "loudness DB" (optional) moves the sound's loudness
# from the common target.
#
# Every sound is mixed, brought to the common loudness
# (RMS of TargetRms dBFS), faded in and out, and written as 16-bit mono PCM
# WAV at 44100 Hz without dither (sox -R -D), so rendering again gives the
# same bytes. The checks, on the rendered or the committed files:
#   - the format (16-bit signed PCM, mono, 44100 Hz) and the length bounds
#     of each sound (table below);
#   - the peak at or below -3 dBFS;
#   - the first and last sample silent and the first and last millisecond
#     at most half the peak, so nothing clicks;
#   - every sound's loudness (RMS) within 6 dB of every other's.
# Exits non-zero when a check fails. Needs sox.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
committed="$root/platform/soundplugin/sounds"

readonly Rate=44100
readonly TargetRms=-22
readonly MaxPeak=-3.0
readonly MaxSpread=6.0
readonly FadeIn=0.002 FadeOut=0.008

# name        min s   max s   moment
sounds=(
  "tick       0.02    0.10    a dealt picture is picked up"
  "pop        0.02    0.20    a drop is accepted"
  "slideback  0.02    0.30    a drop is refused"
  "jingle     1.00    2.00    praise"
  "tryagain   1.00    1.50    try again"
  "fanfare    2.00    4.00    the whole game is done"
  "chime      0.02    0.50    the next level is dealt"
)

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

# sample FILE EFFECT...: the value of one sample as a 16-bit integer.
sample() {
  local file=$1
  shift
  sox "$file" -t s16 - "$@" | od -An -td2 | awk 'NF { print $1; exit }'
}

render() {
  local name=$1 score="$here/$1.score" length="" loudness=0 keyword rest
  local inputs=() n=0 start dur wave pitch level attack release shape f rms gain
  [[ -f $score ]] || { fail "missing score $score"; return; }
  while read -r keyword rest; do
    case $keyword in
      "" | \#*) ;;
      length) length=$rest ;;
      loudness) loudness=$rest ;;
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
  rms=$(stat "$work/$name-mix.wav" "RMS lev dB")
  gain=$(awk -v t="$TargetRms" -v l="$loudness" -v r="$rms" 'BEGIN { printf "%.2f", t + l - r }')
  sox -R -D "$work/$name-mix.wav" -b 16 -e signed-integer "$out/$name.wav" \
    gain "$gain" fade h "$FadeIn" 0 "$FadeOut"
}

check() {
  local name=$1 min=$2 max=$3 file="$out/$1.wav" format length peak rms first last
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
  rms=$(stat "$file" "RMS lev dB")
  printf '%-44s %6.3f s  peak %6s dBFS  RMS %6s dBFS\n' "${file#"$root"/}" "$length" "$peak" "$rms"
  levels+=("$name $rms")
}

mkdir -p "$out"
if [[ $mode != check ]]; then
  for entry in "${sounds[@]}"; do
    read -r name _ <<<"$entry"
    render "$name"
  done
fi

levels=()
for entry in "${sounds[@]}"; do
  read -r name min max _ <<<"$entry"
  check "$name" "$min" "$max"
done
if ((${#levels[@]} > 1)); then
  spread=$(printf '%s\n' "${levels[@]}" | awk '
    { if (NR == 1 || $2 < lo) lo = $2; if (NR == 1 || $2 > hi) hi = $2 }
    END { printf "%.2f", hi - lo }')
  awk -v s="$spread" -v m="$MaxSpread" 'BEGIN { exit !(s <= m) }' \
    || fail "the loudness of the sounds spreads over $spread dB, more than $MaxSpread dB"
  echo "loudness spread: $spread dB"
fi

if [[ $mode == verify ]]; then
  for entry in "${sounds[@]}"; do
    read -r name _ <<<"$entry"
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
