#!/usr/bin/env bash
# Records the game's spoken phrases from phrases.txt and checks them.
#
#   render.sh                 fetch the speech synthesizer into a scratch folder,
#                             speak every phrase into ../../platform/soundplugin/voice/
#   render.sh --out DIR       speak into DIR instead
#   render.sh --scratch DIR   keep the fetched synthesizer in DIR and use it
#                             again on the next run (with or without --out)
#   render.sh --check [DIR]   only check the WAV files in DIR (default: the
#                             committed ones); needs no synthesizer
#   render.sh --english ...   the same for the English phrases: phrases_en.txt,
#                             spoken by flite into ../../platform/soundplugin/voice/en/
#
# phrases.txt holds one phrase a line: the file's id (ASCII), a tab, and the
# text as spoken (UTF-8, with ё written out so the stress falls right). The
# ids: task_colour, task_size (the levels' tasks), praise_1 .. praise_3,
# tryagain, completed, item_N for the catalogue's picture N (1 .. 21),
# its name as screen readers get it, and grid_1 .. grid_3, putback (the
# switches' scan on a grid and on the way back).
#
# The voice is Anna of RHVoice, from Debian's rhvoice-russian package; the
# voice data and the engine are LGPL-2.1 or later. Debian carries the voices
# in its non-free component, so this script never installs them: it points
# a private apt at Debian's bookworm main and non-free (its own sources
# list, lists and cache in the scratch folder; the machine's apt sources are
# left alone), downloads the engine, the Russian voices and the few
# libraries the test program needs, unpacks them with dpkg-deb into the
# scratch folder and runs the engine from there. Nothing of it is needed to
# build, test or package the game: the recordings are committed.
#
# Every phrase is spoken at the voice's best quality (24 kHz) and at
# SpeechRate, slower than the voice's own pace, as one speaks to small
# children; resampled to 44100 Hz, cut to its sound (silence before and
# after trimmed); the pause the voice makes at each comma is lengthened to
# CommaPause with inserted silence, whatever the rate; then faded in and out
# and brought to TargetLoudness, the perceived loudness of
# tests/tools/loudness.cpp (K-weighted as in ITU-R BS.1770, the loudest
# 400 ms), and written as 16-bit mono PCM WAV without dither like the
# sounds.
#
# Silence, for the pace and the pauses: a frame of 10 ms (441 samples, from
# the file's first sample on; the last frame may be shorter) whose RMS level
# is below -45 dBFS (SilenceFrameLevel). A phrase's speech length is its
# length less its silent frames; its syllables are the Russian vowels of its
# text (а е ё и о у ы э ю я, either case); its pace is syllables / speech
# length. A pause is a run of silent frames inside the phrase (not at its
# start or end).
#
# The checks, on the rendered or the committed files:
#   - every line of phrases.txt has its WAV file and every WAV file its line;
#   - the format (16-bit signed PCM, mono, 44100 Hz) and MinLength..MaxLength;
#   - the peak at or below -3 dBFS;
#   - the first and last sample silent and the first and last millisecond
#     at most half the peak, so nothing clicks;
#   - the loudness within LoudnessTolerance of TargetLoudness, and between
#     the quietest and the loudest of the game's sounds, which a phrase
#     follows;
#   - the pace at most MaxPace syllables a second;
#   - a phrase with N commas holds at least N pauses of MinCommaPause or
#     longer.
# English (--english): phrases_en.txt holds the same ids with the English
# text and, after a second tab, its syllables, as the synthesizer says them
# (its vowel phones; render.sh checks the count against them, --check takes
# it from the file). The voice is cmu_us_slt of flite (Debian main's flite
# and libflite1), under the CMU licence of flite (free use, modification and
# distribution, commercial too, keeping the notice). The pace at EnglishStretch
# of the voice's durations, the same loudness, pauses and checks.
#
# Exits non-zero when a check fails. Needs sox and a C++ compiler for the
# loudness tool, or the tool itself named by $LOUDNESS (the tests pass the
# one they build); rendering also needs apt-get, dpkg-deb and the network.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
committed="$root/platform/soundplugin/voice"
sounds="$root/platform/soundplugin/sounds"
phrases="$here/phrases.txt"

