# The front door: `make run` and `make test` do all the set-up themselves
# (./run and ./test do the same where make is not installed yet).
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

.PHONY: all deps deps-programs programs build run test bench asan fuzz verify-exact install uninstall deb clean fresh-check

# The build's own make runs below this one: its directory lines say nothing.
MAKEFLAGS += --no-print-directory

all: build

deps:
	@scripts/install-deps.sh tests

deps-programs:
	@scripts/install-deps.sh programs

# Only the three programs. A build folder configured before keeps its tests
# (make test turned them on); a new one is configured without them, so that
# the test framework need not be installed.
programs: deps-programs
	@if [ -f build/$(PRESET)/CMakeCache.txt ]; then \
	  cmake --preset $(PRESET) $(CMAKE_ARGS) >/dev/null; \
	else \
	  cmake --preset $(PRESET) -DBUILD_TESTING=OFF $(CMAKE_ARGS) >/dev/null; \
	fi
	@cmake --build --preset $(PRESET) -j $(JOBS) --target programs

build: deps
	@cmake --preset $(PRESET) -DBUILD_TESTING=ON $(CMAKE_ARGS) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: programs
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
	@scripts/install-deps.sh bench
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@build/bench/benchmarks/path_benchmark
	@build/bench/benchmarks/number_benchmark
	@build/bench/benchmarks/batch_benchmark
	@build/bench/benchmarks/logs_benchmark
	@scripts/batch-bench.sh build/bench

# Installs into $(DESTDIR)$(PREFIX); the list of what was installed is kept
# in the build folder, so that `make uninstall` removes exactly that.
install: programs
	@DESTDIR="$(DESTDIR)" packaging/install.sh build/$(PRESET) "$(PREFIX)"

uninstall:
	@cmake -DMANIFEST=build/$(PRESET)/install_manifest.txt -P packaging/uninstall.cmake

# The Debian package, in build/deb.
deb: deps
	@packaging/build-deb.sh build/deb

# A fresh Debian 12 root (debootstrap, as root, from the configured mirror)
# with only the sources copied in: ./test passes and ./run shows the first
# screen. Minutes of downloading and building; not part of make test.
fresh-check:
	@scripts/fresh-machine.sh

clean:
	rm -rf build
