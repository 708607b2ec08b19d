#!/usr/bin/env bash
# Sets up, builds and runs Quenlith on Debian 12. Safe to run again.
#   ./setup.sh run    install what is missing, build, start Quenlith
#   ./setup.sh test   install what is missing, build, run the whole test suite
#   ./setup.sh package  install what is missing, build, make a Debian package in build/
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build="${QUENLITH_BUILD_DIR:-$here/build}"
mode="${1:-}"

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev libsndfile1-dev libgl-dev gstreamer1.0-plugins-good gstreamer1.0-plugins-base
  libpocketsphinx-dev pocketsphinx-en-us libsamplerate0-dev
  fonts-sil-doulos fonts-sil-charis fonts-liberation
  googletest libgtest-dev libgmock-dev libbenchmark-dev libmsgsl-dev
  xvfb xauth xdotool openbox x11-utils imagemagick poppler-utils espeak-ng sox python3 praat
  clang libclang-rt-dev
  desktop-file-utils shared-mime-info
  help2man man-db lintian appstream
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

build_all() {
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build" -j "$(nproc)"
}

case "$mode" in
  run)
    install_missing
    build_all
    shift
    exec "$build/bin/quenlith" "$@"
    ;;
  test)
    install_missing
    build_all
    (cd "$build" && ctest --output-on-failure -j 2)
    # The logic alone, without Qt Widgets, under AddressSanitizer and UBSan.
    cmake -S "$here" -B "$build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DQUENLITH_CORE_ONLY=ON -DQUENLITH_SANITIZE=ON -DQUENLITH_BENCH=OFF
    cmake --build "$build-asan" -j "$(nproc)" --target logic_tests
    (cd "$build-asan" && ctest --output-on-failure -L logic -j 2)
    # Every reader under libFuzzer with ASan and UBSan: a short, fixed run over the corpus in
    # tests/fuzz (tests/fuzz/run.sh -max_total_time=600 is the longer run).
    QUENLITH_FUZZ_BUILD_DIR="$build-fuzz" "$here/tests/fuzz/run.sh"
    ;;
  package)
    install_missing
    build_all
    (cd "$build" && cpack -G DEB)
    ;;
  *)
    echo "usage: $0 run|test|package" >&2
    exit 2
    ;;
esac
