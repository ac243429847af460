# The two commands a user needs: `make run` and `make test`.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
TSAN_DIR ?= build-tsan
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = fuzz_illustrator fuzz_indesign fuzz_appname fuzz_settings fuzz_escape fuzz_export fuzz_pdf fuzz_image \
	fuzz_idml
JOBS ?= 2
# `make install` puts the program under PREFIX; DESTDIR stages it elsewhere.
PREFIX ?= /usr/local

.PHONY: all deps configure build program run test test-unprivileged test-sanitize test-tsan bench fuzz install package clean

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD_DIR)/build.ninja

# Everything, the tests and benchmarks included.
build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

# The program alone, with what it installs beside it.
program: configure
	cmake --build $(BUILD_DIR) -j$(JOBS) --target quorlex quorlex_man

run: program
	./$(BUILD_DIR)/quorlex $(ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j$(JOBS)

# The tests that permissions and the home folder decide, as an ordinary
# user: as nobody when run as root. OPEN_CHECKOUT=1 (CI, on a clean clone)
# lets nobody into the checkout when it could not enter it.
test-unprivileged: build
	JOBS=$(JOBS) bash scripts/test-unprivileged.sh $(BUILD_DIR) $(if $(OPEN_CHECKOUT),--open-checkout)

$(SANITIZE_DIR)/build.ninja: | deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORLEX_SANITIZE=ON -DQUORLEX_BENCH=OFF

# The tests only: the benchmarks are not run here, so they are not built.
test-sanitize: deps $(SANITIZE_DIR)/build.ninja
	cmake --build $(SANITIZE_DIR) -j$(JOBS)
	cd $(SANITIZE_DIR) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j$(JOBS)

# ThreadSanitizer over what runs on worker threads (the core and the model,
# the kind reader's stress test and the window's kinds), with eight workers
# whatever the machine has. Printing starts helper programs, so a forked
# child that only runs exec is let live.
$(TSAN_DIR)/build.ninja: | deps
	cmake -S . -B $(TSAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORLEX_TSAN=ON

test-tsan: deps $(TSAN_DIR)/build.ninja
	cmake --build $(TSAN_DIR) -j$(JOBS)
	cd $(TSAN_DIR) && QUORLEX_KIND_THREADS=8 \
		TSAN_OPTIONS="halt_on_error=1 ignore_noninstrumented_modules=1 die_after_fork=0 second_deadlock_stack=1 suppressions=$(CURDIR)/tests/tsan.supp" \
		ctest --output-on-failure -j$(JOBS)

bench: build
	@for b in $$(find $(BUILD_DIR)/bench -maxdepth 1 -type f -executable -name 'bench_*' | sort); do \
		echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b || exit 1; done

# Not part of the set-up or of CI: it brings in Clang and its fuzzing runtime
# itself. Each target starts from the seeds in fuzz/corpus/NAME and keeps
# what it finds in $(FUZZ_DIR)/corpus/NAME; a crash leaves its input in
# $(FUZZ_DIR).
$(FUZZ_DIR)/build.ninja: | deps
	@bash scripts/install-deps.sh --fuzz
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORLEX_FUZZ=ON \
		-DCMAKE_CXX_COMPILER=clang++

fuzz: deps $(FUZZ_DIR)/build.ninja
	cmake --build $(FUZZ_DIR) -j$(JOBS) --target $(FUZZ_TARGETS)
	@for t in $(FUZZ_TARGETS); do \
		name=$${t#fuzz_}; mkdir -p $(FUZZ_DIR)/corpus/$$name; \
		echo "== $$t, $(FUZZ_SECONDS) s"; \
		( cd $(FUZZ_DIR) && QT_QPA_PLATFORM=offscreen ./fuzz/$$t -max_total_time=$(FUZZ_SECONDS) \
			-print_final_stats=1 corpus/$$name ../fuzz/corpus/$$name ) || exit 1; done

install: program
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# A Debian package of the program in $(BUILD_DIR), installed under /usr.
# CPack builds everything before it packs.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(TSAN_DIR)
