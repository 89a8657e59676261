# One-command entry points: every target installs what is missing before it builds.
DEBIAN_PACKAGES := cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libpugixml-dev libfreetype-dev fonts-dejavu-core
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure-dev configure-release build-dev build-release test demo bench clean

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

test: build-dev
	ctest --test-dir build/dev --output-on-failure -j $(JOBS)

demo: build-release
	./build/release/bin/QOR3DAppDemoHost

bench: deps
	cmake --preset release -DQOR_BUILD_BENCH=ON
	cmake --build --preset release -j $(JOBS)
	./build/release/bin/QOR3DAppBenchmarks

clean:
	rm -rf build