readonly Rate=44100
readonly Voice=anna
readonly Suite=bookworm
# The drag sounds are at -24, the rewards at -21 .. -19 (art/sounds/).
readonly TargetLoudness=-21
readonly LoudnessTolerance=0.5
readonly MaxPeak=-3.0
readonly MinLength=0.3 MaxLength=4.0
readonly FadeIn=0.005 FadeOut=0.030
# The synthesizer's rate in percent of the voice's own (RHVoice-test -r; it
# speaks no slower than at 50): some 2.5 to 4.3 syllables a second, the task
# "Отсортируй предметы по цвету" 2.5 s of speech (1.5 s at the voice's own).
readonly SpeechRate=55
# flite's duration_stretch for the English voice: its phones 1.9 times as
# long as its own pace.
readonly EnglishStretch=1.9
# The pause at a comma, in seconds of silent frames; the voice's own is
# shorter (some 0.19 s at its own rate, 0.33 s at SpeechRate).
readonly CommaPause=0.45
# Silence before and after a phrase, trimmed: below -50 dBFS in the
# synthesizer's output (peaks near -10 dBFS).
readonly SilenceLevel=-50d
# Silence inside a phrase, for its pace and its pauses: 10-ms frames below
# this RMS level (dBFS).
readonly SilenceFrameLevel=-45
readonly MaxPace=4.5 MinCommaPause=0.40
Packages=(rhvoice rhvoice-russian librhvoice-core7 librhvoice-audio2 libsonic0
  libglibmm-2.4-1v5 libsigc++-2.0-0v5 libao4 libportaudio2)

for tool in sox soxi; do
  command -v "$tool" >/dev/null 2>&1 || { echo "render.sh: '$tool' not found (run ./bootstrap)" >&2; exit 1; }
done

english=0
for arg in "$@"; do
  [[ $arg == --english ]] && english=1
done
if ((english)); then
  committed=$committed/en
  phrases=$here/phrases_en.txt
fi

