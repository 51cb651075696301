# make play         set up, build and start the game
# make test         set up, build and run every test
# make fuzz         run each fuzz target for ten minutes (FUZZ_SECONDS), four at once
# make fuzz-smoke   a few seconds of each fuzz target with a fixed seed, as CI runs them
# make stress       the long runs: 1,000 kills during saves, 500 races in one process
# make bench        the benchmarks, in a Release build, with their ratios to real time
#                   (BASELINE=another/build/dragrace measures that binary beside this one), then
#                   window frames against glxgears side by side (WINDOW_ROUNDS rounds)
# make balance      race the shipped content with dragrace-balance; fails on a designer warning
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
TEST_BUILD_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DDRAGRACE_WERROR=ON
# A CI clone is built once and thrown away: light optimisation, no debug information, checks kept.
TEST_BUILD_FLAGS += -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O1
# Each source compiled on its own, so that the warnings-as-errors build proves it includes what
# it uses (the sanitizer and fuzz builds keep the unity groups).
TEST_BUILD_FLAGS += -DDRAGRACE_UNITY=OFF
endif

FUZZ_SECONDS ?= 600
# Rounds of the window frame benchmark (glxgears, the menu and a race side by side).
WINDOW_ROUNDS ?= 3

.PHONY: setup build play test test-sanitize fuzz fuzz-smoke stress bench balance format clean

setup:
	@bash scripts/setup

build: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) $(TEST_BUILD_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@bash scripts/play $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The shipped content's balance: the sweep of docs/balance.md, its warnings only.
balance: build
	@$(BUILD)/dragrace-balance --content assets --quiet

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: setup
	@cmake -S . -B $(BUILD)-asan -G Ninja $(CMAKE_FLAGS) -DDRAGRACE_SANITIZE=ON -DDRAGRACE_DESKTOP=OFF \
	  -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS)
	@cd $(BUILD)-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# The fuzz targets with clang's libFuzzer under the sanitizers (tools/fuzz); findings go to
# $(BUILD)-fuzz/fuzz-findings/.
fuzz: setup
	@tools/fuzz --build $(BUILD)-fuzz --seconds $(FUZZ_SECONDS) --jobs 4

fuzz-smoke: setup
	@tools/fuzz --build $(BUILD)-fuzz --seconds 5 --seed 1 --jobs 4

# The kill-during-save and soak tests at full size; each test run keeps a short run of them.
stress: build
	@cd $(BUILD) && DRAGRACE_STRESS=1 ctest --output-on-failure --verbose \
	  -R 'WriterKilledMidSave|RaceSoak' | grep -E 'kills during saves|races \(|tests passed|Failed'

bench: setup
	@cmake -S . -B $(BUILD)-bench -G Ninja $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release \
	  -DDRAGRACE_BENCH=ON -DDRAGRACE_TESTS=OFF >/dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS) --target dragrace dragrace_bench
	@DRAGRACE_BASELINE="$(BASELINE)" bash bench/run $(BUILD)-bench
	@bash bench/window_frames.sh $(BUILD)-bench $(WINDOW_ROUNDS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-fuzz $(BUILD)-bench
