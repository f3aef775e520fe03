# The two commands: `make run` and `make test`. Everything else is in CMake presets and tools/.
.PHONY: all deps build build-native build-win32 test run bench clean

all: build

deps:
	@tools/install-deps

build: deps build-native build-win32

build-native:
	cmake --preset native
	cmake --build --preset native

build-win32:
	cmake --preset win32
	cmake --build --preset win32

test: build
	@tools/run-tests

run: build
	@tools/run-app

bench: deps
	@tools/run-bench

clean:
	rm -rf build
