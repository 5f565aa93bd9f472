# The two entry points: `make run` and `make test` do all set-up on a fresh machine.
PRESET ?= default
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# make fuzz FUZZ_SECONDS=600: every fuzz target for that long, FUZZ_JOBS of them side by side.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1

.PHONY: deps build run test bench fuzz clean

deps:
	./scripts/install-deps.sh

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

# The window where a display exists; otherwise one autoplayed battle without a window, its result printed.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		./$(BUILD_DIR)/varnhold; \
	else \
		echo "no display: one headless autoplayed battle instead"; \
		./$(BUILD_DIR)/varnhold battle --headless --autoplay; \
	fi

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: build
	for b in $(BUILD_DIR)/bench/bench_*; do $$b; done

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	FUZZ_JOBS=$(FUZZ_JOBS) ./scripts/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf build
