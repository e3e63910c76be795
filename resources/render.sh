#!/bin/bash
# Renders every picture and the explosion sound of Skirmora from their sources.
#
#   src/landscape.svg  -> PaysageA.jpg               2560x1540 (the game never shows the bottom 100 rows)
#   src/bomber.svg     -> Bombardier_300x89.png      300x89, transparent
#   src/bomb.svg       -> Bombe_130x32.png           130x32, transparent
#   src/rocket.svg     -> Rocket.png                 64x256, transparent (rocket in the top 171 rows, plume below)
#   src/explosion.svg  -> Explosion_512x512.png      512x512, transparent edges
#   src/dog.svg        -> "A Dog.jpg"                800x600 (splash window)
#   icons/skirmora.svg -> Icon256.png                256x256, square, with src/icon-square.css
#                                                    (shown 128x128: sharp on screens scaled by 2)
#   icons/skirmora.svg -> icons/hicolor/{48x48,128x128,256x256}/apps/skirmora.png
#   (recipe below)     -> explosion.mp3              about 1 s, mono, 44.1 kHz
#
# Needs: rsvg-convert (librsvg2-bin), convert (imagemagick), sox, lame.
# Runs from any directory and always writes the same files, so running it twice changes nothing.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
src="$here/src"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

for tool in rsvg-convert convert sox lame; do
    command -v "$tool" >/dev/null || { echo "render.sh: $tool is missing" >&2; exit 1; }
done

# svg_png SOURCE WIDTH HEIGHT OUTPUT: an RGBA PNG with real transparency.
svg_png() {
    rsvg-convert --width "$2" --height "$3" --format png --output "$4" "$1"
}

# svg_jpg SOURCE WIDTH HEIGHT OUTPUT [extra rsvg-convert options...]: an opaque JPEG.
svg_jpg() {
    local in="$1" w="$2" h="$3" out="$4"
    shift 4
    rsvg-convert "$@" --width "$w" --height "$h" --format png --output "$tmp/page.png" "$in"
    convert "$tmp/page.png" -background white -alpha remove -alpha off -strip \
        -sampling-factor 4:2:0 -interlace none -quality 88 "$out"
}

# --- pictures -----------------------------------------------------------------
svg_jpg "$src/landscape.svg" 2560 1540 "$here/PaysageA.jpg"
svg_png "$src/bomber.svg" 300 89 "$here/Bombardier_300x89.png"
svg_png "$src/bomb.svg" 130 32 "$here/Bombe_130x32.png"
svg_png "$src/rocket.svg" 64 256 "$here/Rocket.png"
svg_png "$src/explosion.svg" 512 512 "$here/Explosion_512x512.png"
svg_jpg "$src/dog.svg" 800 600 "$here/A Dog.jpg"

# --- icons --------------------------------------------------------------------
# The program's own icon is the square picture inside the rounded tile (the tile spans 16..496
# of 512), on white, at twice the size it is shown at.
rsvg-convert --stylesheet "$src/icon-square.css" --width 512 --height 512 --format png \
    --output "$tmp/icon-square.png" "$here/icons/skirmora.svg"
convert "$tmp/icon-square.png" -crop 480x480+16+16 +repage -filter Lanczos -resize 256x256 \
    -background white -alpha remove -alpha off -strip "$here/Icon256.png"
for size in 48 128 256; do
    mkdir -p "$here/icons/hicolor/${size}x${size}/apps"
    svg_png "$here/icons/skirmora.svg" "$size" "$size" "$here/icons/hicolor/${size}x${size}/apps/skirmora.png"
done

# --- explosion sound ------------------------------------------------------------
# Four layers, each shaped by a falling exponential envelope (synth exp, used as amplitude
# modulation, with its whole cycle falling: rise 0 %; the last number sets the depth in 2 dB steps):
#   crack  - white noise, band-limited, very fast decay: the sharp attack;
#   blast  - pink noise in the middle band, fast decay: what small speakers play loudest;
#   rumble - brown noise through a low-pass filter, slower decay: the body of the blast;
#   thump  - a sine sweeping down from 95 Hz to 30 Hz, medium decay: the low punch.
# They are mixed, given a 3 ms fade-in (fast attack) and a short tail fade, and normalised to
# -4 dBFS so that the result stays modest and never clips. -R makes the noise repeatable.
len=1.0
sox -R -n -r 44100 -c 1 -b 16 "$tmp/crack.wav" synth $len whitenoise synth $len exp amod 0.95 0 0 0 48 \
    gain -9 highpass 300 lowpass 6000
sox -R -n -r 44100 -c 1 -b 16 "$tmp/blast.wav" synth $len pinknoise synth $len exp amod 0.95 0 0 0 36 \
    gain -9 sinc 150-2200 gain -n -3
sox -R -n -r 44100 -c 1 -b 16 "$tmp/rumble.wav" synth $len brownnoise synth $len exp amod 0.95 0 0 0 24 \
    gain -6 lowpass 500 lowpass 500 gain -n -3
sox -R -n -r 44100 -c 1 -b 16 "$tmp/thump.wav" synth $len sine 95/30 synth $len exp amod 0.95 0 0 0 34 gain -3
sox -R -m -v 0.8 "$tmp/crack.wav" -v 0.55 "$tmp/blast.wav" -v 0.55 "$tmp/rumble.wav" -v 0.45 "$tmp/thump.wav" \
    -b 16 "$tmp/mix.wav" fade t 0.003 $len 0.12 gain -n -4
lame --quiet --noreplaygain -m m -q 2 -b 96 --resample 44.1 "$tmp/mix.wav" "$here/explosion.mp3"

echo "render.sh: done"
