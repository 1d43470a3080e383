# The two commands of the README: `make run` builds and starts the game, `make test` builds
# and runs every test. Both install what is missing first. `make asan-test` runs the suite
# again under the address and undefined-behaviour sanitizers in a folder of its own, with each
# source compiled alone rather than in batches (so a missing include shows there).
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
GEN := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
CTEST_FLAGS = --output-on-failure -j $(JOBS) --timeout 300

.PHONY: deps configure build run test asan-test soak bench tour install package web serve-web web-test bench-web web-node clean

deps:
	@tools/setup-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps
	@$(MAKE) --no-print-directory $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/quillory $(ARGS)

# CI's command: warnings are errors here (a developer's own builds may keep them as warnings).
test: configure
	cmake -S . -B $(BUILD) -DQUILLORY_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest $(CTEST_FLAGS)

# Any report stops the test that caused it; leaks are reported too. Full unwinding on every
# allocation lets the suppressions (tools/sanitizers/lsan.supp) see past the display driver.
asan-test: deps
	cmake -S . -B $(ASAN_BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_SANITIZE=ON -DQUILLORY_UNITY=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitizers/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest $(CTEST_FLAGS)

# 100,000 frames of seeded random taps, drags and keys over every scene, in the sanitizer build
# of asan-test (no crash, no report, the live heap held), then the same frames in the normal
# build, where resident memory is the game's own (under the sanitizer it holds its quarantine).
SOAK_FRAMES ?= 100000
SOAK_SEED ?= 1
soak: deps
	cmake -S . -B $(ASAN_BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_SANITIZE=ON -DQUILLORY_UNITY=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target test_e2e
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=16 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitizers/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 SDL_AUDIODRIVER=dummy QUILLORY_HEADLESS=1 \
	  QUILLORY_SOAK_FRAMES=$(SOAK_FRAMES) QUILLORY_SOAK_SEED=$(SOAK_SEED) \
	  tests/test_e2e --gtest_filter='Soak.RandomTapsDragsAndKeysOverEveryScene'
	@$(MAKE) --no-print-directory configure
	cmake --build $(BUILD) -j $(JOBS) --target test_e2e
	cd $(BUILD) && SDL_AUDIODRIVER=dummy QUILLORY_HEADLESS=1 QUILLORY_SOAK_FRAMES=$(SOAK_FRAMES) QUILLORY_SOAK_SEED=$(SOAK_SEED) \
	  tests/test_e2e --gtest_filter='Soak.RandomTapsDragsAndKeysOverEveryScene'

# Every benchmark (under a virtual display when there is none), then one table of the figures
# beside the plain programs.
bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@rm -f $(BUILD)/bench/figures.txt
	@run=""; if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null 2>&1; then run="xvfb-run -a"; fi; \
	  for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$run $$b | tee -a $(BUILD)/bench/figures.txt; done
	@awk -f bench/summary.awk $(BUILD)/bench/figures.txt

# Every screen and dialog in English and Japanese, and a contact sheet of them, in $(BUILD)/tour.
tour: configure
	cmake --build $(BUILD) -j $(JOBS) --target tour
	$(BUILD)/tools/tour/tour $(BUILD)/tour

# The freedesktop layout under PREFIX: bin/, share/quillory/resources, the desktop entry and icon.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of that layout under /usr, in $(BUILD)/package/ (its library dependencies named
# by dpkg-shlibdeps from what the binary links).
package: build
	cd $(BUILD) && cpack --config CPackConfig.cmake
	@ls $(BUILD)/package/*.deb

# The browser build in $(WEB_BUILD)/: index.html, quillory.js, quillory.wasm and quillory.data.
# Its libraries are built once from Debian's sources into $(WEB_BUILD)/.deps (web/build-deps.sh);
# the content comes from the native build's generators.
WEB_BUILD ?= build-web
WEB_PORT ?= 8080
web: configure
	@tools/setup-deps.sh web
	cmake --build $(BUILD) -j $(JOBS) --target resources
	web/build-deps.sh $(WEB_BUILD)/.deps
	@[ -f $(WEB_BUILD)/.cmake/CMakeCache.txt ] || NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD)/.cmake $(GEN) \
	  -DCMAKE_BUILD_TYPE=Release -DQUILLORY_WEB_PREFIX=$(CURDIR)/$(WEB_BUILD)/.deps/prefix \
	  -DQUILLORY_WEB_RESOURCES=$(CURDIR)/$(BUILD)/resources -DQUILLORY_WEB_SITE=$(CURDIR)/$(WEB_BUILD)
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD)/.cmake -j $(JOBS) --target quillory

web-node:
	@mkdir -p $(WEB_BUILD)/.node
	@cp tests/web/package.json tests/web/package-lock.json $(WEB_BUILD)/.node/
	@cd $(WEB_BUILD)/.node && [ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --loglevel=error

# The browser build played in Debian's Chromium through playwright-core (from npm, pinned in
# tests/web/package-lock.json; no browser is downloaded): screenshots in $(WEB_BUILD)-shots/.
web-test: web
	@$(MAKE) --no-print-directory web-node
	QUILLORY_WEB_SITE=$(CURDIR)/$(WEB_BUILD) QUILLORY_WEB_SHOTS=$(CURDIR)/$(WEB_BUILD)-shots \
	  QUILLORY_WEB_FONTS=$(CURDIR)/$(WEB_BUILD)/.cmake/web-font NODE_PATH=$(CURDIR)/$(WEB_BUILD)/.node/node_modules node --test tests/web/

# The browser build's first screen (time, bytes) and frame times beside the native software
# renderer's (bench_lobby_frame, bench_puzzle).
bench-web: web
	@$(MAKE) --no-print-directory web-node
	cmake --build $(BUILD) -j $(JOBS) --target bench_lobby_frame bench_puzzle
	QUILLORY_WEB_SITE=$(CURDIR)/$(WEB_BUILD) QUILLORY_NATIVE_BENCH=$(CURDIR)/$(BUILD)/bench \
	  NODE_PATH=$(CURDIR)/$(WEB_BUILD)/.node/node_modules node bench/web_frames.js

# Serves the browser build on this machine only.
serve-web: web
	@echo "Quillory: http://127.0.0.1:$(WEB_PORT)/"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD)
