#!/usr/bin/env bash
# The title on damaged content: for each seed a copy of the placeholder title
# folder damaged from the seed (make_damaged_content), run in the desktop
# host, headless, on the sanitizer build, under the monkey's input for the
# same seed (make_monkey_script), as the monkey runs it: two runs on one
# device, the second restarting on the save the first left.
#
#   tools/damage/damage.sh                 # DAMAGE_SEEDS seeds, 1 to N
#   tools/damage/damage.sh --replay SEED   # that seed alone, output kept
#
# The damage follows from the seed: seeds 1, 2, 3 (mod 5) damage a tenth of
# the files (deleted, cut short, bit-flipped or emptied), 4 removes every file
# of one kind, 0 damages the save records (record, backup or both) left by
# make_monkey_save; DAMAGE_MODE (share, kind or save) sets it for every seed.
# A seed fails on a non-zero exit, a sanitizer report or a crash on stderr,
# or input locked outside cut-scenes for more than DAMAGE_LOCK_SECONDS of
# game time in one run: a screen that can neither end nor be left (the limit
# and the frames by default as the monkey's, from tools/lib/run-title.sh).
#
# Then, per damaged file, the debug lines that name it and that intact runs
# of the title (DAMAGE_BASELINE_SEEDS monkey seeds on the intact folder) never
# print in that form: each loader is to say once, clearly, what it refused.
# Files with no such line though the run used them (SILENT) or with several
# different lines (MANY) are counted; a silent bit flip may have hit bytes
# nobody checks (pixels, samples). They are reported, not failed. Each seed's
# folder build/damage/<seed> keeps damaged.txt, report.txt and the runs' logs;
# a failing seed keeps its damaged title folder too.
set -uo pipefail
cd "$(dirname "$0")/../.."
. tools/lib/run-title.sh

SEEDS=${DAMAGE_SEEDS:-6}
FRAMES=${DAMAGE_FRAMES:-$RUN_TITLE_FRAMES}
LOCK_SECONDS=${DAMAGE_LOCK_SECONDS:-$RUN_TITLE_LOCK_SECONDS}
BASELINE_SEEDS=${DAMAGE_BASELINE_SEEDS:-2}
MODE=${DAMAGE_MODE:-}
JOBS=${DAMAGE_JOBS:-$(nproc)}
BUILD=build/test
OUT=build/damage
TITLE=build/content/Title

replay=""
if [ "${1:-}" = "--replay" ] && [ -n "${2:-}" ]; then
    replay=$2
elif [ $# -ne 0 ]; then
    echo "usage: $0 [--replay SEED]" >&2
    exit 2
fi
case "$MODE" in ""|share|kind|save) ;; *) echo "DAMAGE_MODE: share, kind or save, not $MODE" >&2; exit 2 ;; esac

run_title_build "$JOBS" make_damaged_content || { echo "damage: the build failed"; exit 1; }
run_title_sanitizers
# Frames are kept for a replay only.
EVERY=100000
[ -n "$replay" ] && EVERY=15
export BUILD OUT TITLE FRAMES LOCK_SECONDS MODE EVERY

mode_of() {
    if [ -n "$MODE" ]; then echo "$MODE"; return; fi
    case $(($1 % 5)) in 1|2|3) echo share ;; 4) echo kind ;; 0) echo save ;; esac
}
export -f mode_of

# One job: "base N" runs monkey seed N on the intact folder; "seed N" on a
# damaged copy. Both runs, the checks, one result line in <dir>/result.txt:
#   <id> PASS|FAIL <mode> <longest lock s> <scene of it> <scenes...> | <why>
run_job() {
    local kind=$1 seed=$2 dir title mode
    if [ "$kind" = base ]; then
        dir="$OUT/baseline/$seed" title=$TITLE mode=intact
    else
        dir="$OUT/$seed" title="$OUT/$seed/Title" mode=$(mode_of "$seed")
    fi
    local seedKind aim frames
    seedKind=$(run_title_scripts "$dir" "$seed") ||
        { mkdir -p "$dir"; echo "$seed FAIL $mode 0 0 | no script" > "$dir/result.txt"; return; }
    read -r aim frames _ <<<"$seedKind"
    # As the monkey: seeds aimed at the exploration start as a new player,
    # the others past tap training; save damage needs a record to damage.
    if [ "$aim" != 12 ] || [ "$mode" = save ]; then
        "$BUILD/tools/make_monkey_save" --root "$dir/device" ||
            { echo "$seed FAIL $mode 0 0 | no save" > "$dir/result.txt"; return; }
    fi
    # A record on file has its backup beside it, as the title's writes leave them.
    if [ "$mode" = save ]; then
        local rec
        for rec in $(find "$dir/device" -name SaveGame.bin); do [ -f "$rec.bak" ] || cp "$rec" "$rec.bak"; done
    fi
    if [ "$kind" = seed ]; then
        "$BUILD/tools/make_damaged_content" --seed "$seed" --mode "$mode" --title "$TITLE" --out "$title" \
            --root "$dir/device" --list "$dir/damaged.txt" > "$dir/damage.txt" ||
            { echo "$seed FAIL $mode 0 0 | no damaged copy" > "$dir/result.txt"; return; }
    fi
    # A seed on a copy of its own that lists no damage would run on nothing
    # damaged, or on nothing at all.
    if [ "$title" != "$TITLE" ] && [ ! -s "$dir/damaged.txt" ]; then
        echo "$seed FAIL $mode 0 0 | no list of the damaged files" > "$dir/result.txt"
        return
    fi
    run_title_play "$dir" "$seed" "$title" "$EVERY" "$frames"
    if [ -z "$RUN_WHY" ]; then
        rm -f "$dir"/run*/frame-*.png "$dir"/run*/audio.wav
        echo "$seed PASS $mode $RUN_LOCK_S $RUN_LOCK_SCENE $RUN_SCENES |" > "$dir/result.txt"
        [ "$kind" = seed ] && rm -rf "$title"
    else
        echo "$seed FAIL $mode $RUN_LOCK_S $RUN_LOCK_SCENE $RUN_SCENES | $RUN_WHY" > "$dir/result.txt"
    fi
}
export -f run_job

