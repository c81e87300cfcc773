# Front door. `make test` and `make run` work on a fresh Debian machine.

PACKAGES := g++ cmake ninja-build pkg-config zlib1g-dev libboost-dev libvorbis-dev sox \
            libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libglibmm-2.4-dev \
            libpng-dev googletest libgtest-dev libgmock-dev libbenchmark-dev libsdl2-mixer-dev \
            nlohmann-json3-dev espeak-ng libsdl2-dev xvfb
FUZZ_PACKAGES := clang libclang-rt-14-dev

JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps fuzz-deps test tsan bench run fuzz exhaustive clean content monkey damage

# Installs only what is missing; asks apt for its lists only then.
deps:
	@missing=""; for p in $(PACKAGES) $(EXTRA_PACKAGES); do \
	    dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	    echo "installing:$$missing"; \
	    $(SUDO) apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

# LeakSanitizer cannot run where its ptrace is refused (some sandboxes): a
# probe decides, and only then are leaks left unchecked. Its stop-the-world
# tracer can fault walking a thread's dynamic TLS blocks once Mesa's driver
# has added some (this toolchain's runtime); not tracking __tls_get_addr
# avoids that walk.
test: deps
	@mkdir -p build && printf 'int main(void) { return 0; }\n' > build/lsan-probe.c && \
	cc -fsanitize=address build/lsan-probe.c -o build/lsan-probe && \
	leaks=1 && \
	if ASAN_OPTIONS=detect_leaks=1 ./build/lsan-probe 2>&1 | grep -q "LeakSanitizer"; then \
	    echo "LeakSanitizer cannot run here: leak checks off"; leaks=0; fi && \
	export ASAN_OPTIONS=detect_leaks=$$leaks:abort_on_error=1:intercept_tls_get_addr=0 \
	       UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 && \
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBV_SANITIZE=ON -DBV_TESTS=ON -DBV_WERROR=ON && \
	cmake --build build/test -j $(JOBS) && \
	cd build/test && ctest --output-on-failure -j $(JOBS) --timeout 60 --no-tests=error

# The save path's kill soak: SOAK_KILLS SIGKILLs at random moments of a save,
# reporting those that landed inside the atomic write and inside the companion
# write. Minutes of work, so not part of `make test`; a release build, since a
# sanitizer's slow process start and exit would multiply them.
SOAK_KILLS ?= 10000
.PHONY: soak
soak: deps
	cmake -S . -B build/soak -G Ninja -DCMAKE_BUILD_TYPE=Release -DBV_TESTS=ON
	cmake --build build/soak -j $(JOBS) --target test_engine_foundation
	BV_SOAK_KILLS=$(SOAK_KILLS) build/soak/tests/test_engine_foundation \
	    --gtest_also_run_disabled_tests --gtest_filter='BackupFileSoak.*'

# ThreadSanitizer over the tests where the audio mixer thread meets the game
# thread: its own build (it cannot share one with AddressSanitizer), of only
# those tests, to stay quick on two cores.
tsan: deps
	cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBV_TSAN=ON -DBV_TESTS=ON
	cmake --build build/tsan -j $(JOBS) --target tsan_audio
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ./build/tsan/tests/tsan_audio

# The monkey: the whole title in the headless host, on the sanitizer build of
# host and title and the placeholder content, under random child-like input
# from a seed (tools/monkey/monkey.sh). Each seed is drawn to one activity, 12
# to 20 in turn, and now and then walks the way into it (trying out the map
# puzzle on the way to the clue hunt, tracing the first shapes in sand tracing,
# the coconut game in the exploration); the rest is random. Of every 27
# seeds, 1 to 18 roam (Home and the back button take them out, the next walk
# back in) and 19 to 27 stay in their activity, playing it for minutes (no
# Home, no back button, no walk while inside, twice the frames; the shapes
# traced and the coconut game played after 35 s of play there).
# It fails on a crash, a sanitizer report, a non-zero exit, input locked for
# more than MONKEY_LOCK_SECONDS (30) seconds of game time outside cut-scenes
# (a round that can no longer end: a run that reaches its last frame locked
# runs on without input until the title takes input again, so the lock is
# judged wherever in a run it begins), or, for the default run (27 seeds of
# 3600 frames) or a larger one, an activity 12 to 20 that no seed entered; a
# smaller MONKEY_SEEDS or MONKEY_FRAMES run only warns of it. It cannot see a
# round that stops ending in an activity that never locks input (the
# bubbles, the tangram, the treasure room, counting: their tests of the
# round's end cover them), nor a fault that needs more play in one activity
# than a staying seed gives it (about 80 to 100 s a run). The default takes
# about six minutes on two cores after make test. Prints each seed's activity,
# scenes, longest lock and replay command, and which activities the run
# entered; a failing seed's frames, mix and logs stay in build/monkey/<seed>.
# Empty: the runner's defaults.
MONKEY_SEEDS ?=
MONKEY_FRAMES ?=
MONKEY_LOCK_SECONDS ?=
monkey: deps
	MONKEY_SEEDS=$(MONKEY_SEEDS) MONKEY_FRAMES=$(MONKEY_FRAMES) MONKEY_LOCK_SECONDS=$(MONKEY_LOCK_SECONDS) \
	    MONKEY_JOBS=$(JOBS) tools/monkey/monkey.sh

