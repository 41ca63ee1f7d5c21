# The front door: `make run` and `make test` do all the set-up themselves.
PROGRAM ?= qthmenu
PRESET  ?= release
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build run test bench asan clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@cmake --preset $(PRESET) >/dev/null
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

bench:
	@scripts/install-deps.sh --bench
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@build/bench/benchmarks/path_benchmark

clean:
	rm -rf build
