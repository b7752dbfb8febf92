# Thin wrapper over CMake. `make demo` builds gascomp and runs it on the
# bundled adiabatic example; `make test` builds and runs the test suite.
# The program alone is built in BUILD, the test build in TEST_BUILD: a
# directory keeps its options in its cache, so the two never share one.
BUILD ?= build
TEST_BUILD ?= $(BUILD)-test
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# Every configuration of the program and of the test build sets each of the
# project's options, so that none is left from an earlier configuration of
# the same directory; CMAKE_FLAGS comes after them and may change any.
PROGRAM_OPTIONS = -DCMAKE_BUILD_TYPE=Release -DGASCOMP_TESTS=OFF -DGASCOMP_WERROR=OFF \
  -DGASCOMP_SANITIZE=OFF -DGASCOMP_FUZZERS=OFF -DGASCOMP_BENCHMARKS=OFF -DGASCOMP_STATIC=ON
TEST_OPTIONS = -DCMAKE_BUILD_TYPE=Release -DGASCOMP_TESTS=ON -DGASCOMP_WERROR=ON \
  -DGASCOMP_SANITIZE=OFF -DGASCOMP_FUZZERS=OFF -DGASCOMP_BENCHMARKS=OFF -DGASCOMP_STATIC=ON

.PHONY: all build demo test sanitize fuzz bench package package-test windows windows-test clean
FUZZ_SECONDS ?= 20

all: build

# The program alone: no test framework is configured or needed.
# CLI11 (the command line) and toml++ (case files), both header-only, are
# the libraries the program needs beyond the compiler's; installed when
# missing and allowed to.
build:
	tools/ensure_packages.sh libcli11-dev libtomlplusplus-dev
	cmake -S . -B $(BUILD) $(PROGRAM_OPTIONS) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	rm -rf $(BUILD)/demo && mkdir -p $(BUILD)/demo
	cp examples/adiabatic/DCOMP.DAT $(BUILD)/demo/DCOMP.DAT
	cd $(BUILD)/demo && ../app/gascomp

# The test build treats every compiler warning as an error.
test:
	tools/ensure_packages.sh libcli11-dev libtomlplusplus-dev pkg-config
	cmake -S . -B $(TEST_BUILD) $(TEST_OPTIONS) $(CMAKE_FLAGS)
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole test suite built with AddressSanitizer and UBSan.
sanitize:
	cmake -S . -B $(BUILD)-sanitize -DGASCOMP_TESTS=ON -DGASCOMP_SANITIZE=ON -DGASCOMP_WERROR=ON \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	cd $(BUILD)-sanitize && ctest --output-on-failure -j $(JOBS)

# Each libFuzzer target for FUZZ_SECONDS (needs clang).
fuzz:
	cmake -S . -B $(BUILD)-fuzz -DCMAKE_CXX_COMPILER=clang++ -DGASCOMP_FUZZERS=ON \
	  -DGASCOMP_WERROR=ON
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	fuzz/run_fuzzers.sh $(BUILD)-fuzz $(FUZZ_SECONDS)

# The benchmarks and the whole-process comparison. Installs libbenchmark-dev
# (and perf for the cycle counts) when missing and allowed to.
bench:
	tools/ensure_packages.sh libbenchmark-dev linux-perf libcli11-dev libtomlplusplus-dev
	cmake -S . -B $(BUILD)-bench -DGASCOMP_BENCHMARKS=ON -DGASCOMP_TESTS=OFF
	cmake --build $(BUILD)-bench -j $(JOBS)
	$(BUILD)-bench/bench/gascomp_bench --benchmark_min_time=0.2 --benchmark_repetitions=7
	bench/cycle_ratios.sh $(BUILD)-bench
	bench/whole_run.sh $(BUILD)-bench 4000

# Every float bit pattern through the fixed-point field in each of the
# reports' sizes, against the exact reference, on all cores (about an hour
# on 15 cores). Not part of `make test`. EXHAUSTIVE_ARGS narrows it, e.g.
# EXHAUSTIVE_ARGS=12/3 or EXHAUSTIVE_ARGS="--first 3F800000 --last 3FFFFFFF".
EXHAUSTIVE_ARGS ?=
.PHONY: exhaustive
exhaustive:
	cmake -S tests/exhaustive -B $(BUILD)-exhaustive
	cmake --build $(BUILD)-exhaustive -j $(JOBS)
	$(BUILD)-exhaustive/exhaustive_fixed_field $(EXHAUSTIVE_ARGS)

