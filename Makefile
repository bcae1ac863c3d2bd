MAKEFLAGS += --no-print-directory
# The commands of the README. Everything else lives in scripts/.
.PHONY: test demo dist bench fuzz build clean

test:
	@scripts/test.sh

demo:
	@scripts/demo.sh

dist:
	@scripts/dist.sh

bench:
	@scripts/bench.sh

fuzz:
	@scripts/fuzz.sh

build:
	@scripts/deps.sh && scripts/build.sh

clean:
	rm -rf build
