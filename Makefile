# Two commands for everyone: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

FUZZ_SECONDS ?= 60

# The Debian package groups of tools/deps.sh, each installed by `make deps-GROUP`.
DEPS_GROUPS = run deb test lint windows cross web

.PHONY: run program deb test build configure bench sanitize fuzz fuzz-coverage format format-check clean \
	bench-startup windows test-windows test-windows-core test-cross web test-web web-serve bench-web \
	$(addprefix deps-,$(DEPS_GROUPS))

PROGRAM = $(BUILD_DIR)/src/app/truba

# The default preset of CMakePresets.json, in BUILD_DIR, with CMAKE_FLAGS
# added. Every other build folder has its own preset.
CONFIGURE = cmake --preset default -B $(BUILD_DIR) $(CMAKE_FLAGS)

# Configures the build folder the first time, or again when CMAKE_FLAGS are
# given; later, `cmake --build` configures again by itself when a CMakeLists.txt
# changed.
CONFIGURE_ONCE = if ! [ -f $(BUILD_DIR)/Makefile -o -f $(BUILD_DIR)/build.ninja ] || \
	    [ -n "$(strip $(CMAKE_FLAGS))" ]; then \
	    $(CONFIGURE); fi

# Only what running needs: the display is checked before anything is
# installed or built, and only the program target is built. When nothing
# changed, nothing is printed and the window follows in about a second.
run:
	@tools/run.sh --check $(PROGRAM)
	@tools/deps.sh run
	@$(CONFIGURE_ONCE)
	@tools/run.sh --build $(BUILD_DIR) $(JOBS)
	@tools/run.sh $(PROGRAM)

# The same configuration as `make test`, so a later `make test` in this build
# directory only adds the tests.
program: deps-run
	@$(CONFIGURE_ONCE)
	cmake --build $(BUILD_DIR) --target truba -j $(JOBS)

# The Debian package: cpack builds the program alone (no test, no benchmark)
# and writes $(BUILD_DIR)/truba_<version>_<arch>.deb, the same bytes for the
# same commit in any folder (docs/install.md).
deb: deps-deb
	@$(CONFIGURE_ONCE)
	cd $(BUILD_DIR) && cpack -G DEB

test: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: build
	$(BUILD_DIR)/bench/pipecore_bench
	$(BUILD_DIR)/bench/calculate_bench
	bench/orders_bench.py --build-dir $(BUILD_DIR)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

configure: deps-test
	$(CONFIGURE)

# Every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer;
# any report fails the run.
sanitize: deps-test
	cmake --preset sanitize
	cmake --build build-asan -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	ctest --test-dir build-asan --output-on-failure -j $(JOBS) -LE no-sanitize

# Every libFuzzer target (number text, Calculate), FUZZ_SECONDS seconds in all.
fuzz: deps-test
	cmake --preset fuzz
	cmake --build build-fuzz -j $(JOBS)
	tools/fuzz.sh build-fuzz $(FUZZ_SECONDS)

# Every language in its formatter's style and through its linter: C++
# (clang-format), Python (black, flake8), shell (shellcheck), JavaScript
# (Prettier, ESLint); `make format` rewrites what the formatters can. Only the
# linters are installed (the lint group, and the npm tools of tools/package.json).
format-check: deps-lint
	tools/lint.sh

format: deps-lint
	tools/lint.sh --fix

# Line coverage of src/number, src/engine and src/orders by the corpora the last `make fuzz` kept.
fuzz-coverage: deps-test
	tools/fuzz-coverage.sh build-fuzz build-fuzz-cov

$(addprefix deps-,$(DEPS_GROUPS)): deps-%:
	@tools/deps.sh $*

clean:
	rm -rf $(BUILD_DIR) build-asan build-fuzz build-fuzz-cov build-windows build-windows-core \
	    build-cross-aarch64 build-cross-s390x build-web

# Windows, cross-built with MinGW-w64: Qt for Windows from Debian's source
# (built once into ~/.cache/truba), truba.exe, a portable ZIP and an installer.
windows: deps-windows
	tools/windows.sh package

# Everything for Windows under Wine: the core and window suites, the program
# from the ZIP on a virtual display, the installer.
test-windows: deps-windows
	tools/windows.sh test

# The core suites only (no Qt needed): what CI runs.
test-windows-core: deps-windows
	tools/windows.sh core


# The core suites cross-built for arm64 and big-endian s390x Linux, statically
# linked, and run under qemu-user (no Qt needed; part of CI).
test-cross: deps-cross
	tools/cross.sh


# The web page: the core in WebAssembly and the page's files in
# build-web/site/, ready for any static host (docs/web.md).
web: deps-web
	tools/web.sh build

# The core suites under Node, the page in Chromium, WebKit and Firefox, and
# Lighthouse's audits (part of CI).
test-web: deps-web
	tools/web.sh test

# The site on http://127.0.0.1:8080/ (WEB_PORT=...), built first if need be.
web-serve: deps-web
	tools/web.sh serve $(or $(WEB_PORT),8080)


# Navigation to the first result of the page against a bare page with one
# field and one button, in the same headless Chromium, and Lighthouse's
# mobile performance of both (docs/benchmarks.md).
bench-web: deps-web
	tools/web.sh bench

# Start-up time and peak memory of the program against a bare Qt window of the
# same size, on a private Xvfb (bench/startup_bench.py).
bench-startup: build
	bench/startup_bench.py --build-dir $(BUILD_DIR)
