#!/bin/sh
# A minute of a time-mode match rendered through the offline mixer: with everything on it is
# heard and stays below full scale; with the sounds switched off only the music is left (no
# effect could reach above the music's level); with both off it is silent. The switches are set
# in the settings file the way the settings screen leaves them.
set -eu
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

mix() {  # name, settings JSON -> prints "peak rms_db"
    mkdir -p "$dir/$1"
    printf '%s' "$2" > "$dir/$1/prefs.json"
    "$exe" --headless --match --mode time --seconds 60 --seed 3 --data-dir "$dir/$1" \
        --audio-wav "$dir/$1.wav" 2> "$dir/$1.log" > /dev/null
    test -s "$dir/$1.wav"
    sed -n 's/.*audio mix .*: \([0-9.]*\) s, peak \([0-9.]*\) .*rms \([-0-9.]*\) dBFS.*/\1 \2 \3/p' "$dir/$1.log"
}

set -- $(mix all '{}')
echo "all on: $1 s, peak $2, rms $3 dBFS"
awk -v s="$1" -v p="$2" -v r="$3" 'BEGIN { exit !(s >= 60 && p > 0.2 && p < 1.0 && r > -40) }'

set -- $(mix music '{"Mute_Sounds": 1}')
echo "sounds off: peak $2, rms $3 dBFS"
# Music clips peak at 0.8 and are asked for at the music level of Data/ConfigSounds (0.24).
awk -v p="$2" -v r="$3" 'BEGIN { exit !(p > 0.05 && p <= 0.8 * 0.24 + 0.005 && r > -45) }'

set -- $(mix silent '{"Mute_Sounds": 1, "Mute_Music": 1}')
echo "both off: peak $2"
awk -v p="$2" 'BEGIN { exit !(p == 0) }'
