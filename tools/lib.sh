# Shared by the tools: build the program, start a display.
build_program() {
  local jobs
  jobs=$(nproc)
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$jobs"
}

# A second build of just the given targets with the sanitizers, in build-asan.
build_sanitized() {
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAMBRIX_SANITIZE=ON >/dev/null
  cmake --build build-asan -j "$(nproc)" --target "$@"
}

# The fuzz targets (Tests/Fuzz) in build-fuzz, with clang, libFuzzer and
# both sanitizers; each is build-fuzz/fuzz/NAME with its seeds in
# Tests/Fuzz/corpus/NAME.
build_fuzz_targets() {
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DAMBRIX_FUZZ=ON >/dev/null
  cmake --build build-fuzz -j "$(nproc)" --target fuzz-targets
}

# The names of the fuzz targets, one a line.
fuzz_targets() {
  local corpus
  for corpus in Tests/Fuzz/corpus/*/; do
    basename "$corpus"
  done
}

test_jobs() {
  local n
  n=$(nproc)
  echo $(( n > 8 ? 8 : n ))
}

# Starts Xvfb on a free display number; sets DISPLAY and XVFB_PID.
start_xvfb() {
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X${n}-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      sleep 0.1
    done
    if kill -0 "$XVFB_PID" 2>/dev/null; then
      export DISPLAY=":$n"
      return 0
    fi
  done
  echo "could not start Xvfb" >&2
  return 1
}
