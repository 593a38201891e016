#!/bin/sh
# Two launches of the real game, two won classic levels each, through the screens: every launch
# leaves its start events in the local analytics log and the menu's Play its mode's event; the
# second launch (no five-minute wait any more) offers the rating prompt at its second result, and
# the leaderboard view opens from the main menu.
set -eu
exe="$1"
scripts="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
"$exe" --headless --mode classic --level 0 --seed 1 --data-dir "$dir" --ui-script "$scripts/two_wins_run1.json" | tr -d " \n" > "$dir/run1.json"
"$exe" --headless --mode classic --level 0 --seed 1 --data-dir "$dir" --ui-script "$scripts/two_wins_run2.json" | tr -d " \n" > "$dir/run2.json"
events="$(sed 's/.*"event":"\([^"]*\)".*/\1/' "$dir/analytics/events.jsonl" | grep -v '^App_Activated$' | tr '\n' ' ')"
[ "$events" = "Analytics_Ping Open_App_1 Start_classic_mode Analytics_Ping Open_App_2 Start_classic_mode " ] || {
  echo "unexpected analytics events: $events" >&2; exit 1; }
if grep -q '"RateApp"' "$dir/run1.json"; then echo "the first run offered the prompt within five minutes" >&2; exit 1; fi
grep -q '"EndEvolution","RateApp"' "$dir/run2.json" || { echo "no rating prompt in the second run" >&2; cat "$dir/run2.json" >&2; exit 1; }
grep -q '"top":"GameServiceLeaderboard"' "$dir/run2.json"
grep -q '"id": "MURLOAPP"' "$dir/notifications.json"