# The title on damaged content (tools/damage/damage.sh): per seed a copy of the
# placeholder folder with a tenth of its files deleted, cut short, bit-flipped
# or emptied, or every file of one kind removed, or the save records damaged,
# all from the seed; run as the monkey runs (sanitizer build, that seed's
# input). Fails on a crash, a sanitizer report, a non-zero exit or input
# locked over DAMAGE_LOCK_SECONDS (30) s outside cut-scenes (judged to its
# end, past a run's last frame, as the monkey judges it); reports per
# damaged file the debug lines it brought out, counting files that said
# nothing though used and files with several different lines. Minutes of
# work, so not part of make test. DAMAGE_MODE (share, kind, save) fixes the
# damage for every seed. Empty: the runner's defaults (6 seeds, 3600 frames).
DAMAGE_SEEDS ?=
DAMAGE_FRAMES ?=
DAMAGE_MODE ?=
DAMAGE_LOCK_SECONDS ?=
damage: deps
	DAMAGE_SEEDS=$(DAMAGE_SEEDS) DAMAGE_FRAMES=$(DAMAGE_FRAMES) DAMAGE_MODE=$(DAMAGE_MODE) \
	    DAMAGE_LOCK_SECONDS=$(DAMAGE_LOCK_SECONDS) DAMAGE_JOBS=$(JOBS) tools/damage/damage.sh

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBV_TESTS=ON -DBV_BENCH=ON -DBV_WERROR=OFF
	cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/bench_*; do echo "== $$b"; \
	    GALLIUM_DRIVER=llvmpipe LP_NUM_THREADS=1 MESA_SHADER_CACHE_DISABLE=true $$b; done

# The host runs the title on the placeholder folder (make content): in a
# window with a display, else headless with its built-in script, writing its
# frames, mix and logs to build/run/out. The device's folders (the player's
# save among them) stay in build/run/device from run to run.
run: content
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBV_TESTS=OFF -DBV_WERROR=OFF
	cmake --build build/release -j $(JOBS)
	@if ! nm -D --defined-only build/release/libtitle.so 2>/dev/null | grep -qw CreateApp; then \
	    echo "Nothing to run yet: the title library exports no CreateApp (the title is not built)."; \
	else build/release/host --root build/run/device --title build/content/Title --out build/run/out \
	    build/release/libtitle.so; fi

# The placeholder title folder (art, voice and music made from
# content/manifest.json) in build/content/Title; clips are cached in
# build/content/cache, so a second run only writes what changed.
content: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBV_TESTS=OFF -DBV_WERROR=OFF
	cmake --build build/release -j $(JOBS) --target make_content
	build/release/tools/make_content --manifest content/manifest.json --out build/content/Title \
	    --cache build/content/cache --jobs $(JOBS)

# FUZZ_SECONDS per harness.
FUZZ_SECONDS ?= 60
fuzz: deps
	@$(MAKE) --no-print-directory deps PACKAGES="$(FUZZ_PACKAGES)"
	CC=clang CXX=clang++ CXXFLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
	    LDFLAGS="-fsanitize=address,undefined" \
	    cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBV_TESTS=OFF -DBV_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS)
	@for f in build/fuzz/fuzz/fuzz_*; do n=$$(basename $$f); mkdir -p build/fuzz/corpus/$$n; \
	    seeds=""; [ -d fuzz/corpus/$$n ] && seeds=fuzz/corpus/$$n; \
	    echo "== $$n"; $$f -max_total_time=$(FUZZ_SECONDS) -max_len=65536 build/fuzz/corpus/$$n $$seeds || exit 1; done

# Checks over every 32-bit input (the square roots): minutes of CPU even in a
# release build, too slow for make test, so a target of their own.
exhaustive: deps
	cmake -S . -B build/exhaustive -G Ninja -DCMAKE_BUILD_TYPE=Release -DBV_TESTS=ON -DBV_WERROR=ON
	cmake --build build/exhaustive -j $(JOBS) --target exhaustive
	@for e in build/exhaustive/tests/exhaustive_*; do echo "== $$e"; BV_THREADS=$(JOBS) $$e || exit 1; done

clean:
	rm -rf build