if [ -n "$replay" ]; then
    seeds=$replay
else
    seeds=$(seq 1 "$SEEDS")
    rm -rf "$OUT"
fi
mkdir -p "$OUT"
begin=$(date +%s)
echo "damage: seeds ${seeds//$'\n'/ }; $FRAMES frames a seed; lock limit $LOCK_SECONDS s; baseline: $BASELINE_SEEDS intact seed(s); $JOBS at once"
{
    for b in $(seq 1 "$BASELINE_SEEDS"); do echo "base $b"; done
    for s in $seeds; do echo "seed $s"; done
} | xargs -P "$JOBS" -L 1 bash -c 'run_job "$0" "$1"'

baselines=()
for b in $(seq 1 "$BASELINE_SEEDS"); do
    line=$(cat "$OUT/baseline/$b/result.txt" 2>/dev/null || echo "$b FAIL intact 0 0 | no result")
    case "$line" in *" PASS "*) ;; *) echo "damage: warning: intact baseline seed $b did not pass: ${line#*|}" ;; esac
    for r in "$OUT/baseline/$b"/run*/debug.txt; do [ -f "$r" ] && baselines+=(--baseline "$r"); done
done

failed=0 silent=0 many=0
lockArg=$(run_title_lock_arg DAMAGE_LOCK_SECONDS)
for seed in $seeds; do
    dir="$OUT/$seed"
    line=$(cat "$dir/result.txt" 2>/dev/null || echo "$seed FAIL ? 0 0 | no result")
    IFS='|' read -r head why <<<"$line"
    read -r _ verdict mode lockS lockScene scenes <<<"$head"
    printf 'seed %s %s (%s: %s): scenes %s; longest lock %s s (scene %s)\n' "$seed" "$verdict" "$mode" \
        "$(sed -n '1s/^# //p' "$dir/damaged.txt" 2>/dev/null)" "${scenes:-none}" "$lockS" "$lockScene"
    if [ "$verdict" != PASS ]; then
        failed=$((failed + 1))
        printf '    %s\n    output: %s\n' "${why# }" "$dir"
    fi
    printf '    replay: DAMAGE_FRAMES=%s%s%s tools/damage/damage.sh --replay %s\n' "$FRAMES" \
        "${MODE:+ DAMAGE_MODE=$MODE}" "$lockArg" "$seed"
    runs=()
    for r in "$dir"/run*/debug.txt; do [ -f "$r" ] && runs+=(--run "$r"); done
    if [ -f "$dir/damaged.txt" ]; then
        "$BUILD/tools/make_damaged_content" --report --title "$TITLE" --list "$dir/damaged.txt" \
            "${baselines[@]}" "${runs[@]}" > "$dir/report.txt"
        # Files the run never named are only counted here; report.txt lists them.
        grep -v '(not reached)$' "$dir/report.txt" | sed 's/^/    /'
        s=$(sed -n 's/.*silent though used: \([0-9]*\);.*/\1/p' "$dir/report.txt")
        m=$(sed -n 's/.*several different lines: \([0-9]*\);.*/\1/p' "$dir/report.txt")
        silent=$((silent + ${s:-0})) many=$((many + ${m:-0}))
    fi
done
count=$(printf '%s\n' $seeds | wc -l)
echo "damage: damaged files silent though used: $silent; with several different lines: $many"
echo "damage: $((count - failed)) passed, $failed failed in $(( $(date +%s) - begin )) s"
[ "$failed" -eq 0 ]
