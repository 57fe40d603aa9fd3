#!/usr/bin/env bash
# Runs every test: the set-up when needed, the test build with AddressSanitizer
# and UndefinedBehaviorSanitizer (a finding fails the test), CTest (screens
# offscreen) and the conformance checks of tests/uyum against the stand-in.
#
#   scripts/test.sh            everything
#   scripts/test.sh -R desen   only the CTest tests matching the pattern
#
# Sanitizer findings that lie inside Qt's own libraries only are suppressed in
# scripts/sanitizer/*.supp (UBSan, LSan: matched by library name); ASan's
# new-delete-type-mismatch cannot be suppressed per library, so it is switched
# off only for the tests labelled "webengine", whose findings come from
# libQt6WebEngineCore (see tests/CMakeLists.txt).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/ortak.sh"
cd "$kok"

if kurulum_gerekli; then bash "$kok/scripts/setup.sh"; fi

derleme="${VELNORA_TEST_DERLEME:-$kok/build-test}"
cmake -S "$kok" -B "$derleme" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DVELNORA_SANITIZER=ON -DVELNORA_TESTLER=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" ${VELNORA_UNITY:+-DVELNORA_UNITY=ON} >/dev/null
cmake --build "$derleme" -j"$cekirdek"

supp="$kok/scripts/sanitizer"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0:suppressions=$supp/asan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

sonuc=0
ctest --test-dir "$derleme" --output-on-failure -j"$cekirdek" --repeat until-pass:2 -LE webengine "$@" || sonuc=1
ASAN_OPTIONS="$ASAN_OPTIONS:new_delete_type_mismatch=0" \
  ctest --test-dir "$derleme" --output-on-failure -j"$cekirdek" --repeat until-pass:2 -L webengine "$@" || sonuc=1

if [[ $# -eq 0 && -f "$kok/tests/uyum/package.json" ]]; then
  echo "== uyum: resmi istemciyle uyum denetimleri"
  VELNORA_YEREL_ARKA_UC="$derleme/tools/yerel-arka-uc/yerel-arka-uc" \
  ASAN_OPTIONS="$ASAN_OPTIONS" \
    "$kok/tests/uyum/node_modules/.bin/node" --test "$kok"/tests/uyum/*.test.mjs || sonuc=1
fi
exit $sonuc
