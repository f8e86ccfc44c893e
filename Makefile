# The two everyday commands: `make run` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: setup build run test check format bench clean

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

clean:
	rm -rf build
