#!/usr/bin/env bash
# The monkey: the assembled title in the desktop host, headless, on the
# sanitizer build of host and title and the placeholder content, under random
# child-like input, once per seed. Each seed's input script follows from the
# seed (make_monkey_script), so a failure replays exactly.
#
#   tools/monkey/monkey.sh                 # MONKEY_SEEDS seeds, 1 to N
#   tools/monkey/monkey.sh --replay SEED   # that seed alone, output kept
#
# A seed is two runs of the title on one device (the second restarts it on
# the save the first left), sharing MONKEY_FRAMES frames. Each seed is drawn
# to one activity, 12 to 20 in turn from seed 1 (make_monkey_script names it
# on the script's first line), and now and then walks the way into it; the
# rest of its input is random. Seeds 1 to 18 of every 27 roam: they leave
# with Home and the back button, and walk in again. Seeds 19 to 27 stay: no
# Home, no back button, no walk while in the activity, and twice the frames,
# so each activity is played for minutes. Seeds drawn to the exploration
# (12) start as a new player, tap training first; the others from a save
# past tap training and the first-run tour (make_monkey_save).
#
# A seed fails on a non-zero exit, a sanitizer report or a crash on stderr,
# or input locked outside cut-scenes for more than MONKEY_LOCK_SECONDS of
# game time (frames the title ran, at 30 a second) in one run: a round that
# can no longer end. A run that reaches its last frame locked runs on without
# input until the title takes input again or the limit is passed
# (tools/lib/run-title.sh), so a lock is judged wherever in a run it begins.
# The run fails too when it has at least the default seeds and frames and
# some activity 12 to 20 was entered by no seed; a smaller run only warns.
# Failing seeds keep their folder under build/monkey/<seed> (script, frames,
# audio.wav, debug.txt, activity-log.jsonl, run.txt, status.txt,
# stderr.txt); passing seeds keep only their logs.
#
# What the lock check cannot see: a round that stops ending in an activity
# that never locks input (the bubbles, the tangram, the treasure room,
# counting), and a fault that needs more play in one activity than a staying
# seed gives it.
set -uo pipefail
cd "$(dirname "$0")/../.."
. tools/lib/run-title.sh

# The default run: every activity entered, each played for minutes by a
# staying seed, in about six minutes on two cores once make test has made the
# content's clips.
DEFAULT_SEEDS=27
DEFAULT_FRAMES=$RUN_TITLE_FRAMES
SEEDS=${MONKEY_SEEDS:-$DEFAULT_SEEDS}
FRAMES=${MONKEY_FRAMES:-$DEFAULT_FRAMES}
LOCK_SECONDS=${MONKEY_LOCK_SECONDS:-$RUN_TITLE_LOCK_SECONDS}
JOBS=${MONKEY_JOBS:-$(nproc)}
BUILD=build/test
OUT=build/monkey
TITLE=build/content/Title

replay=""
if [ "${1:-}" = "--replay" ] && [ -n "${2:-}" ]; then
    replay=$2
elif [ $# -ne 0 ]; then
    echo "usage: $0 [--replay SEED]" >&2
    exit 2
fi

run_title_build "$JOBS" || { echo "monkey: the build failed"; exit 1; }
run_title_sanitizers
export BUILD OUT TITLE FRAMES LOCK_SECONDS

# One seed: both runs, the checks, one result line in <seed>/result.txt:
#   <seed> PASS|FAIL <start> <aim> <stays|roams> <frames> <longest lock s> <scene of it> <scenes...> | <why>
run_seed() {
    local seed=$1 dir="$OUT/$1" aim frames stays kind
    kind=$(run_title_scripts "$dir" "$seed") ||
        { mkdir -p "$dir"; echo "$seed FAIL ? ? ? 0 0 0 | no script" > "$dir/result.txt"; return; }
    read -r aim frames stays <<<"$kind"
    # Seeds drawn to the exploration itself start as a new player: tap
    # training leads there. The others start past it.
    local start=new
    if [ "$aim" != 12 ]; then
        start=saved
        "$BUILD/tools/make_monkey_save" --root "$dir/device" ||
            { echo "$seed FAIL $start $aim $stays $frames 0 0 | no save" > "$dir/result.txt"; return; }
    fi
    run_title_play "$dir" "$seed" "$TITLE" 15 "$frames"
    if [ -z "$RUN_WHY" ]; then
        echo "$seed PASS $start $aim $stays $frames $RUN_LOCK_S $RUN_LOCK_SCENE $RUN_SCENES |" > "$dir/result.txt"
        rm -f "$dir"/run*/frame-*.png "$dir"/run*/audio.wav
    else
        echo "$seed FAIL $start $aim $stays $frames $RUN_LOCK_S $RUN_LOCK_SCENE $RUN_SCENES | $RUN_WHY" > "$dir/result.txt"
    fi
}
export -f run_seed

if [ -n "$replay" ]; then
    seeds=$replay
else
    seeds=$(seq 1 "$SEEDS")
    rm -rf "$OUT"
fi
mkdir -p "$OUT"
begin=$(date +%s)
echo "monkey: seeds ${seeds//$'\n'/ }; $FRAMES frames a seed; lock limit $LOCK_SECONDS s; $JOBS at once"
printf '%s\n' $seeds | xargs -P "$JOBS" -I{} bash -c 'run_seed {}'

failed=0
covered=" "
lockArg=$(run_title_lock_arg MONKEY_LOCK_SECONDS)
for seed in $seeds; do
    line=$(cat "$OUT/$seed/result.txt" 2>/dev/null || echo "$seed FAIL ? ? ? 0 0 0 | no result")
    IFS='|' read -r head why <<<"$line"
    read -r _ verdict start aim stays frames lockS lockScene scenes <<<"$head"
    for s in $scenes; do covered="$covered$s "; done
    reached=no
    case " $scenes " in *" $aim "*) reached=yes ;; esac
    replayCmd="MONKEY_FRAMES=$FRAMES$lockArg tools/monkey/monkey.sh --replay $seed"
    printf 'seed %s %s (%s start, aimed at %s: %s; %s, %s frames): scenes %s; longest lock %s s (scene %s)\n' \
        "$seed" "$verdict" "$start" "$aim" "$reached" "$stays" "$frames" "${scenes:-none}" "$lockS" "$lockScene"
    if [ "$verdict" != PASS ]; then
        failed=$((failed + 1))
        printf '    %s\n    output: %s/%s\n    replay: %s\n' "${why# }" "$OUT" "$seed" "$replayCmd"
    else
        printf '    replay: %s\n' "$replayCmd"
    fi
done

entered="" missing=""
for a in 12 13 14 15 16 17 18 19 20; do
    case "$covered" in *" $a "*) entered="$entered $a" ;; *) missing="$missing $a" ;; esac
done
count=$(printf '%s\n' $seeds | wc -l)
echo "monkey: activities entered:${entered:- none}; not entered:${missing:- none}"
# The default run (or a larger one) must enter them all; a smaller run or a
# replay only says which it missed.
short=0
if [ -n "$missing" ]; then
    if [ -z "$replay" ] && [ "$SEEDS" -ge "$DEFAULT_SEEDS" ] && [ "$FRAMES" -ge "$DEFAULT_FRAMES" ]; then
        short=1
        echo "monkey: FAIL: activities not entered:$missing (the default run must enter every one)"
    else
        echo "monkey: warning: activities not entered:$missing (a run smaller than the default may miss some)"
    fi
fi
echo "monkey: $((count - failed)) passed, $failed failed in $(( $(date +%s) - begin )) s"
[ "$failed" -eq 0 ] && [ "$short" -eq 0 ]
