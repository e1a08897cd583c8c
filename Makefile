JOBS ?= $(shell nproc)

.PHONY: build run test screenshots bench demo clean

build:
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j$(JOBS)

# Without a display, runs inside a virtual one.
run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  xvfb-run -a -s "-screen 0 1366x768x24" ./build/src/tramonel; \
	else ./build/src/tramonel; fi

test:
	scripts/run-tests.sh

# A PNG of every screen and report page, offscreen with demo data, in ./screenshots.
screenshots: build
	QT_QPA_PLATFORM=offscreen ./build/src/app/tramonel-screenshots screenshots

bench: build
	cmake --build build --target benchmarks -j$(JOBS)

clean:
	rm -rf build build-asan
