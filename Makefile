# make        build the game and its tools into build/
# make run    build, then play in a window (make run-headless: the driver)
# make wasm   build the headless driver for Node with Emscripten into build-wasm/
# make web    build the game for the browser into build-web/site/ (make serve-web: serve it
#             on 127.0.0.1:8080; PORT=N another port; LAN=1 on this machine's network
#             addresses too, to open it from a phone on the same network)
# make test   build, then run every test: plain (with the driver under Node held
#             against the native one), then under AddressSanitizer and
#             UndefinedBehaviorSanitizer, then each fuzz target for a bounded time,
#             and build the program as a packager would (Release, GCC and clang)
# Warnings are errors in these builds (ZANDORIX_WERROR); a build configured
# by hand, without it, is not stopped by one.
# Each installs the Debian packages it needs first (apt-get, with sudo when not root).
# (FreeType and the two X11 font packages are only for the font generator, so that
# the test that regenerates win16/fonts runs; the build itself does not need them.
# `file` is for cpack's Debian package, fontconfig's fc-cache for the font cache
# that the tests' window manager reads; weston is the Wayland compositor of the
# tests (pkgconf finds Wayland's client library for the build); terser shortens
# the web build's JavaScript; python3-brotli lets tools/serve-web.py send
# brotli; libxdamage-dev and libxtst-dev build bench-xpaint, which reads off
# the X server when a window shows its pixels; ATK, its AT-SPI bridge and libdbus
# build the windowed game's bridge to screen readers, and at-spi2-core, dbus-daemon
# and Python's AT-SPI client (python3-gi, gir1.2-atspi-2.0) test it.)

JOBS ?= $(shell nproc)
# The project's own configure options, for every build made here.
OWN := -DZANDORIX_WERROR=ON
FUZZ_SECONDS ?= 30

PACKAGES := cmake make g++ clang libclang-rt-14-dev \
            libgtest-dev libbenchmark-dev libpng-dev zlib1g-dev \
            libfreetype-dev xfonts-75dpi xfonts-base \
            libsdl2-dev libx11-dev libxdamage-dev libxtst-dev xvfb xdotool imagemagick x11-utils \
            pkgconf desktop-file-utils appstream file openbox weston fontconfig wmctrl lintian \
            emscripten terser python3-brotli \
            libatk1.0-dev libatk-bridge2.0-dev libdbus-1-dev \
            at-spi2-core dbus-daemon python3-gi gir1.2-atspi-2.0
# Node runs the driver's build for Node (and Emscripten's own tools). It is
# installed only when there is no `node` at all: a machine may have its own.
NODE_PACKAGE := nodejs
# Debian's Emscripten finds its JavaScript modules there.
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs

.PHONY: all deps build wasm web serve-web run run-headless test test-plain test-asan test-fuzz \
        test-release bench clean \
        web-test-deps

all: build

# $(call install,PACKAGES,COMMAND:PACKAGE ...) installs those of the Debian
# PACKAGES that are missing, and the package of each COMMAND that is not on the
# PATH: a machine may have its own Node, beside which Debian's npm would not
# install.
define install
	@missing=""; \
	for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	for c in $(2); do \
	  command -v $${c%%:*} >/dev/null || missing="$$missing $${c#*:}"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi; \
	  $$sudo apt-get update -q && \
	  $$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install,$(PACKAGES),node:$(NODE_PACKAGE))

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo $(OWN)
	cmake --build build -j $(JOBS)

# The headless driver for Node (zandorix-headless.js and .wasm), which the
# plain tests run against the native one.
wasm: deps
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B build-wasm -DCMAKE_BUILD_TYPE=MinSizeRel -DZANDORIX_WEB=OFF $(OWN)
	$(EMSCRIPTEN_ENV) cmake --build build-wasm -j $(JOBS)

# The game for the browser: the site in build-web/site/, as small as
# Emscripten makes it (the driver is not part of it).
web: deps
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=MinSizeRel -DZANDORIX_HEADLESS=OFF $(OWN) \
	  -DCMAKE_CXX_FLAGS_MINSIZEREL="-Oz -DNDEBUG"
	$(EMSCRIPTEN_ENV) cmake --build build-web -j $(JOBS)

