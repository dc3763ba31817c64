#!/usr/bin/env bash
# Renders the game's pictures from the SVG sources in this folder.
#   items/*.svg      -> ../images/<item>_<size>[_<colour>].png  (sizes 100, 60, 40)
#   icon.svg         -> ../shell/icons/trimbola-<N>.png         (N = 16 ... 256)
#   feedback/*.svg   -> ../shell/feedback/{happy,sad}.png       (if the sources exist)
# Beside each item and feedback picture goes a copy for screens with two device
# pixels to the logical pixel, named as Qt looks for it: <name>@2x.png, exactly
# twice as wide and twice as high. The icon's sizes already cover a window
# icon at twice the size up to 128 logical pixels (256).
# Needs rsvg-convert (librsvg2-bin) and ImageMagick (convert, identify).
# Metadata and time chunks are stripped, so running it again gives the same bytes.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
images="$root/images"
icons="$root/shell/icons"
feedback="$root/shell/feedback"

for tool in rsvg-convert convert identify; do
  command -v "$tool" >/dev/null 2>&1 || { echo "render.sh: '$tool' not found" >&2; exit 1; }
done

failed=0
written=()

# Rewrites a PNG as plain 8-bit RGBA without text, time or other extra chunks.
clean() {
  convert "$1" -strip -define png:exclude-chunks=date,time,tEXt,zTXt,iTXt,tIME \
    -define png:compression-level=9 "PNG32:$1"
}

# at2x FILE: the name of FILE's copy at twice the size, <name>@2x.png.
at2x() { echo "${1%.png}@2x.png"; }

# pad_to FILE W H: extends the canvas at the right and bottom with transparent
# pixels to W x H. rsvg-convert rounds a zoomed size up, so 0.6 x 114 = 68.4
# gives 69 pixels at 1x but 1.2 x 114 = 136.8 gives 137 at 2x, not 138; the
# drawing stays where the same zoom puts it, and only empty canvas is added.
pad_to() {
  local w h
  read -r w h < <(size_of "$1")
  if (( w != $2 || h != $3 )); then
    convert "$1" -background none -gravity NorthWest -extent "${2}x${3}" "PNG32:$1"
  fi
}

size_of() { identify -format '%w %h\n' "$1"; }

# check FILE MAXW MAXH [exact]
check() {
  local file="$1" maxw="$2" maxh="$3" exact="${4:-}" w h
  read -r w h < <(size_of "$file")
  if [[ -n "$exact" ]]; then
    if (( w != maxw || h != maxh )); then
      echo "ERROR: $file is ${w}x${h}, must be exactly ${maxw}x${maxh}" >&2
      failed=1
    fi
  elif (( w > maxw || h > maxh )); then
    echo "ERROR: $file is ${w}x${h}, must fit in ${maxw}x${maxh}" >&2
    failed=1
  fi
  written+=("$file")
}

# ---- items: source  output-name-pattern (SIZE is replaced by 100, 60, 40)
mkdir -p "$images"
items=(
  "cat_black          cat_SIZE_black"
  "hat_green          hat_SIZE_green"
  "key_black          key_SIZE_black"
  "key_yellow         key_SIZE_yellow"
  "watermelon_green   watermelon_SIZE_green"
  "banana_yellow      banana_SIZE"
  "frog_green         frog_SIZE_green"
)
for entry in "${items[@]}"; do
  read -r src pattern <<<"$entry"
  svg="$here/items/$src.svg"
  [[ -f "$svg" ]] || { echo "ERROR: missing $svg" >&2; exit 1; }
  for row in "100 1.0 2.0 140" "60 0.6 1.2 84" "40 0.4 0.8 56"; do
    read -r size zoom zoom2 maxw <<<"$row"
    out="$images/${pattern/SIZE/$size}.png"
    rsvg-convert -z "$zoom" "$svg" -o "$out"
    clean "$out"
    check "$out" "$maxw" "$size"
    # The same drawing at twice the zoom, on a canvas twice the 1x one.
    read -r w h < <(size_of "$out")
    out2="$(at2x "$out")"
    rsvg-convert -z "$zoom2" "$svg" -o "$out2"
    pad_to "$out2" $((2 * w)) $((2 * h))
    clean "$out2"
    check "$out2" $((2 * w)) $((2 * h)) exact
  done
done

# ---- application icon
mkdir -p "$icons"
for n in 16 32 48 64 128 256; do
  out="$icons/trimbola-$n.png"
  rsvg-convert -w "$n" -h "$n" "$here/icon.svg" -o "$out"
  clean "$out"
  check "$out" "$n" "$n" exact
done

# ---- feedback pictures (drawn separately; skipped while their sources are missing)
for row in "happy 1264 880" "sad 1271 999"; do
  read -r name w h <<<"$row"
  svg="$here/feedback/$name.svg"
  if [[ ! -f "$svg" ]]; then
    echo "skipping feedback/$name: $svg does not exist"
    continue
  fi
  mkdir -p "$feedback"
  out="$feedback/$name.png"
  rsvg-convert -w "$w" -h "$h" "$svg" -o "$out"
  clean "$out"
  check "$out" "$w" "$h" exact
  out2="$(at2x "$out")"
  rsvg-convert -w $((2 * w)) -h $((2 * h)) "$svg" -o "$out2"
  clean "$out2"
  check "$out2" $((2 * w)) $((2 * h)) exact
done

for f in "${written[@]}"; do
  read -r w h < <(size_of "$f")
  printf '%-40s %4s x %-4s %7s bytes\n' "${f#"$root"/}" "$w" "$h" "$(stat -c %s "$f")"
done

if (( failed )); then
  echo "render.sh: some pictures have the wrong size (see above)" >&2
  exit 1
fi
echo "render.sh: wrote ${#written[@]} pictures"
