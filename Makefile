# The two commands of the README: `make run` and `make test`. `make` alone builds.
# Each target first checks for what it needs, one line naming the groups of
# tools/install-dependencies.sh (run, test, fuzz, windows); what is missing is
# installed, and when nothing is, no package manager runs.
BUILD_DIR ?= build
TEST_BUILD_DIR ?= build-test
FUZZ_BUILD_DIR ?= build-fuzz
DEMO_DIR ?= demo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
CHECK_DEPENDENCIES = bash tools/check-dependencies.sh
# A recipe's pipeline fails when any command in it fails (make test logs through tee).
SHELL := bash
.SHELLFLAGS := -o pipefail -c
# CMake's own makefiles run as sub-makes: without this each of their steps prints
# "Entering directory" and "Leaving directory" lines around its output.
MAKEFLAGS += --no-print-directory
# What `make clean` removes; a block that adds a build directory appends it here.
BUILD_DIRS = $(BUILD_DIR) $(TEST_BUILD_DIR) $(FUZZ_BUILD_DIR)

.PHONY: all build run test demo clean-demo install uninstall clean distclean

all: build

# The user's build shows warnings and goes on; the test and fuzz builds stop at any.
build:
	@$(CHECK_DEPENDENCIES) run
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORDALIN_WERROR=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The demo squadron directory is made once and kept, so saved edits are still
# there next time; `make clean-demo` starts afresh.
demo: build
	@if [ ! -f $(DEMO_DIR)/sqdnames.stm ]; then \
		mkdir -p $(DEMO_DIR) && $(BUILD_DIR)/make_demo_squadrons $(DEMO_DIR); fi

# BUILD_DIR and DEMO_DIR may be relative (to this directory) or absolute.
run: demo
	cd $(DEMO_DIR) && $(abspath $(BUILD_DIR))/vordalin

clean-demo:
	rm -rf $(DEMO_DIR)

# Unit and script tests, then the end-to-end tests, then the short fuzz pass
# (only when the fuzz build changed since its last passing pass); the last line
# counts every test that ran.
test:
	@$(CHECK_DEPENDENCIES) run test fuzz
	cmake -S . -B $(TEST_BUILD_DIR) -DCMAKE_BUILD_TYPE=Debug -DVORDALIN_SANITIZE=ON -DVORDALIN_TESTS=ON \
		-DVORDALIN_WERROR=ON
	cmake --build $(TEST_BUILD_DIR) -j $(JOBS)
	cd $(TEST_BUILD_DIR) && ctest -L unit --no-tests=error --output-on-failure -j $(JOBS) -O unit.log
	cd $(TEST_BUILD_DIR) && ctest -L e2e --no-tests=error --output-on-failure -j $(JOBS) -O e2e.log
	$(MAKE) fuzz-build
	bash fuzz/run.sh --unless-passed $(FUZZ_BUILD_DIR) $(FUZZ_SMOKE_SECONDS) | tee $(TEST_BUILD_DIR)/fuzz.log
	@bash tests/summary.sh $(TEST_BUILD_DIR)

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX) --strip

# Removes the files `make install` put under the same PREFIX (directories stay).
uninstall:
	@bash tools/uninstall.sh $(BUILD_DIR) $(PREFIX)

# Every build directory; the demo squadrons (your saved edits) and the fuzz
# corpus stay: `make distclean` removes them too.
clean:
	rm -rf $(BUILD_DIRS)

distclean: clean clean-demo
	rm -rf fuzz-corpus

# Fuzzing (clang and libFuzzer): `make fuzz` runs each target for FUZZ_SECONDS
# on a corpus kept in fuzz-corpus/ and reports executions per second;
# `make fuzz-smoke` is the short pass of `make test`, on a corpus thrown away.
FUZZ_SECONDS ?= 120
FUZZ_SMOKE_SECONDS ?= 5

.PHONY: fuzz-build fuzz fuzz-smoke
fuzz-build:
	@$(CHECK_DEPENDENCIES) run fuzz
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORDALIN_FUZZ=ON \
		-DVORDALIN_WERROR=ON
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target make_demo_squadrons make_fuzz_seeds fuzz_targets

fuzz: fuzz-build
	bash fuzz/run.sh $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS) fuzz-corpus

fuzz-smoke: fuzz-build
	bash fuzz/run.sh $(FUZZ_BUILD_DIR) $(FUZZ_SMOKE_SECONDS)

# The key-speed benchmark: build/vordalin in an 80x25 pseudo-terminal on demo
# squadrons. Only this target builds the benchmark driver.
BENCH_RUNS ?= 7
.PHONY: bench
bench: build
	cmake --build $(BUILD_DIR) -j $(JOBS) --target vordalin_bench
	$(BUILD_DIR)/vordalin_bench $(BUILD_DIR)/vordalin $(BUILD_DIR)/make_demo_squadrons $(BENCH_RUNS)

# The README's screenshots: doc/main-menu.png and doc/roster-browser.png, taken
# by the real-terminal check (xterm under Xvfb, 80x25, 24-bit colour) from the
# demo squadrons.
.PHONY: screenshots
screenshots: build
	@$(CHECK_DEPENDENCIES) run test
	bash tests/e2e/test_real_terminal.sh $(BUILD_DIR)/vordalin $(BUILD_DIR)/make_demo_squadrons --screenshots doc

# Windows: vordalin.exe cross-built with mingw-w64, and its tests run under Wine.
# `make windows` builds build-windows/vordalin.exe (static: no DLL beside it);
# `make test-windows` builds the unit tests for Windows, runs them under Wine
# through ctest, then runs the end-to-end checks of tests/windows/ in tmux,
# comparing with the Linux build where they save.
WINDOWS_BUILD_DIR ?= build-windows
WINDOWS_TEST_BUILD_DIR ?= build-windows-test
WINDOWS_TOOLCHAIN = $(CURDIR)/cmake/mingw-w64-x86_64.cmake
BUILD_DIRS += $(WINDOWS_BUILD_DIR) $(WINDOWS_TEST_BUILD_DIR)

