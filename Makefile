# The two commands of the README: `make run` and `make test`. `make` alone builds.
BUILD_DIR ?= build
TEST_BUILD_DIR ?= build-test
DEMO_DIR ?= demo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local

.PHONY: all build run test demo clean-demo install clean

all: build

build:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The demo squadron directory is made once and kept, so saved edits are still
# there next time; `make clean-demo` starts afresh.
demo: build
	@if [ ! -f $(DEMO_DIR)/sqdnames.stm ]; then \
		mkdir -p $(DEMO_DIR) && $(BUILD_DIR)/make_demo_squadrons $(DEMO_DIR); fi

run: demo
	cd $(DEMO_DIR) && ../$(BUILD_DIR)/vordalin

clean-demo:
	rm -rf $(DEMO_DIR)

test:
	cmake -S . -B $(TEST_BUILD_DIR) -DCMAKE_BUILD_TYPE=Debug -DVORDALIN_SANITIZE=ON -DVORDALIN_TESTS=ON
	cmake --build $(TEST_BUILD_DIR) -j $(JOBS)
	$(MAKE) --no-print-directory fuzz-smoke
	cd $(TEST_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD_DIR) $(TEST_BUILD_DIR)

# Fuzzing (clang and libFuzzer): `make fuzz` runs each target for FUZZ_SECONDS
# on a corpus kept in fuzz-corpus/; `make fuzz-smoke` is the short bounded pass
# that `make test` runs.
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 120
FUZZ_SMOKE_SECONDS ?= 5

.PHONY: fuzz-build fuzz fuzz-smoke
fuzz-build:
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORDALIN_FUZZ=ON
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target make_demo_squadrons make_fuzz_seeds \
		fuzz_squadron_load fuzz_squadron_chooser fuzz_key_stream

fuzz: fuzz-build
	bash fuzz/run.sh $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS) fuzz-corpus

fuzz-smoke: fuzz-build
	rm -rf $(FUZZ_BUILD_DIR)/smoke-corpus
	bash fuzz/run.sh $(FUZZ_BUILD_DIR) $(FUZZ_SMOKE_SECONDS) $(FUZZ_BUILD_DIR)/smoke-corpus

# The key-speed benchmark: build/vordalin in an 80x25 pseudo-terminal on demo squadrons.
BENCH_RUNS ?= 7
.PHONY: bench
bench: build
	$(BUILD_DIR)/vordalin_bench $(BUILD_DIR)/vordalin $(BUILD_DIR)/make_demo_squadrons $(BENCH_RUNS)

# Windows: vordalin.exe cross-built with mingw-w64, and its tests run under Wine.
# `make windows` builds build-windows/vordalin.exe (static: no DLL beside it);
# `make test-windows` builds the unit tests for Windows, runs them under Wine
# through ctest, then runs the end-to-end checks of tests/windows/ in tmux,
# comparing with the Linux build where they save.
WINDOWS_BUILD_DIR ?= build-windows
WINDOWS_TEST_BUILD_DIR ?= build-windows-test
WINDOWS_TOOLCHAIN = $(CURDIR)/cmake/mingw-w64-x86_64.cmake

.PHONY: windows test-windows windows-dependencies
windows-dependencies:
	@bash tools/windows-dependencies.sh

windows: windows-dependencies
	cmake -S . -B $(WINDOWS_BUILD_DIR) -DCMAKE_TOOLCHAIN_FILE=$(WINDOWS_TOOLCHAIN) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS) --target vordalin

test-windows: windows build
	cmake -S . -B $(WINDOWS_TEST_BUILD_DIR) -DCMAKE_TOOLCHAIN_FILE=$(WINDOWS_TOOLCHAIN) -DCMAKE_BUILD_TYPE=Debug \
		-DVORDALIN_TESTS=ON
	cmake --build $(WINDOWS_TEST_BUILD_DIR) -j $(JOBS)
	bash tests/windows/run_tests.sh $(WINDOWS_TEST_BUILD_DIR) $(JOBS) \
		$(WINDOWS_BUILD_DIR)/vordalin.exe $(BUILD_DIR)/vordalin $(BUILD_DIR)/make_demo_squadrons
