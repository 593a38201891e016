#!/bin/sh
# A settings file holding a number too large for a double once stopped every match from loading,
# on every launch. It must be set aside and the match must load and play (600 frames leave room
# for loading through the screens).
set -eu
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
printf '{"coin": 1e999, "Player_Nickname": "x"}' > "$dir/prefs.json"
"$exe" --headless --match --frames 600 --seed 1 --data-dir "$dir" > "$dir/report.json"
grep -q '"outcome"' "$dir/report.json"
ls "$dir" | grep -q '^prefs.json.corrupt-'
