#!/bin/sh
# Two launches of the real game on one data folder: the first meets the consent and the comic and
# goes through them as a player does; the second goes straight to the start-up screen.
set -eu
exe="$1"
scripts="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
"$exe" --headless --data-dir "$dir" --ui-script "$scripts/first_start.json" | tr -d " \n" > "$dir/run1.json"
"$exe" --headless --data-dir "$dir" --ui-script "$scripts/second_start.json" | tr -d " \n" > "$dir/run2.json"
grep -q '"windows":\["PolicyConsent","Comic","InitialFakeLoading","MainMenu"\]' "$dir/run1.json" || {
  echo "the first start did not go consent, comic, start-up, menu:" >&2; cat "$dir/run1.json" >&2; exit 1; }
grep -q '"windows":\["InitialFakeLoading","MainMenu"\]' "$dir/run2.json" || {
  echo "the second start showed the consent or the comic again:" >&2; cat "$dir/run2.json" >&2; exit 1; }