# The site on http://127.0.0.1:$(PORT)/ (the address is printed) until stopped;
# with LAN=1 on the machine's network addresses too. (Emscripten runs on
# Python, so python3 is there; Debian's, whose brotli module is installed
# above, when there is one.)
PORT ?= 8080
PYTHON ?= $(firstword $(wildcard /usr/bin/python3) python3)
serve-web: web
	$(PYTHON) tools/serve-web.py --port $(PORT) $(if $(LAN),--lan) build-web/site

run: build
	./build/zandorix

# The same program with no display, reading driver commands (see README).
run-headless: build
	./build/zandorix-headless

test: test-plain test-asan test-fuzz test-release

# The browser tests (tests/web) run in the plain build's CTest, against
# the site, in Debian's Chromium, through the npm packages their lock file
# pins (puppeteer-core, which never downloads a browser).
WEB_TEST_MODULES := tests/web/node_modules/.package-lock.json

web-test-deps:
	$(call install,chromium,node:nodejs npm:npm)

$(WEB_TEST_MODULES): tests/web/package.json tests/web/package-lock.json | web-test-deps
	cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund

test-plain: build wasm web $(WEB_TEST_MODULES)
	ctest --test-dir build --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DZANDORIX_SANITIZE=ON -DZANDORIX_BENCH=OFF $(OWN) \
	  -DZANDORIX_WEB_TESTS=OFF
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir build-asan --output-on-failure -j $(JOBS)

test-fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo $(OWN) \
	  -DZANDORIX_FUZZ=ON -DZANDORIX_TESTS=OFF -DZANDORIX_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target fuzzers
	@for f in $(CURDIR)/build-fuzz/fuzz/fuzz-*; do \
	  [ -x "$$f" ] || continue; \
	  name=$$(basename $$f | sed 's/^fuzz-//'); \
	  seeds=$(CURDIR)/fuzz/corpus/$$name; \
	  corpus=$(CURDIR)/build-fuzz/corpus-$$name; \
	  mkdir -p $$corpus; \
	  options=$(CURDIR)/fuzz/fuzz-$$name.options; \
	  extra=$$( [ -f $$options ] && grep -v '^#' $$options ); \
	  echo "== $$f for $(FUZZ_SECONDS) s" $$extra; \
	  log=$(CURDIR)/build-fuzz/$$name.log; \
	  if ! $$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
	      -artifact_prefix=$(CURDIR)/build-fuzz/$$name- \
	      $$extra $$corpus $$( [ -d $$seeds ] && echo $$seeds ) > $$log 2>&1; then \
	    tail -n 60 $$log; echo "fuzz-$$name failed; its output is in $$log," \
	      "the input that failed in $(CURDIR)/build-fuzz/$$name-*"; exit 1; \
	  fi; \
	  grep -E '^(#[0-9]+[[:space:]]+DONE|Done|stat::number_of_executed_units)' $$log; \
	done

# The program built as a distribution's package or a user builds it, with
# each compiler: the Release build type, without the tests and benchmarks
# (the builds above run those), its warnings errors here all the same.
RELEASE_COMPILERS := gcc:g++ clang:clang++

test-release: deps
	@for pair in $(RELEASE_COMPILERS); do \
	  cc=$${pair%%:*}; cxx=$${pair#*:}; dir=build-release-$$cc; \
	  echo "== Release build with $$cxx in $$dir"; \
	  CC=$$cc CXX=$$cxx cmake -S . -B $$dir -DCMAKE_BUILD_TYPE=Release $(OWN) \
	    -DZANDORIX_TESTS=OFF -DZANDORIX_BENCH=OFF -DZANDORIX_WEB_TESTS=OFF && \
	  cmake --build $$dir -j $(JOBS) || { echo "the Release build with $$cxx failed"; exit 1; }; \
	done

bench: build web $(WEB_TEST_MODULES)
	@for b in build/bench/bench-*; do [ -x "$$b" ] && $$b; done
	bench/startup/run.sh build/zandorix
	bench/resize/run.sh build/zandorix
	bench/input/run.sh build/zandorix
	node bench/web/run.mjs

clean:
	rm -rf build build-asan build-fuzz build-web build-wasm build-release-gcc build-release-clang
