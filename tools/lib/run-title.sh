# shellcheck shell=bash
# Sourced (from the source folder) by the runners that play the assembled
# title under seeded input, the monkey (tools/monkey/monkey.sh) and the damage
# runner (tools/damage/damage.sh): the sanitizer build they run, the leak
# probe, and one seed's runs of the title with their checks.
#
# A seed is two runs of the title on one device, the second restarting on the
# save the first left, sharing FRAMES frames (RUN_TITLE_STAY_FACTOR times as
# many for a seed that stays in its activity); each run's input script
# follows from the seed (make_monkey_script), so a failure replays exactly.
# The caller sets BUILD, TITLE, FRAMES and LOCK_SECONDS, and exports them for
# its per-seed jobs.

# The defaults of FRAMES and LOCK_SECONDS. A round that can no longer end
# keeps input locked for good. A run that reaches its last frame with input
# locked outside a cut-scene runs on without input until the title takes
# input again, for up to a second more than the limit (the host's
# --run-on-locked), so such a round is caught wherever in a run it begins,
# and a lock of play that the run's end cuts is seen to its end. The
# longest lock the default seeds show in play is 19 s (the main menu's tour
# on a first visit), 17 s on the damage runner's damaged content.
RUN_TITLE_FRAMES=3600
RUN_TITLE_LOCK_SECONDS=30
# A staying seed plays its activity for minutes: a round that stops ending
# only after a while is reached.
RUN_TITLE_STAY_FACTOR=2
# Frames a second of game time: the host's frame rate.
RUN_TITLE_FPS=30
export RUN_TITLE_FPS RUN_TITLE_STAY_FACTOR

# The sanitizer build as make test configures it, the given targets of it
# beside the host and the title, and the placeholder content, its clips from
# the cache the tests' content fills (after make test, as in CI, none is made
# again).
#   run_title_build JOBS [TARGET...]
run_title_build() {
    local jobs=$1
    shift
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBV_SANITIZE=ON -DBV_TESTS=ON -DBV_WERROR=ON >/dev/null &&
    cmake --build "$BUILD" -j "$jobs" --target host title make_monkey_script make_monkey_save make_content "$@" &&
    "$BUILD/tools/make_content" --manifest content/manifest.json --out "$TITLE" \
        --cache "$BUILD/tests/content-cache" --jobs "$jobs" | tail -n 1
}

# The sanitizers' settings for the runs, leak checks on where LeakSanitizer
# can run (as make test decides), and the software rasteriser.
run_title_sanitizers() {
    local leaks=1
    mkdir -p build && printf 'int main(void) { return 0; }\n' > build/lsan-probe.c &&
        cc -fsanitize=address build/lsan-probe.c -o build/lsan-probe &&
        if ASAN_OPTIONS=detect_leaks=1 ./build/lsan-probe 2>&1 | grep -q LeakSanitizer; then leaks=0; fi
    export ASAN_OPTIONS=detect_leaks=$leaks:abort_on_error=1:intercept_tls_get_addr=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export GALLIUM_DRIVER=llvmpipe LP_NUM_THREADS=1 MESA_SHADER_CACHE_DISABLE=true
}

# The frames of each run of a seed's TOTAL: the first takes half.
#   run_title_frames RUN TOTAL
run_title_frames() {
    local run=$1 total=$2 first=$(($2 / 2))
    if [ "$run" = 0 ]; then echo "$first"; else echo "$((total - first))"; fi
}

# The frames a run goes on past its last while input stays locked outside a
# cut-scene: a second more than LOCK_SECONDS.
run_title_run_on() {
    awk -v s="$LOCK_SECONDS" -v fps="$RUN_TITLE_FPS" 'BEGIN { n = (s + 1) * fps; printf "%d\n", n == int(n) ? n : int(n) + 1 }'
}

