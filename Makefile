# The two commands a new machine needs: `make run` and `make test`.
# Each installs the Debian packages that are missing, configures and builds.

PACKAGES := build-essential cmake ninja-build pkg-config \
            libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core \
            libbox2d-dev nlohmann-json3-dev libcurl4-openssl-dev libstb-dev \
            libspdlog-dev libcli11-dev zlib1g-dev libgtest-dev libgmock-dev googletest \
            libbenchmark-dev libcpp-httplib-dev clang libclang-rt-14-dev \
            libnotify-dev libnotify-bin clickhouse-server clang-format \
            desktop-file-utils appstream libwebp-dev
# Only `make deb` needs these: the package's dependencies and its check.
DEB_PACKAGES := dpkg-dev lintian

BUILD      ?= build
# Where `make install` puts the game: the player's own programs by default;
# PREFIX=/usr/local (or /usr) with sudo for every user of the machine.
PREFIX     ?= $(HOME)/.local
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 60
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all setup configure build run test asan bench fuzz format format-check clean install uninstall deb

all: build

# Installs only what is missing, so a ready machine never touches the network.
setup:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

$(BUILD)/build.ninja: | setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: setup $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# With a display the game opens its window; without one it plays the headless demo,
# a first start each time (the consent is asked again in a fresh data folder).
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  $(BUILD)/bin/salon; \
	else \
	  rm -rf $(BUILD)/demo-data; \
	  $(BUILD)/bin/salon --headless --data-dir $(BUILD)/demo-data --script assets/scripts/demo.txt; \
	fi

test: build format-check
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The programs in PREFIX/bin, their assets and art in PREFIX/share/pellory-hair-salon,
# the launcher entry, icons, AppStream metadata and manual pages; `make uninstall`
# removes exactly that. A player's data folder is never touched.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

uninstall:
	cmake -DPREFIX=$(PREFIX) -P cmake/Uninstall.cmake

# A Debian package in build-deb/package/, from a release build of its own with the
# programs in /usr/games as Debian keeps games, checked by lintian.
deb: setup
	@$(MAKE) --no-print-directory setup PACKAGES="$(DEB_PACKAGES)"
	cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DSALON_TESTS=OFF -DSALON_BENCH=OFF \
	  -DCMAKE_INSTALL_BINDIR=games
	cmake --build build-deb -j $(JOBS)
	rm -rf build-deb/package
	cd build-deb && cpack -G DEB
	lintian --fail-on error build-deb/package/*.deb

# Every C++ file git knows, as .clang-format lays it out.
CXX_SOURCES = $$(git ls-files '*.cpp' '*.h')

format: setup
	@clang-format -i $(CXX_SOURCES)

format-check: setup
	@out=$$(clang-format --dry-run --Werror $(CXX_SOURCES) 2>&1) && exit 0; \
	echo "These files are not formatted as .clang-format says:"; \
	echo "$$out" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/  \1/p' | sort -u; \
	echo "$$out" | grep -q ': error: ' || echo "$$out"; \
	echo "Run 'make format' to fix them."; exit 1

asan: setup
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSALON_SANITIZE=ON -DSALON_BENCH=OFF
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j $(JOBS)

bench: setup
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DSALON_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bin/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

fuzz: setup
	CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSALON_FUZZ=ON \
	  -DSALON_TESTS=OFF -DSALON_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS)
	@for f in build-fuzz/bin/fuzz_*; do echo "== $$f"; \
	  mkdir -p build-fuzz/corpus/$$(basename $$f); \
	  $$f -max_total_time=$(FUZZ_SECONDS) build-fuzz/corpus/$$(basename $$f) fuzz/corpus/$$(basename $$f) || exit 1; \
	done

clean:
	rm -rf $(BUILD) build-asan build-bench build-fuzz
