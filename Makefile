# Entry points. `make run` and `make test` install what is missing, build and go.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 30
SWEEP_SECONDS ?= 600
SWEEP_ORDER ?= $(shell date +%s)
PREFIX ?= /usr/local
CMAKE_GENERATE = cmake -G Ninja -Wno-dev

.PHONY: setup build configure-test test sweep run release install package bench fuzz clean

setup:
	@bash tools/setup.sh

# The program and the tools, without tests and benchmarks.
build: setup
	@$(CMAKE_GENERATE) -S . -B build -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -Og" \
	    -DENGINE2D_TESTS=OFF -DENGINE2D_BENCH=OFF >/dev/null
	@cmake --build build -j $(JOBS)

# Every test, built once with AddressSanitizer and UndefinedBehaviorSanitizer and run under
# them with leak checks. Line tables are all the debug information the sanitizers' reports use,
# and the build is not optimised: compiling costs far more than running the tests.
# The layering tests read CMake's code model of build-test; CMake answers the queries that exist
# when it starts, so the query goes in before the first configure.
configure-test: setup
	@mkdir -p build-test/.cmake/api/v1/query/client-layering
	@touch build-test/.cmake/api/v1/query/client-layering/codemodel-v2
	@$(CMAKE_GENERATE) -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O0" \
	    -DENGINE2D_SANITIZE=ON >/dev/null

test: configure-test
	@cmake --build build-test -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --test-dir build-test -j $(JOBS) --output-on-failure --timeout 900

# The game program on the sample bundle: in a window when a display exists, else headless for
# three seconds with a screenshot of the last frame.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then build/sources/launch/game_client; \
	else build/sources/launch/game_client --headless --frames 180 \
	    --screenshot build/game_client.png; fi

# The optimised program with what it installs: the pak tool, the CSB converter, the sample
# bundle, the manual pages and the script API reference.
# The benchmarks share build-release and its settings.
release: setup
	@$(CMAKE_GENERATE) -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DENGINE2D_TESTS=OFF >/dev/null
	@cmake --build build-release -j $(JOBS) --target game_client pakwriter csbconverter sample_bundle \
	    script_api_reference package_documents format_pages

# games/game_client, bin/game_client_pak and bin/game_client_csb, share/game_client/bundle/,
# their manual pages and share/doc/game-client/ (the script API reference, the file formats'
# pages and the guide to paks) under PREFIX.
install: release
	cmake --install build-release --prefix $(PREFIX)

# A Debian package of the same files under /usr, written into build-release/ and checked by
# lintian (an error fails the target).
package: release
	cpack --config build-release/GameClientPackage.cmake
	@bash tools/check_package.sh "$$(ls -t build-release/game-client_*.deb | head -n 1)"

bench: release
	@cmake --build build-release -j $(JOBS)
	@for b in build-release/bench/*_bench; do echo "== $$b"; $$b || exit 1; done

fuzz: setup
	@CC=clang CXX=clang++ $(CMAKE_GENERATE) -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DENGINE2D_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@mkdir -p build-fuzz/artifacts; passed=0; failed=0; report=""; \
	for f in build-fuzz/fuzz/fuzz_*; do \
	    name=$${f##*/fuzz_}; mkdir -p build-fuzz/corpus/$$name; \
	    echo "== $$name"; \
	    if UBSAN_OPTIONS=print_stacktrace=1 $$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	        -artifact_prefix=build-fuzz/artifacts/$$name- build-fuzz/corpus/$$name fuzz/corpus/$$name; \
	    then passed=$$((passed + 1)); report="$$report$$name: clean\n"; \
	    else status=$$?; failed=$$((failed + 1)); \
	        report="$$report$$name: FAILED (exit $$status; inputs in build-fuzz/artifacts/)\n"; fi; \
	done; \
	printf "== fuzz results\n$$report"; echo "fuzz: $$passed passed, $$failed failed"; \
	test $$failed -eq 0

# The script-call sweep with the full battery of wrong values, in the sanitized program over
# JOBS shards side by side, for SWEEP_SECONDS: every function a script reaches, then calls with
# random values in random positions (0: the whole pass, however long, and nothing after). A
# crash is reported with its call and the sweep goes on past it; ends with each shard's result
# (calls and output in build-test/sweep/). The functions come in an order shuffled by
# SWEEP_ORDER (by default the time), so that runs cut short by the time reach other functions;
# give a run's SWEEP_ORDER again to repeat it.
sweep: configure-test
	@cmake --build build-test -j $(JOBS) --target game_client
	@mkdir -p build-test/sweep; \
	for shard in $$(seq 0 $$(($(JOBS) - 1))); do \
	    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	        sh tests/sources/launch/sweep/run_sweep.sh \
	        build-test/sources/launch/game_client tests/sources/launch/sweep/script_sweep.lua \
	        build-test/sweep/shard-$$shard full $$shard $(JOBS) resume $(SWEEP_SECONDS) \
	        $(SWEEP_ORDER) \
	        >build-test/sweep/shard-$$shard.txt 2>&1 & \
	done; wait; failed=0; \
	for shard in $$(seq 0 $$(($(JOBS) - 1))); do \
	    cat build-test/sweep/shard-$$shard.txt; \
	    tail -n 1 build-test/sweep/shard-$$shard.txt | grep -q '^sweep (shard' \
	        || failed=$$((failed + 1)); \
	done; \
	echo "sweep: $$(($(JOBS) - failed)) passed, $$failed failed"; test $$failed -eq 0

clean:
	rm -rf build build-test build-release build-fuzz