# What a replay command adds for the lock limit, which judges the replay and
# sets how far a locked run runs on: nothing at the default, else
# " VARIABLE=LOCK_SECONDS".
#   run_title_lock_arg VARIABLE
run_title_lock_arg() {
    [ "$LOCK_SECONDS" = "$RUN_TITLE_LOCK_SECONDS" ] || printf ' %s=%s' "$1" "$LOCK_SECONDS"
}

# Writes the two runs' input scripts, DIR/run0/script.txt and
# DIR/run1/script.txt (the folders made anew), and prints the activity the
# seed is aimed at, the seed's frames (FRAMES, or RUN_TITLE_STAY_FACTOR times
# as many for a seed that stays) and "stays" or "roams".
#   run_title_scripts DIR SEED
run_title_scripts() {
    local dir=$1 seed=$2 kind aim stays frames
    kind=$("$BUILD/tools/make_monkey_script" --seed "$seed" --kind) || return 1
    read -r aim stays <<<"$kind"
    frames=$FRAMES
    [ "$stays" = stays ] && frames=$((FRAMES * RUN_TITLE_STAY_FACTOR))
    rm -rf "$dir" && mkdir -p "$dir/run0" "$dir/run1" &&
    "$BUILD/tools/make_monkey_script" --seed "$seed" --stream 0 --frames "$(run_title_frames 0 "$frames")" \
        --out "$dir/run0/script.txt" &&
    "$BUILD/tools/make_monkey_script" --seed "$seed" --stream 1 --frames "$(run_title_frames 1 "$frames")" \
        --out "$dir/run1/script.txt" &&
    echo "$aim $frames $stays"
}

# Plays a seed's two runs (scripts written) of FRAMES_OF_SEED frames on the
# device in DIR/device, then checks them. Sets RUN_WHY (empty when they
# passed: no crash, no sanitizer report, a clean exit and no lock over
# LOCK_SECONDS), and RUN_LOCK_S, RUN_LOCK_SCENE and RUN_SCENES as
# run_title_locks does.
#   run_title_play DIR SEED TITLE_FOLDER EVERY FRAMES_OF_SEED
run_title_play() {
    local dir=$1 seed=$2 title=$3 every=$4 frames=$5 run runOn
    runOn=$(run_title_run_on)
    RUN_WHY=""
    for run in 0 1; do
        local r="$dir/run$run"
        timeout 900 "$BUILD/host" --headless --quiet --seed "$seed" --title "$title" --root "$dir/device" \
            --out "$r" --frames "$(run_title_frames "$run" "$frames")" --run-on-locked "$runOn" \
            --every "$every" --script "$r/script.txt" \
            "$BUILD/libtitle.so" >"$r/host.txt" 2>"$r/stderr.txt"
        local rc=$? report
        report=$(run_title_report "$r/stderr.txt")
        if [ -n "$report" ]; then
            RUN_WHY="run $run: $report"
        elif [ $rc -ne 0 ]; then
            RUN_WHY="run $run: exit code $rc"
        fi
        [ -n "$RUN_WHY" ] && break
    done
    local why=$RUN_WHY
    run_title_locks "$dir"
    [ -n "$why" ] && RUN_WHY=$why
}

