#!/usr/bin/env bash
# Renders the game's pictures from the SVG sources in this folder.
#   items/*.svg      -> ../images/<item>_<size>[_<colour>].png  (sizes 100, 60, 40)
#   icon.svg         -> ../shell/icons/trimbola-<N>.png         (N = 16 ... 256)
#   feedback/*.svg   -> ../shell/feedback/{happy,sad}.png       (if the sources exist)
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
  for row in "100 1.0 140" "60 0.6 84" "40 0.4 56"; do
    read -r size zoom maxw <<<"$row"
    out="$images/${pattern/SIZE/$size}.png"
    rsvg-convert -z "$zoom" "$svg" -o "$out"
    clean "$out"
    check "$out" "$maxw" "$size"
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
