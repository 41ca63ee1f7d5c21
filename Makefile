# The front door: `make run` and `make test` do all the set-up themselves.
PROGRAM ?= qthmenu
PRESET  ?= release
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
# Extra configure settings, e.g. CMAKE_ARGS=-DWARNINGS_AS_ERRORS=ON as CI sets.
CMAKE_ARGS ?=
PREFIX  ?= /usr/local
# How long `make fuzz` runs each fuzz target, in seconds.
FUZZ_SECONDS ?= 60
# How many fuzz targets run at once.
FUZZ_PARALLEL ?= 1
DESTDIR ?=

.PHONY: all deps build run test bench asan fuzz verify-exact install uninstall deb clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@cmake --preset $(PRESET) $(CMAKE_ARGS) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	@case "$(PROGRAM)" in \
	  qthmenu|quadri) exec build/$(PRESET)/$(PROGRAM)/$(PROGRAM) ;; \
	  *) echo "PROGRAM must be qthmenu or quadri" >&2; exit 2 ;; \
	esac

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

asan:
	@$(MAKE) --no-print-directory test PRESET=asan

# Builds the fuzz targets with clang and runs each for FUZZ_SECONDS; a crash
# leaves its input in build/fuzz/crashes/TARGET/.
fuzz: deps
	@FUZZ_SECONDS="$(FUZZ_SECONDS)" FUZZ_PARALLEL="$(FUZZ_PARALLEL)" JOBS="$(JOBS)" CMAKE_ARGS="$(CMAKE_ARGS)" scripts/fuzz.sh

# The fast path against the reference over more than 10^9 pairs per edition
# (minutes on all cores; not part of `make test`).
verify-exact: build
	@build/$(PRESET)/tests/geometry/geometry_verify_exact

bench:
	@scripts/install-deps.sh --bench
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@build/bench/benchmarks/path_benchmark
	@build/bench/benchmarks/number_benchmark
	@build/bench/benchmarks/logs_benchmark

# Installs into $(DESTDIR)$(PREFIX); the list of what was installed is kept
# in the build folder, so that `make uninstall` removes exactly that.
install: build
	@DESTDIR="$(DESTDIR)" packaging/install.sh build/$(PRESET) "$(PREFIX)"

uninstall:
	@cmake -DMANIFEST=build/$(PRESET)/install_manifest.txt -P packaging/uninstall.cmake

# The Debian package, in build/deb.
deb: deps
	@packaging/build-deb.sh build/deb

clean:
	rm -rf build