# A sanitizer's or a crash's report in a run's stderr, in one line: its first
# line (the error itself rather than the "DEADLYSIGNAL" that may come before)
# and where it happened: the first frame of its stack in this source folder's
# code, with file and line, or else its first frame with a file and line.
# Prints nothing when there is none.
#   run_title_report STDERR_FILE
run_title_report() {
    awk -v root="$PWD/" -v build="$BUILD" '
        # Paths shown from the source folder.
        function relative(text,    i) {
            while ((i = index(text, root)) > 0)
                text = substr(text, 1, i - 1) substr(text, i + length(root))
            return text
        }
        # Less the process id and the registers.
        function trim(line) {
            sub(/^==[0-9]+==/, "", line)
            sub(/ \(pc 0x[0-9a-f]+ .*$/, "", line)
            sub(/ at pc 0x[0-9a-f]+ .*$/, "", line)
            return relative(line)
        }
        # A path without its "." and ".." steps.
        function normal(path,    n, step, kept, k, i, out) {
            n = split(path, step, "/")
            k = 0
            for (i = 1; i <= n; ++i) {
                if (step[i] == "" || step[i] == ".")
                    continue
                if (step[i] == ".." && k > 0 && kept[k] != "..")
                    --k
                else
                    kept[++k] = step[i]
            }
            out = ""
            for (i = 1; i <= k; ++i) out = out (i > 1 ? "/" : "") kept[i]
            return out
        }
        # A file of the source folder, as the compiler named it (absolute, or
        # from the build folder): its path from there, or "" for another.
        function ours(file,    path, line) {
            if (substr(file, 1, 1) == "/") {
                if (index(file, root) != 1) return ""
                path = normal(substr(file, length(root) + 1))
            } else
                path = normal(build "/" file)
            if (path == "" || path ~ /^\.\.(\/|$)/ || (getline line < path) < 0) return ""
            close(path)
            return path
        }
        # A stack frame, "#N 0xADDRESS in FUNCTION FILE:LINE[:COLUMN]", as
        # "FUNCTION FILE:LINE"; "" for a frame with no file and line.
        function frame(line,    n, w, i, at, file, place, mine) {
            n = split(line, w, " ")
            if (n < 5 || w[3] != "in" || w[n] !~ /:[0-9]+(:[0-9]+)?$/ || w[n] ~ /^\(/)
                return ""
            at = w[4]
            for (i = 5; i < n; ++i) at = at " " w[i]
            file = w[n]
            sub(/:[0-9]+(:[0-9]+)?$/, "", file)
            split(w[n], place, ":")
            mine = ours(file)
            frameIsOurs = mine != ""
            return at " " (frameIsOurs ? mine : file) ":" place[2]
        }
        error == "" && /ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:/ { error = trim($0) }
        signal == "" && /LeakSanitizer|AddressSanitizer:DEADLYSIGNAL|Segmentation fault|Aborted/ { signal = trim($0) }
        (error != "" || signal != "") && !ended && /^ *#[0-9]+ 0x/ {
            f = frame($0)
            if (f != "" && first == "") first = f
            if (f != "" && frameIsOurs && where == "") where = f
        }
        (error != "" || signal != "") && /^SUMMARY: / { ended = 1 }
        END {
            report = error != "" ? error : signal
            if (report == "") exit
            if (where == "") where = first
            printf "%s%s\n", report, where != "" ? " at " where : ""
        }' "$1"
}

# Judges the runs' status.txt in DIR: the longest stretch of input locked
# outside cut-scenes in one run (frames the title ran; suspended frames neither
# count nor end it), and the scenes in the order first entered. Sets RUN_LOCK_S
# (its seconds), RUN_LOCK_SCENE (the scene it held in), RUN_SCENES, and RUN_WHY
# when the stretch is over LOCK_SECONDS: a round that can no longer end.
#   run_title_locks DIR
run_title_locks() {
    local dir=$1 verdict lockRun lockFrom lockTo runs=() run
    # A run that wrote no status (it did not start) stays in its place.
    for run in 0 1; do
        if [ -f "$dir/run$run/status.txt" ]; then runs+=("$dir/run$run/status.txt"); else runs+=(/dev/null); fi
    done
    verdict=$(awk -v fps="$RUN_TITLE_FPS" -f tools/monkey/status.awk "${runs[@]}")
    read -r RUN_LOCK_S RUN_LOCK_SCENE lockRun lockFrom lockTo RUN_SCENES <<<"$verdict"
    RUN_WHY=""
    if awk -v s="$RUN_LOCK_S" -v l="$LOCK_SECONDS" 'BEGIN { exit !(s > l) }'; then
        RUN_WHY="input locked ${RUN_LOCK_S} s outside cut-scenes in scene $RUN_LOCK_SCENE (run $lockRun, frames $lockFrom to $lockTo)"
    fi
}

export -f run_title_frames run_title_run_on run_title_scripts run_title_play run_title_report run_title_locks
