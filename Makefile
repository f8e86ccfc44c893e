# The two everyday commands: `make run` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: setup build run test check format bench clean soak soak-ci fuzz fuzz-ci

setup:
	@scripts/setup-deps

build: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: build
	@scripts/run-game $(ARGS)

test: setup
	@cmake --preset test >/dev/null
	@cmake --build --preset test -j $(JOBS)
	@ctest --preset test

# The checks CI runs before the tests: the format, the layers' include
# direction (warnings are errors in every build, see CMakeLists.txt).
check: setup
	@scripts/check-format
	@scripts/check-layers

format: setup
	@scripts/check-format fix

bench: setup
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@for b in build/bench/bench_*; do echo "== $$b"; \
	  case "$$b" in *bench_look) if [ -z "$$DISPLAY" ]; then run="xvfb-run -a $$b"; else run=$$b; fi ;; *) run=$$b ;; esac; \
	  $$run || exit 1; done

# Every registered scene for SOAK_FRAMES frames of random input under
# AddressSanitizer and UBSan, the scenes split over JOBS shards.
SOAK_FRAMES ?= 100000
soak: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS) --target test_soak
	@scripts/run-soak build/test/test_soak $(SOAK_FRAMES) $(JOBS)

# libFuzzer targets of tests/fuzz (clang): `make fuzz FUZZ_SECONDS=N` runs each
# for N seconds, one after the other, growing the corpus in build/fuzz/corpus.
# `make fuzz-ci` (CI) runs each for FUZZ_CI_SECONDS with a fixed seed, JOBS
# side by side; both fail when a target finds a crash.
FUZZ_SECONDS ?= 60
FUZZ_CI_SECONDS ?= 20
fuzz: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@scripts/run-fuzz build/fuzz $(FUZZ_SECONDS) random

fuzz-ci: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@scripts/run-fuzz build/fuzz $(FUZZ_CI_SECONDS) fixed $(JOBS)

# The short soak (a few thousand frames per scene) under the asan preset. The
# regular test preset is the same ASan+UBSan build and `make test` runs this
# soak among its tests; soak-ci runs it alone.
soak-ci: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS) --target test_soak
	@ctest --preset asan -R '^Registry/SoakTest\.'

clean:
	rm -rf build