.PHONY: windows test-windows
windows:
	@$(CHECK_DEPENDENCIES) run windows
	cmake -S . -B $(WINDOWS_BUILD_DIR) -DCMAKE_TOOLCHAIN_FILE=$(WINDOWS_TOOLCHAIN) -DCMAKE_BUILD_TYPE=Release \
		-DVORDALIN_WERROR=OFF
	cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS) --target vordalin

test-windows: windows build
	@$(CHECK_DEPENDENCIES) run test windows
	cmake -S . -B $(WINDOWS_TEST_BUILD_DIR) -DCMAKE_TOOLCHAIN_FILE=$(WINDOWS_TOOLCHAIN) -DCMAKE_BUILD_TYPE=Debug \
		-DVORDALIN_TESTS=ON -DVORDALIN_WERROR=ON
	cmake --build $(WINDOWS_TEST_BUILD_DIR) -j $(JOBS)
	bash tests/windows/run_tests.sh $(WINDOWS_TEST_BUILD_DIR) $(JOBS) \
		$(WINDOWS_BUILD_DIR)/vordalin.exe $(BUILD_DIR)/vordalin $(BUILD_DIR)/make_demo_squadrons

# The browser: `make web` builds build-web/ with Emscripten (index.html, the
# program as vordalin.js and vordalin.wasm, the page's scripts and the font),
# a folder that works from any static web server; `make run-web` serves it on
# 127.0.0.1 and prints the address; `make test-web` builds a page of its own
# (warnings as errors) and drives it in Debian's headless Chromium, comparing
# what it saves and prints with the Linux build. Debian's Emscripten runs its
# optimizer under the node on the PATH, which finds Debian's acorn only
# through NODE_PATH when it is not Debian's own node.
WEB_BUILD_DIR ?= build-web
WEB_CMAKE_BUILD_DIR ?= build-web-cmake
WEB_TEST_BUILD_DIR ?= build-web-test
WEB_PORT ?= 8080
WEB_ENV = NODE_PATH=/usr/share/nodejs$${NODE_PATH:+:$$NODE_PATH}
BUILD_DIRS += $(WEB_BUILD_DIR) $(WEB_CMAKE_BUILD_DIR) $(WEB_TEST_BUILD_DIR)

# $(call build_web_page,CMAKE_DIR,PAGE_DIR,WERROR)
define build_web_page
	$(WEB_ENV) emcmake cmake -S . -B $(1) -DCMAKE_BUILD_TYPE=Release -DVORDALIN_WERROR=$(3) \
		-DVORDALIN_WEB_PAGE_DIR=$(abspath $(2))
	$(WEB_ENV) cmake --build $(1) -j $(JOBS)
endef

.PHONY: web run-web test-web
web:
	@$(CHECK_DEPENDENCIES) web
	$(call build_web_page,$(WEB_CMAKE_BUILD_DIR),$(WEB_BUILD_DIR),OFF)

run-web: web
	@command -v python3 >/dev/null || { echo "make run-web serves the page with python3, which is missing" >&2; exit 1; }
	@echo "VORDALIN in the browser: http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C here stops the server)"
	cd $(WEB_BUILD_DIR) && python3 -m http.server --bind 127.0.0.1 $(WEB_PORT)

# The driver (puppeteer-core, pinned by tests/web/package-lock.json) is
# installed by npm ci, without a browser of its own, whenever the lock file
# is newer than the installed packages.
test-web: build
	@$(CHECK_DEPENDENCIES) run test web
	$(call build_web_page,$(WEB_TEST_BUILD_DIR)/cmake,$(WEB_TEST_BUILD_DIR)/page,ON)
	@command -v npm >/dev/null || { echo "make test-web needs node 18 or later and npm" >&2; exit 1; }
	@if [ ! -f tests/web/node_modules/.package-lock.json ] || \
		[ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then \
		echo "npm ci (tests/web)"; cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund; fi
	bash tests/web/run_tests.sh $(WEB_TEST_BUILD_DIR)/page $(BUILD_DIR)/vordalin $(BUILD_DIR)/make_demo_squadrons \
		$(WEB_TEST_BUILD_DIR)

# Release packages: `make dist` builds, from the source tree, the Debian
# package, the Linux archive, the Windows zip and (when `make web` has made
# the browser build) the web zip, with their SHA256SUMS, into dist/; the same
# commit gives the same bytes. `make test-dist` builds them again and checks
# them: lintian, the .deb installed into and removed from fresh Debian 12 and
# 13 roots (as root; the roots are kept in ~/.cache/vordalin between runs),
# the archive's program in tmux, the zip's under Wine, equal bytes.
DIST_DIR ?= dist
DIST_BUILD_DIR ?= build-dist
DIST_TEST_BUILD_DIR ?= build-dist-test
BUILD_DIRS += $(DIST_BUILD_DIR) $(DIST_TEST_BUILD_DIR) $(DIST_DIR)

.PHONY: dist test-dist
dist:
	@$(CHECK_DEPENDENCIES) run windows dist
	bash packaging/make_dist.sh $(DIST_DIR) $(DIST_BUILD_DIR) $(WEB_BUILD_DIR) $(JOBS)

test-dist:
	@$(CHECK_DEPENDENCIES) run test windows dist
	$(MAKE) dist
	bash tests/dist/run_tests.sh $(DIST_DIR) $(DIST_BUILD_DIR) $(DIST_TEST_BUILD_DIR) $(WEB_BUILD_DIR) $(JOBS)
