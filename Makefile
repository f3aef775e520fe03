# The commands: `make run`, `make test`, `make dist`. Everything else is in CMake presets and tools/.
# JOBS=N limits the build's parallel jobs (the presets' own number otherwise).
.PHONY: all deps build build-native build-win32 build-win64 test run dist bench clean

JOBS ?=
jobs = $(if $(JOBS),-j $(JOBS))

all: build

deps:
	@tools/install-deps

build: deps build-native build-win32 build-win64

build-native:
	cmake --preset native
	cmake --build --preset native $(jobs)

build-win32:
	cmake --preset win32
	cmake --build --preset win32 $(jobs)

build-win64:
	cmake --preset win64
	cmake --build --preset win64 $(jobs)

test: build
	@tools/run-tests

# Only what run-app runs: the 32-bit program, the Scan presser and the tool that trusts the test CA.
run: deps
	cmake --preset win32
	cmake --build --preset win32 $(jobs) --target Vantelo press_scan trustTestCa
	@tools/run-app

# build/dist/Vantelo-VERSION-win32.zip and -win64.zip, the same bytes on every build of a commit.
dist: deps
	cmake --preset win32
	cmake --build --preset win32 $(jobs) --target dist
	cmake --preset win64
	cmake --build --preset win64 $(jobs) --target dist

bench: deps
	@tools/run-bench

clean:
	rm -rf build