mode=render
out=$committed
scratch=""
while (($#)); do
  case $1 in
    --english) shift ;;
    --out) out=${2:?"render.sh: --out needs a folder"}; shift 2 ;;
    --scratch) scratch=${2:?"render.sh: --scratch needs a folder"}; shift 2 ;;
    --check) mode=check; out=${2:-$committed}; shift $(($# > 1 ? 2 : 1)) ;;
    *) echo "usage: render.sh [--english] [--out DIR] [--scratch DIR] | [--english] --check [DIR]" >&2; exit 2 ;;
  esac
done

work=$(mktemp -d "${TMPDIR:-/tmp}/trimbola-voice.XXXXXX")
trap 'rm -rf "$work"' EXIT

failed=0
fail() {
  echo "ERROR: $*" >&2
  failed=1
}

# The loudness tool: the one named by $LOUDNESS, or built here.
if [[ -n ${LOUDNESS:-} ]]; then
  [[ -x $LOUDNESS ]] || { echo "render.sh: LOUDNESS=$LOUDNESS is not a program" >&2; exit 1; }
  meter=$LOUDNESS
else
  meter=$work/loudness
  "${CXX:-c++}" -std=c++20 -O2 -o "$meter" "$root/tests/tools/loudness.cpp" \
    || { echo "render.sh: cannot build tests/tools/loudness.cpp" >&2; exit 1; }
fi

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

# silences FILE: the speech length of FILE (its length less its silent
# frames) on the first line, then every pause inside it as START LENGTH, in
# seconds.
silences() {
  sox -D "$1" -t s16 - | od -An -td2 -v -w2 | awk -v rate="$(soxi -r "$1")" -v level="$SilenceFrameLevel" '
    BEGIN { size = int(rate / 100); limit = 32768 * 32768 * 10 ^ (level / 10) }
    function frame() {
      if (sum / n < limit) {
        if (!run++) start = frames
        quiet += n
      } else {
        if (run && start > 0) pauses = pauses sprintf("%.3f %.3f\n", start / rate, (frames - start) / rate)
        run = 0
      }
      frames += n
      sum = 0
      n = 0
    }
    { sum += $1 * $1; if (++n == size) frame() }
    END {
      if (n) frame()
      printf "%.3f\n%s", (frames - quiet) / rate, pauses
    }'
}

# syllables TEXT: the Russian vowels in TEXT (byte sequences, whatever the
# locale); for English, the count written after the text in phrases_en.txt.
syllables() {
  if ((english)); then
    printf '%s\n' "${1##*$'\t'}"
    return
  fi
  printf '%s\n' "$1" | awk '{ n += gsub(/а|е|ё|и|о|у|ы|э|ю|я|А|Е|Ё|И|О|У|Ы|Э|Ю|Я/, "") } END { print n + 0 }'
}

# spoken TEXT: the text alone, without the English syllable count.
spoken() {
  if ((english)); then
    printf '%s\n' "${1%$'\t'*}"
  else
    printf '%s\n' "$1"
  fi
}

# commas TEXT: the commas in TEXT.
commas() {
  local only=${1//[!,]/}
  echo "${#only}"
}

# ids: the file ids of phrases.txt, one a line; fails on a malformed line.
ids() {
  awk -F '\t' -v fields=$((2 + english)) '
    NF != fields || (fields == 3 && $3 !~ /^[0-9]+$/) || $1 !~ /^[a-z0-9_]+$/ || $2 == "" { printf "phrases.txt:%d: not \"id<TAB>text\"\n", NR > "/dev/stderr"; bad = 1; next }
    seen[$1]++ { printf "phrases.txt:%d: %s twice\n", NR, $1 > "/dev/stderr"; bad = 1; next }
    { print $1 }
    END { exit bad }' "$phrases"
}

# fetch: the engine and the voices unpacked into $scratch/root.
fetch() {
  local mirror apt=() deb
  if ((english)); then
    Packages=(flite libflite1)
  fi
  if [[ -x $scratch/root/usr/bin/RHVoice-test && $english == 0 ]] || [[ -x $scratch/root/usr/bin/flite && $english == 1 ]]; then
    echo "render.sh: using the synthesizer unpacked earlier in $scratch/root"
    return
  fi
  # The machine's Debian mirror, or the usual one.
  mirror=$(awk '/^URIs:/ && $2 ~ /\/debian\/?$/ { print $2; exit }' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
  mirror=${mirror:-http://deb.debian.org/debian}
  echo "render.sh: fetching RHVoice from Debian $Suite non-free ($mirror) into $scratch"
  echo "render.sh: with a private apt setup there; the machine's apt sources stay as they are"
  mkdir -p "$scratch/apt/lists/partial" "$scratch/apt/cache/archives/partial" "$scratch/debs" "$scratch/root"
  echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $Suite main non-free" \
    >"$scratch/apt/sources.list"
  apt=(-o "Dir::Etc::SourceList=$scratch/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$scratch/apt/lists" -o "Dir::Cache=$scratch/apt/cache"
    -o APT::Sandbox::User="$(id -un)")
  apt-get "${apt[@]}" -q update >"$scratch/apt/update.log" 2>&1 \
    || { cat "$scratch/apt/update.log" >&2; echo "render.sh: apt-get update failed" >&2; exit 1; }
  (cd "$scratch/debs" && apt-get "${apt[@]}" -q download "${Packages[@]}") >"$scratch/apt/download.log" 2>&1 \
    || { cat "$scratch/apt/download.log" >&2; echo "render.sh: apt-get download failed" >&2; exit 1; }
  for deb in "$scratch"/debs/*.deb; do
    echo "render.sh: unpacking $(basename "$deb")"
    dpkg-deb -x "$deb" "$scratch/root"
  done
}

# speak ID TEXT: the phrase as the synthesizer gives it, in $work/ID-raw.wav.
speak() {
  if ((english)); then
    local text count phones
    text=$(spoken "$2")
    count=$(syllables "$2")
    # Its syllables are the vowel phones flite says.
    phones=$("$scratch/root/usr/bin/flite" -voice slt -ps -t "$text" -o none \
      | tr ' ' '\n' | grep -cxE 'aa|ae|ah|ao|aw|ax|axr|ay|eh|er|ey|ih|ix|iy|ow|oy|uh|uw')
    ((phones == count)) || fail "$1: phrases_en.txt says $count syllables, flite says $phones"
    "$scratch/root/usr/bin/flite" -voice slt --setf duration_stretch="$EnglishStretch" -t "$text" -o "$work/$1-raw.wav"
    return
  fi
  printf '%s\n' "$2" | "$scratch/root/usr/bin/RHVoice-test" -p "$Voice" -r "$SpeechRate" -o "$work/$1-raw.wav"
}

# lengthen_pauses ID TEXT: the pause at each comma of the cut phrase made
# CommaPause long, with silence inserted in its middle. The voice's pauses
# at commas are the phrase's longest (stops in words are far shorter).
lengthen_pauses() {
  local id=$1 text=$2 count pads
  count=$(commas "$(spoken "$text")")
  ((count)) || return 0
  # The COUNT longest pauses, in their order, as sox's pad takes them.
  pads=$(silences "$work/$id-cut.wav" | awk 'NR > 1 { print $2, $1 }' | sort -g -r | head -n "$count" \
    | sort -g -k 2 | awk -v n="$count" -v p="$CommaPause" '
      { if ($1 < 0.1) bad = 1; if ($1 < p) printf "%.4f@%.4f ", p - $1, $2 + $1 / 2; found++ }
      END { if (bad || found < n) print "none" }')
  [[ $pads != *none* ]] || { fail "$id: the voice makes no pause at each of its $count commas"; return; }
  [[ -n $pads ]] || return 0
  # shellcheck disable=SC2086 # one length@position a pause
  sox -R "$work/$id-cut.wav" "$work/$id-paused.wav" pad $pads
  mv "$work/$id-paused.wav" "$work/$id-cut.wav"
}

render() {
  local id=$1 text=$2 measured normal
  speak "$id" "$text" || { fail "the synthesizer failed on $id"; return; }
  sox -R "$work/$id-raw.wav" -e floating-point -b 32 "$work/$id-cut.wav" \
    silence 1 0.005 "$SilenceLevel" reverse silence 1 0.005 "$SilenceLevel" reverse \
    rate -v "$Rate"
  lengthen_pauses "$id" "$text"
  # Gain and fades commute: the phrase is measured normalised to -3 dBFS
  # and faded, then written with the peak that gives its loudness.
  sox -R -D "$work/$id-cut.wav" -b 16 -e signed-integer "$work/$id-probe.wav" \
    gain -n -3 fade h "$FadeIn" 0 "$FadeOut"
  measured=$("$meter" --value "$work/$id-probe.wav")
  normal=$(awk -v t="$TargetLoudness" -v m="$measured" 'BEGIN { printf "%.2f", -3 + t - m }')
  sox -R -D "$work/$id-cut.wav" -b 16 -e signed-integer "$out/$id.wav" \
    gain -n "$normal" fade h "$FadeIn" 0 "$FadeOut"
}

check() {
  local id=$1 text=$2 file="$out/$1.wav" format length peak first last level measures speech pauses
  local syllable pace count long
  [[ -f $file ]] || { fail "missing $file (phrases.txt has $id)"; return; }
  format="$(soxi -t "$file") $(soxi -r "$file") $(soxi -c "$file") $(soxi -b "$file") $(soxi -e "$file")"
  [[ $format == "wav $Rate 1 16 Signed Integer PCM" ]] \
    || fail "$file is \"$format\", not 16-bit signed PCM WAV, mono, $Rate Hz"
  length=$(soxi -D "$file")
  awk -v l="$length" -v a="$MinLength" -v b="$MaxLength" 'BEGIN { exit !(l >= a && l <= b) }' \
    || fail "$file lasts $length s, not $MinLength to $MaxLength s"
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
  awk -v l="$level" -v t="$TargetLoudness" -v d="$LoudnessTolerance" 'BEGIN { exit !(l >= t - d && l <= t + d) }' \
    || fail "$file is $level LUFS loud, not $TargetLoudness +- $LoudnessTolerance"
  awk -v l="$level" -v a="$quietest" -v b="$loudest" 'BEGIN { exit !(l >= a && l <= b) }' \
    || fail "$file is $level LUFS loud, outside the sounds' $quietest .. $loudest LUFS"
  measures=$(silences "$file")
  speech=$(head -n 1 <<<"$measures")
  syllable=$(syllables "$text")
  pace=$(awk -v n="$syllable" -v s="$speech" 'BEGIN { printf "%.2f", (s > 0 ? n / s : 99) }')
  awk -v p="$pace" -v m="$MaxPace" 'BEGIN { exit !(p <= m) }' \
    || fail "$file: $syllable syllables in $speech s of speech, $pace a second, faster than $MaxPace"
  count=$(commas "$(spoken "$text")")
  long=$(tail -n +2 <<<"$measures" | awk -v m="$MinCommaPause" '$2 >= m - 0.0005 { n++ } END { print n + 0 }')
  ((long >= count)) \
    || fail "$file: $count commas, but $long pauses of $MinCommaPause s or longer"
  pauses=$(tail -n +2 <<<"$measures" | awk '$2 >= 0.1 { printf " %.2f", $2 }')
  printf '%-44s %6.3f s  peak %6s dBFS  loudness %6s LUFS  speech %5.2f s  %2d syllables  %4.2f a second  pauses:%s\n' \
    "${file#"$root"/}" "$length" "$peak" "$level" "$speech" "$syllable" "$pace" "${pauses:- none}"
}

all=$(ids) || exit 1
mkdir -p "$out"
if [[ $mode == render ]]; then
  if [[ -z $scratch ]]; then
    scratch=$work/scratch
    echo "render.sh: the scratch folder $scratch goes when the script ends (--scratch keeps it)"
  fi
  mkdir -p "$scratch"
  scratch=$(cd "$scratch" && pwd)
  fetch
  export LD_LIBRARY_PATH="$scratch/root/usr/lib/x86_64-linux-gnu${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
  export RHVOICE_DATA_PATH="$scratch/root/usr/share/RHVoice"
  export RHVOICE_CONFIG_PATH="$scratch/config"
  mkdir -p "$RHVOICE_CONFIG_PATH"
  echo "quality=max" >"$RHVOICE_CONFIG_PATH/RHVoice.conf"
  if ((english)); then
    echo "render.sh: speaking with flite $(dpkg-deb -f "$scratch"/debs/flite_*.deb Version 2>/dev/null || echo '?'), voice cmu_us_slt"
  else
  missing=$(ldd "$scratch/root/usr/bin/RHVoice-test" | awk '/not found/ { print $1 }')
  [[ -z $missing ]] || { echo "render.sh: RHVoice-test lacks the libraries ${missing//$'\n'/ }" >&2; exit 1; }
  echo "render.sh: speaking with RHVoice $(dpkg-deb -f "$scratch"/debs/rhvoice-russian_*.deb Version 2>/dev/null || echo '?'), voice $Voice"
  fi
  while IFS=$'\t' read -r id text; do
    render "$id" "$text"
  done <"$phrases"
  # A phrase taken out of the list takes its recording with it.
  for file in "$out"/*.wav; do
    [[ -e $file ]] || continue
    grep -qx "$(basename "$file" .wav)" <<<"$all" || rm -f "$file"
  done
fi

# The window the voice must sit in: from the quietest to the loudest sound.
read -r quietest loudest < <(for file in "$sounds"/*.wav; do "$meter" --value "$file"; done \
  | sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { print lo, hi }')
echo "the sounds' loudness: $quietest .. $loudest LUFS; the voice's target: $TargetLoudness LUFS"
while IFS=$'\t' read -r id text; do
  check "$id" "$text"
done <"$phrases"
for file in "$out"/*.wav; do
  [[ -e $file ]] || continue
  grep -qx "$(basename "$file" .wav)" <<<"$all" || fail "$file has no line in art/voice/$(basename "$phrases")"
done

if ((failed)); then
  echo "render.sh: some recordings failed their checks (see above)" >&2
  exit 1
fi
count=$(wc -l <<<"$all")
case $mode in
  render) echo "render.sh: wrote $count recordings to $out" ;;
  check) echo "render.sh: $count recordings in $out pass" ;;
esac
