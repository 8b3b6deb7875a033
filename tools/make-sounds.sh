#!/usr/bin/env bash
# Makes every sound of the game into content/sounds/: short, soft, pitched effects synthesised with sox, and the music
# loops composed by tools/sounds/compose.pl and played by fluidsynth with the General MIDI sound font. Every sound is
# brought to one loudness and stored as a small Ogg Vorbis file. The files are committed, so the build never runs this.
#
# Usage: tools/make-sounds.sh [NAME...]   (no names: all of them)
# Needs: sox, oggenc (vorbis-tools), fluidsynth and fluid-soundfont-gm, perl; tools/install-deps.sh installs them.
set -euo pipefail
cd "$(dirname "$0")/.."

OUT=content/sounds
RATE=32000
SOUND_FONT=/usr/share/sounds/sf2/FluidR3_GM.sf2
# The shared loudness: the loudest 50 ms of an effect, and a music loop as a whole, sit at this RMS level (dBFS).
TARGET_DB=-18
PEAK_DB=-1
QUALITY=3

for tool in sox oggenc fluidsynth perl; do
  command -v "$tool" >/dev/null || { echo "make-sounds: $tool is missing (run tools/install-deps.sh)" >&2; exit 1; }
done
[ -f "$SOUND_FONT" ] || { echo "make-sounds: $SOUND_FONT is missing (apt install fluid-soundfont-gm)" >&2; exit 1; }

# Noise and dither from fixed seeds, so that running this again makes the same files.
export SOX_OPTS="${SOX_OPTS:-} -R"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"

# --- building blocks; times in seconds, pitches in semitones from A4 (C5 = 3, C6 = 15) ---

# synth OUT CHANNELS SECONDS WAVES... [-- EFFECTS...]: sox's generator (one wave a channel), into a float file.
synth() {
  local out=$1 channels=$2 seconds=$3 waves=()
  shift 3
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do waves+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  # Generators run at full scale; starting 15 dB down leaves room for filters and mixes.
  sox -r "$RATE" -c "$channels" -n -b 32 -e floating-point "$WORK/$out.wav" synth "$seconds" "${waves[@]}" gain -15 "$@"
}

# bell OUT SECONDS PITCH: a soft struck tone with its octave and twelfth, dying away.
bell() {
  local out=$1 seconds=$2 pitch=$3
  synth "$out" 3 "$seconds" sine "%$pitch" sine "%$((pitch + 12))" sine "%$((pitch + 19))" -- \
    remix 1v0.7,2v0.18,3v0.06 fade q 0.004 "$seconds" "$(calc "$seconds * 0.94")"
}

# blip OUT SECONDS FROM-HZ TO-HZ [WAVE]: a gliding tone with a quick rise and a rounded fall.
blip() {
  local out=$1 seconds=$2 from=$3 to=$4 wave=${5:-sine}
  synth "$out" 1 "$seconds" "$wave" "$from:$to" -- fade q 0.003 "$seconds" "$(calc "$seconds * 0.8")" lowpass 5000
}

# noise OUT SECONDS COLOUR LOW-HZ HIGH-HZ FADE-IN: filtered noise that swells in and dies away.
noise() {
  local out=$1 seconds=$2 colour=$3 low=$4 high=$5 rise=$6
  synth "$out" 1 "$seconds" "$colour" -- highpass "$low" lowpass "$high" \
    fade h "$rise" "$seconds" "$(calc "$seconds - $rise")"
}

# calc EXPRESSION: arithmetic with fractions.
calc() { awk "BEGIN { print $1 }"; }

# later OUT IN SECONDS: IN, starting that much later.
later() { sox "$WORK/$2.wav" "$WORK/$1.wav" pad "$3"; }