# The Debian package of the program: $(BUILD)/gascomp_VERSION-REVISION_ARCH.deb
# (dpkg -i installs it, dpkg -r gascomp removes it). `make package-test`
# checks that package with lintian (installed when missing and allowed to),
# unpacks it and runs the packaged binary on the examples.
package: build
	rm -f $(BUILD)/gascomp_*.deb
	cd $(BUILD) && cpack -G DEB > /dev/null
	@ls $(BUILD)/gascomp_*.deb

package-test: package
	tools/ensure_packages.sh lintian
	tests/package_test.sh $(abspath $(BUILD)) $(CURDIR)

# gascomp.exe for 64-bit Windows, cross-compiled with mingw-w64 and linked
# statically, packed in two ZIPs: the program (gascomp.exe, README.txt,
# LICENSE.txt, examples\) and the library for developers (-dev).
# `make windows-test` runs the unit suite under Wine, compares the Windows
# build with the Linux one case by case and checks both ZIPs. As on Linux,
# the program and the test build have a directory each.
WINDOWS_BUILD ?= $(BUILD)-windows
WINDOWS_TEST_BUILD ?= $(WINDOWS_BUILD)-test
WINDOWS_TOOLCHAIN = -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
windows:
	tools/ensure_packages.sh g++-mingw-w64-x86-64-posix libcli11-dev libtomlplusplus-dev
	cmake -S . -B $(WINDOWS_BUILD) $(WINDOWS_TOOLCHAIN) $(PROGRAM_OPTIONS) $(CMAKE_FLAGS)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	rm -f $(WINDOWS_BUILD)/gascomp-*.zip
	cd $(WINDOWS_BUILD) && cpack -G ZIP > /dev/null
	@ls $(WINDOWS_BUILD)/gascomp-*.zip

windows-test: build windows
	tools/ensure_packages.sh g++-mingw-w64-x86-64-posix wine wine64 googletest libtomlplusplus-dev python3
	cmake -S . -B $(WINDOWS_TEST_BUILD) $(WINDOWS_TOOLCHAIN) $(TEST_OPTIONS) \
	  -DGASCOMP_LINUX_GASCOMP=$(abspath $(BUILD))/app/gascomp $(CMAKE_FLAGS)
	# The first start of Wine makes its prefix (several seconds): once, before any test.
	$(WINDOWS_TEST_BUILD)/wine-run.sh wineboot -i > /dev/null 2>&1
	cmake --build $(WINDOWS_TEST_BUILD) -j $(JOBS)
	cd $(WINDOWS_TEST_BUILD) && ctest --output-on-failure -j $(JOBS)
	tests/windows/zip_layout.sh $(WINDOWS_BUILD) $(CURDIR) $(abspath $(BUILD))/app/gascomp

# The page (build-web/gascomp.html, one file) and the classic program for
# node (build-web/gascomp-node.js), built with Debian's emscripten, whose
# JavaScript optimiser needs acorn from Debian's node modules. `make
# web-test` compares both with the native build under node and drives the
# page in headless Chromium (with the DejaVu fonts the page and its
# screenshot use).
.PHONY: web web-test
WEB_BUILD ?= $(BUILD)-web
WEB_NODE_PATH = /usr/share/nodejs:/usr/lib/nodejs
web:
	tools/ensure_packages.sh emscripten node-acorn libtomlplusplus-dev
	NODE_PATH=$(WEB_NODE_PATH) emcmake cmake -S web -B $(WEB_BUILD)
	NODE_PATH=$(WEB_NODE_PATH) cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "built $(WEB_BUILD)/gascomp.html and $(WEB_BUILD)/gascomp-node.js"

web-test: build web
	tools/ensure_packages.sh chromium nodejs fonts-dejavu-core
	tests/web/web_test.sh $(WEB_BUILD) $(BUILD) $(CURDIR)

# The agreement of the three builds: the cases and gases of tests/agreement
# through the native program, gascomp.exe under Wine and the page's engine
# under node, every number pairwise within 1e-12 relative, all else the
# same bytes, with the table of the differences (docs/agreement.md).
.PHONY: agreement
agreement: build windows web
	tools/ensure_packages.sh wine wine64 nodejs python3
	tests/agreement/agreement.sh $(BUILD)/app/gascomp $(WINDOWS_BUILD) $(WEB_BUILD) $(CURDIR)

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(BUILD)-sanitize $(BUILD)-fuzz $(BUILD)-bench \
	  $(WINDOWS_BUILD) $(WINDOWS_TEST_BUILD) $(BUILD)-exhaustive $(WEB_BUILD)
