# One-command entry points: every target installs what is missing before it builds.
DEBIAN_PACKAGES := cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libpugixml-dev libfreetype-dev libpng-dev fonts-dejavu-core libegl-dev libgl-dev libgl1-mesa-dri
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure-dev configure-release build-dev build-release test demo pictures bench clean fuzz

deps:
	@missing=""; \
	for p in $(DEBIAN_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  $(SUDO) apt-get update -q && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing; \
	fi

configure-dev: deps
	cmake --preset dev

configure-release: deps
	cmake --preset release

build-dev: configure-dev
	cmake --build --preset dev -j $(JOBS)

build-release: configure-release
	cmake --build --preset release -j $(JOBS)

# Every test in a process of its own, and every test binary once more whole in one process, in
# an order shuffled anew each run (the <Binary>.WholeShuffled entries).
test: build-dev
	ctest --test-dir build/dev --output-on-failure -j $(JOBS)

# The demo writes a picture of each step that changes what a scenario shows.
DEMO_PICTURES := build/release/pictures

demo: build-release
	rm -rf $(DEMO_PICTURES)
	./build/release/bin/QOR3DAppDemoHost --pictures $(DEMO_PICTURES)
	@echo "the demo's pictures: $$(ls $(DEMO_PICTURES) 2>/dev/null | wc -l) in $(DEMO_PICTURES)"

# The README's pictures, made again by the demo from the scenarios that show them.
pictures: build-release
	./build/release/bin/QOR3DAppDemoHost --readme-pictures docs/pictures
	@echo "the README's pictures: $$(ls docs/pictures/*.png 2>/dev/null | wc -l) in docs/pictures"

bench: deps
	cmake --preset release -DQOR_BUILD_BENCH=ON
	cmake --build --preset release -j $(JOBS)
	./build/release/bin/QOR3DAppBenchmarks

# Fuzzing, never part of test: clang's libFuzzer over the readers (fuzz/README.md), each target run
# for FUZZ_SECONDS. A finding does not end a target's time; findings land in build/fuzz/findings
# and make the run fail once every target had its time.
FUZZ_PACKAGES := clang libclang-rt-14-dev
FUZZ_SECONDS ?= 60
# The readers save settings with a flush to disk: a memory-backed folder keeps that cheap.
FUZZ_TMPDIR ?= $(if $(wildcard /dev/shm),/dev/shm,/tmp)

fuzz:
	@$(MAKE) --no-print-directory deps DEBIAN_PACKAGES="$(DEBIAN_PACKAGES) $(FUZZ_PACKAGES)"
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	@found=0; \
	for target in build/fuzz/bin/QORFuzz*; do \
	  name=$$(basename $$target); \
	  corpus=build/fuzz/corpus/$$name; findings=build/fuzz/findings/$$name; \
	  dict=build/fuzz/fuzz/dicts/$$name.dict; \
	  rm -rf $$findings; mkdir -p $$corpus $$findings build/fuzz/logs; \
	  echo "== $$name: $(FUZZ_SECONDS) s"; \
	  TMPDIR=$(FUZZ_TMPDIR) UBSAN_OPTIONS=print_stacktrace=1 $$target -fork=1 -ignore_crashes=1 \
	    -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=$$findings/ $$( [ -f $$dict ] && echo -dict=$$dict ) \
	    $$corpus build/fuzz/fuzz/seeds/$$name > build/fuzz/logs/$$name.log 2>&1; \
	  grep -E '^#[0-9]+: cov' build/fuzz/logs/$$name.log | tail -1; \
	  count=$$(ls $$findings | wc -l); \
	  if [ $$count -gt 0 ]; then found=1; echo "   $$count finding(s) in $$findings, log build/fuzz/logs/$$name.log"; fi; \
	done; \
	exit $$found

clean:
	rm -rf build
