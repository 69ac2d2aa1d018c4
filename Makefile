# Two commands for a fresh Debian machine: `make play` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
RELEASE_BUILD ?= build-release
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build test play bench clean test-asan fuzz ladder server release

all: build

deps:
	@sh scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

play: build
	@sh scripts/play.sh $(BUILD) $(ARGS)

# The reference leaderboard and activity server on 127.0.0.1:8610; the game reaches it with
# --server http://127.0.0.1:8610 (or ZK_SERVER). ARGS passes --port and --db.
server: configure
	@cmake --build $(BUILD) -j $(JOBS) --target zephon-board
	@$(BUILD)/apps/zephon-board $(ARGS)

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benches
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

# The Release build the speed figures come from: optimised with a profile of headless races.
release: deps
	@sh scripts/release-build.sh $(RELEASE_BUILD) $(JOBS)

# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer. Leaks inside the video
# and audio driver libraries are not ours and are suppressed by name in scripts/lsan.supp.
# Mesa's software driver is loaded and unloaded by EGL within a test, so its leaks would be reported
# from an unknown module that no suppression can name; keeping it loaded keeps its name.
ASAN_DRI := $(firstword $(wildcard /usr/lib/*/dri/swrast_dri.so))
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZK_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && \
	  LD_PRELOAD=$(ASAN_DRI) ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0 \
	  UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  ctest --output-on-failure -j $(JOBS)

# Builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS on its corpus.
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZK_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@sh fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The campaign ladder: each seed's campaign from a fresh record, then win rate and races needed per
# level drawn to $(LADDER_OUT)/ladder.png. Drawing needs matplotlib, which nothing else does, so it
# is installed here only.
LADDER_OUT ?= $(BUILD)/ladder
LADDER_SEEDS ?= 1 2 3
LADDER_UNTIL ?= 40
# Debian's own interpreter, which is the one python3-matplotlib installs into.
LADDER_PYTHON ?= /usr/bin/python3
ladder: build
	@if ! dpkg-query -W -f='$${Status}' python3-matplotlib 2>/dev/null | grep -q "install ok installed"; then \
	  echo "ladder: installing python3-matplotlib"; \
	  if [ "$$(id -u)" -eq 0 ]; then SUDO=""; else SUDO=sudo; fi; \
	  $$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  $$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends python3-matplotlib; \
	fi
	@mkdir -p $(LADDER_OUT)
	@for s in $(LADDER_SEEDS); do \
	  $(BUILD)/apps/zephon-sim --campaign --until $(LADDER_UNTIL) --seed $$s || exit 1; \
	done > $(LADDER_OUT)/campaign.jsonl
	@$(LADDER_PYTHON) scripts/ladder.py $(LADDER_OUT)/campaign.jsonl -o $(LADDER_OUT)/ladder.png

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(RELEASE_BUILD)