# mix OUT IN... [-- EFFECTS...]: the inputs played together at their own volumes.
mix() {
  local out=$1 inputs=() effects=()
  shift
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do inputs+=(-v 1 "$WORK/$1.wav"); shift; done
  [ $# -gt 0 ] && { shift; effects=("$@"); }
  sox -m "${inputs[@]}" -b 32 -e floating-point "$WORK/$out.wav" "${effects[@]}"
}

# room IN OUT: a small soft room, with time for the tail.
room() { sox "$WORK/$1.wav" "$WORK/$2.wav" pad 0 0.35 reverb 30 60 35 lowpass 7000; }

# A stats value in dB from sox (the first column is the whole file).
measure() { sox "$1" -n stats 2>&1 | awk -v key="$2" 'index($0, key) == 1 { print $(NF - (NF > 5 ? 2 : 0)); exit }'; }

# loudest FILE: the RMS level in dB of the loudest 50 ms of a mono file (of all of it, when shorter), from a window
# that slides a sample at a time. (sox's own "RMS Pk" gives the whole file's level for short sounds.)
loudest() {
  sox "$1" -t dat - | awk -v window=$((RATE / 20)) '
    /^;/ { next }
    { square[n % window] = $2 * $2; sum += $2 * $2; if (n >= window) sum -= old; n++
      old = square[n % window]; if (n >= window && sum > best) best = sum }
    END { if (n < window) { best = sum; window = n } print 10 * log(best / window) / log(10) }'
}

# finish NAME KIND: brings WORK/NAME.wav to the shared loudness and writes OUT/NAME.ogg.
# KIND "effect" measures the loudest 50 ms; "music" measures the whole loop.
finish() {
  local name=$1 kind=$2 level peak gain
  if [ "$kind" = music ]; then level=$(measure "$WORK/$name.wav" "RMS lev dB"); else level=$(loudest "$WORK/$name.wav"); fi
  peak=$(measure "$WORK/$name.wav" "Pk lev dB")
  gain=$(calc "g = $TARGET_DB - ($level); if ($peak + g > $PEAK_DB) g = $PEAK_DB - ($peak); g")
  sox "$WORK/$name.wav" -b 16 "$WORK/$name.level.wav" gain "$gain"
  oggenc -Q -q "$QUALITY" --serial 1 -o "$OUT/$name.ogg" "$WORK/$name.level.wav"
  printf '%-12s %6.2f s  %5s  %s\n' "$name" "$(soxi -D "$OUT/$name.ogg")" "$(du -h "$OUT/$name.ogg" | cut -f1)" \
    "gain $(printf '%+.1f' "$gain") dB"
}

# --- the effects ---

make_tap() { blip tap 0.045 1500 900; finish tap effect; }
make_button() {
  blip button-a 0.07 700 760 triangle
  blip button-b 0.09 1050 1040
  later button-b2 button-b 0.03
  mix button button-a button-b2 -- lowpass 4000
  finish button effect
}
make_pop() { blip pop 0.08 320 1150; finish pop effect; }
make_drop() {
  blip drop-tone 0.17 540 170
  noise drop-thump 0.06 brownnoise 60 600 0.002
  mix drop drop-tone drop-thump
  finish drop effect
}
make_pick() { blip pick 0.07 620 1250 triangle; finish pick effect; }
make_whoosh() {
  noise whoosh-air 0.42 pinknoise 500 2600 0.22
  sox "$WORK/whoosh-air.wav" "$WORK/whoosh.wav" tremolo 3 25
  finish whoosh effect
}
make_slide() {
  noise slide-air 0.3 brownnoise 300 1800 0.08
  blip slide-tone 0.3 330 520
  sox "$WORK/slide-tone.wav" "$WORK/slide-soft.wav" vol 0.15
  mix slide slide-air slide-soft
  finish slide effect
}
make_success() {
  # C E G, then the high C left to ring: bright and over in a second.
  bell s1 0.35 15
  bell s2 0.35 19
  bell s3 0.35 22
  bell s4 0.7 27
  later s2l s2 0.09
  later s3l s3 0.18
  later s4l s4 0.27
  mix success-dry s1 s2l s3l s4l
  room success-dry success
  finish success effect
}
make_fail() {
  # Two soft low notes falling a third: a shrug, not a scolding.
  synth f1 2 0.32 sine %-2 triangle %-2 -- remix 1v0.8,2v0.2 fade q 0.02 0.32 0.25
  synth f2 2 0.55 sine %-5 triangle %-5 -- remix 1v0.8,2v0.2 fade q 0.02 0.55 0.45
  later f2l f2 0.22
  mix fail-dry f1 f2l -- lowpass 1800
  room fail-dry fail
  finish fail effect
}
make_coin() {
  blip coin-a 0.08 988 988 triangle
  bell coin-b 0.4 19
  later coin-bl coin-b 0.07
  mix coin coin-a coin-bl -- lowpass 6000
  finish coin effect
}
make_reward() {
  local parts=() step=0
  for pitch in 3 7 10 15 19 22; do
    bell "r$step" 0.5 "$pitch"
    later "r${step}l" "r$step" "$(calc "$step * 0.07")"
    parts+=("r${step}l")
    step=$((step + 1))
  done
  bell r-top 0.9 27
  later r-topl r-top 0.45
  mix reward-dry "${parts[@]}" r-topl
  room reward-dry reward
  finish reward effect
}
make_gift_open() {
  noise g-paper 0.22 whitenoise 1500 6000 0.02
  sox "$WORK/g-paper.wav" "$WORK/g-rustle.wav" tremolo 28 60 vol 0.5
  bell g1 0.45 10
  bell g2 0.45 15
  bell g3 0.7 19
  later g1l g1 0.16
  later g2l g2 0.24
  later g3l g3 0.32
  mix gift-dry g-rustle g1l g2l g3l
  room gift-dry gift-open
  finish gift-open effect
}
make_wheel_tick() {
  noise wt-click 0.02 whitenoise 2000 7000 0.001
  blip wt-tone 0.025 2600 2200
  mix wheel-tick wt-click wt-tone
  finish wheel-tick effect
}
make_wheel_stop() {
  blip ws-thunk 0.12 220 120
  bell ws-ding 0.6 19
  later ws-dingl ws-ding 0.06
  mix wheel-stop-dry ws-thunk ws-dingl
  room wheel-stop-dry wheel-stop
  finish wheel-stop effect
}
make_unlock() {
  noise u-click 0.03 whitenoise 1200 5000 0.001
  later u-clack u-click 0.09
  bell u-chime1 0.3 12
  bell u-chime2 0.5 19
  later u-chime1l u-chime1 0.16
  later u-chime2l u-chime2 0.24
  mix unlock-dry u-click u-clack u-chime1l u-chime2l
  room unlock-dry unlock
  finish unlock effect
}
make_hint() {
  bell h1 0.5 17
  bell h2 0.8 24
  later h2l h2 0.18
  mix hint-dry h1 h2l -- vol 0.8
  room hint-dry hint
  finish hint effect
}
make_key() {
  noise k-click 0.025 whitenoise 1000 4500 0.001
  blip k-body 0.03 420 300
  mix key k-click k-body
  finish key effect
}
make_error() {
  # Two short low hums, rounded off: it says "not that" without a buzzer's sting.
  synth e1 1 0.12 sawtooth 165 -- lowpass 700 lowpass 900 fade h 0.015 0.12 0.05
  later e2 e1 0.17
  mix error e1 e2
  finish error effect
}
make_camera() {
  noise c-click 0.018 whitenoise 1500 7000 0.001
  noise c-slide 0.07 pinknoise 800 4000 0.02
  later c-slidel c-slide 0.02
  later c-clack c-click 0.1
  mix camera c-click c-slidel c-clack
  finish camera effect
}
make_splash() {
  noise sp-water 0.6 whitenoise 300 3500 0.01
  sox "$WORK/sp-water.wav" "$WORK/sp-fall.wav" fade l 0 0.6 0.55
  blip sp-b1 0.07 400 1200
  blip sp-b2 0.06 500 1500
  later sp-b1l sp-b1 0.18
  later sp-b2l sp-b2 0.3
  mix splash-dry sp-fall sp-b1l sp-b2l
  room splash-dry splash
  finish splash effect
}
make_bubble() {
  blip b1 0.09 330 1400
  blip b2 0.07 450 1700
  later b2l b2 0.11
  mix bubble b1 b2l
  finish bubble effect
}
make_sparkle() {
  local parts=() step=0
  for pitch in 27 34 31 39 36; do
    bell "sk$step" 0.25 "$pitch"
    later "sk${step}l" "sk$step" "$(calc "$step * 0.075")"
    parts+=("sk${step}l")
    step=$((step + 1))
  done
  mix sparkle-dry "${parts[@]}" -- vol 0.7
  room sparkle-dry sparkle
  finish sparkle effect
}
make_ring() {
  # An alarm clock's bell, struck fast between two notes; it loops as the clock rings.
  local parts=() step=0
  for pitch in 31 34 31 34 31 34; do
    bell "rg$step" 0.09 "$pitch"
    later "rg${step}l" "rg$step" "$(calc "$step * 0.085")"
    parts+=("rg${step}l")
    step=$((step + 1))
  done
  mix ring "${parts[@]}" -- trim 0 0.51
  finish ring effect
}
make_howl() {
  # A wolf's song to the moon: a soft tone that rises, wavers and falls away.
  synth hw-up 1 0.7 sine 330:560 -- tremolo 5 25 fade h 0.12 0.7 0
  synth hw-down 1 0.8 sine 560:400 -- tremolo 5 35 fade h 0 0.8 0.5
  later hw-downl hw-down 0.7
  mix howl-dry hw-up hw-downl -- lowpass 2500
  room howl-dry howl
  finish howl effect
}
make_flower() {
  # A flower opening: a rising glide under two soft chimes.
  blip fl-rise 0.35 380 900 triangle
  bell fl-c1 0.5 24
  bell fl-c2 0.6 31
  later fl-c1l fl-c1 0.12
  later fl-c2l fl-c2 0.24
  mix flower-dry fl-rise fl-c1l fl-c2l -- vol 0.8
  room flower-dry flower
  finish flower effect
}

make_cry() {
  # A baby's "waah": a wavering tone that swells and sags, twice; it loops while the baby cries.
  synth cr-a 2 0.55 sawtooth 520:610 sine 1040:1220 -- remix 1v0.35,2v0.25 lowpass 1600 tremolo 7 40 fade h 0.08 0.55 0.2
  synth cr-b 2 0.7 sawtooth 600:470 sine 1200:940 -- remix 1v0.35,2v0.25 lowpass 1600 tremolo 6 45 fade h 0.06 0.7 0.3
  later cr-bl cr-b 0.65
  mix cry cr-a cr-bl -- pad 0 0.25
  finish cry effect
}
make_coo() {
  # A happy baby: three quick rising giggles and a soft high coo.
  blip co1 0.09 600 900
  blip co2 0.09 650 980
  blip co3 0.1 700 1050
  synth co-oo 1 0.45 sine 880:1180 -- tremolo 9 20 fade h 0.05 0.45 0.25
  later co2l co2 0.13
  later co3l co3 0.26
  later co-ool co-oo 0.42
  mix coo-dry co1 co2l co3l co-ool -- lowpass 3000
  room coo-dry coo
  finish coo effect
}
make_squawk() {
  # A parrot's squawk: a harsh, bright glide with a rasp, up and over; the pause after it lets it loop.
  synth sq-a 2 0.22 square 900:1500 sawtooth 1800:2600 -- remix 1v0.3,2v0.2 tremolo 40 70 lowpass 4500 fade h 0.01 0.22 0.08
  synth sq-b 2 0.16 square 1400:800 sawtooth 2400:1500 -- remix 1v0.3,2v0.2 tremolo 40 70 lowpass 4500 fade h 0.01 0.16 0.08
  later sq-bl sq-b 0.2
  mix squawk sq-a sq-bl -- pad 0 1.3
  finish squawk effect
}
make_quack() {
  # A duck's quack: a nasal buzz that drops at the end.
  synth qk 2 0.2 sawtooth 520:430 square 1040:860 -- remix 1v0.4,2v0.15 bandpass 1100 600 tremolo 30 50 fade h 0.01 0.2 0.07
  later qk2 qk 0.26
  mix quack qk qk2
  finish quack effect
}
make_honk() {
  # A little car's horn: two short notes together, beeped twice.
  synth hk 2 0.16 square 392 square 494 -- remix 1v0.3,2v0.3 lowpass 2200 fade q 0.01 0.16 0.03
  later hk2 hk 0.22
  mix honk hk hk2
  finish honk effect
}
make_snort() {
  # A bull's snort: a short low rush of breath, twice.
  noise sn 0.28 brownnoise 90 900 0.02
  sox "$WORK/sn.wav" "$WORK/sn-rough.wav" tremolo 18 40
  later sn2 sn-rough 0.34
  mix snort sn-rough sn2
  finish snort effect
}

make_meow() {
  # A cat's meow: a nasal tone that opens upward and sinks away.
  synth mw 2 0.55 sawtooth 520:780 sine 1040:1560 -- remix 1v0.3,2v0.25 bandpass 1300 900 tremolo 6 20 fade h 0.05 0.55 0.3
  synth mw-tail 2 0.35 sawtooth 760:560 sine 1520:1120 -- remix 1v0.3,2v0.2 bandpass 1200 900 fade h 0 0.35 0.3
  later mw-taill mw-tail 0.5
  mix meow-dry mw mw-taill -- lowpass 3200
  room meow-dry meow
  finish meow effect
}
make_squeak() {
  # A mouse's squeak: two tiny high chirps.
  blip sqk1 0.07 2400 3200
  blip sqk2 0.08 2600 3400
  later sqk2l sqk2 0.11
  mix squeak sqk1 sqk2l -- lowpass 6000
  finish squeak effect
}
make_hoot() {
  # An owl's hoot: two soft round notes, the second longer and lower.
  synth ht1 1 0.22 sine 392:370 -- tremolo 8 20 fade h 0.04 0.22 0.1
  synth ht2 1 0.5 sine 370:330 -- tremolo 6 25 fade h 0.05 0.5 0.3
  later ht2l ht2 0.32
  mix hoot-dry ht1 ht2l -- lowpass 1800
  room hoot-dry hoot
  finish hoot effect
}
make_knock() {
  # Knuckles on a wooden door: three short dull knocks.
  noise kn 0.06 brownnoise 120 1400 0.002
  sox "$WORK/kn.wav" "$WORK/kn-body.wav" fade q 0 0.06 0.05
  later kn2 kn-body 0.16
  later kn3 kn-body 0.32
  mix knock kn-body kn2 kn3
  finish knock effect
}
make_clap() {
  # Two hands clapped once: a bright, dry burst of noise with a short body under it.
  noise cl 0.09 whitenoise 700 5200 0.001
  sox "$WORK/cl.wav" "$WORK/cl-snap.wav" fade q 0 0.09 0.08
  synth cl-body 1 0.05 sine 240:160 -- fade q 0.001 0.05 0.045
  mix clap-dry cl-snap cl-body
  room clap-dry clap
  finish clap effect
}
make_stretch() {
  # Something soft pulled bigger: a rubbery wobble that rises.
  synth stretch 1 0.45 sine 180:520 -- tremolo 14 45 fade h 0.03 0.45 0.15 lowpass 2000
  finish stretch effect
}
make_squish() {
  # Something soft squeezed small: a rubbery wobble that falls.
  synth squish 1 0.4 sine 520:170 -- tremolo 16 45 fade h 0.02 0.4 0.15 lowpass 2000
  finish squish effect
}

# --- the music ---

# music NAME PIECE: composes, renders three times through and keeps the middle one, which loops without a seam.
music() {
  local name=$1 piece=$2 seconds samples
  seconds=$(perl tools/sounds/compose.pl "$piece" "$WORK/$name.mid")
  samples=$(calc "int($seconds * $RATE + 0.5)")
  fluidsynth -ni -q -C 0 -R 1 -g 0.5 -r "$RATE" -O float -T wav -F "$WORK/$name-render.wav" "$SOUND_FONT" \
    "$WORK/$name.mid" >/dev/null
  sox "$WORK/$name-render.wav" -b 32 -e floating-point "$WORK/$name.wav" trim "${samples}s" "${samples}s" 2>/dev/null
  finish "$name" music
}
make_music_map() { music music-map map; }
make_music_level() { music music-level level; }

ALL=(tap button pop drop pick whoosh slide success fail coin reward gift-open wheel-tick wheel-stop unlock hint key error
  camera splash bubble sparkle ring howl flower cry coo squawk quack honk snort meow squeak hoot knock stretch squish clap
  music-map music-level)
names=("$@")
[ ${#names[@]} -gt 0 ] || names=("${ALL[@]}")
for name in "${names[@]}"; do
  declare -F "make_${name//-/_}" >/dev/null || { echo "make-sounds: no sound \"$name\"" >&2; exit 1; }
  "make_${name//-/_}"
done
