#!/usr/bin/env bash
# Makes fanfare.wav, the expiry sound: a rising brass-like call, C E G and a held high C,
# mono 16-bit at 22050 Hz so that it stays small. Needs sox.
set -euo pipefail
cd "$(dirname "$0")"
notes=$(mktemp -d)
trap 'rm -rf "$notes"' EXIT

# note NAME PITCH SECONDS: a sawtooth with its octave below, softened at both ends.
note() {
    sox -n -r 22050 -c 1 -b 16 "$notes/$1.wav" synth "$3" sawtooth "$2" sawtooth "$2-12" remix - \
        lowpass 3000 fade t 0.01 "$3" 0.04 gain -n -3
}
note 1 C5 0.16
note 2 E5 0.16
note 3 G5 0.16
note 4 C6 0.9
sox "$notes"/{1,2,3,4}.wav fanfare.wav
