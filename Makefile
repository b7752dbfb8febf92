# Thin wrapper over CMake. `make demo` builds gascomp and runs it on the
# bundled adiabatic example; `make test` builds and runs the test suite.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build demo test clean

all: build

build:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	rm -rf $(BUILD)/demo && mkdir -p $(BUILD)/demo
	cp examples/adiabatic/DCOMP.DAT $(BUILD)/demo/DCOMP.DAT
	cd $(BUILD)/demo && ../app/gascomp

# The test build treats every compiler warning as an error.
test:
	cmake -S . -B $(BUILD) -DGASCOMP_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
