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
# libQt6WebEngineCore (VELNORA_WEBENGINE_ASAN in cmake/Velnora.cmake).
#
# A failing test fails the run: there is no second run. The duration of each
# phase is printed at the end (the build budget: docs/architecture.md).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/ortak.sh"
cd "$kok"

sure=()
adim() {  # adim <name> <command...>: runs a phase and notes its duration
  local ad=$1 bas=$SECONDS; shift
  "$@"
  local rc=$?
  sure+=("$(printf '%-22s %4d s' "$ad" $((SECONDS - bas)))")
  return $rc
}
ozet() {
  echo "== süreler (yük: $(cut -d' ' -f1-3 /proc/loadavg), $cekirdek çekirdek)"
  printf '   %s\n' "${sure[@]}"
}
trap ozet EXIT

if kurulum_gerekli; then adim kurulum bash "$kok/scripts/setup.sh"; fi

derleme="${VELNORA_TEST_DERLEME:-$kok/build-test}"
# -O0: with the sanitizers -O1 made every compile take about half as long
# again, and the tests ran no faster (75 s either way here).
adim yapilandirma cmake -S "$kok" -B "$derleme" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DVELNORA_SANITIZER=ON -DVELNORA_TESTLER=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" -DVELNORA_UNITY="${VELNORA_UNITY:-ON}" >/dev/null
adim derleme cmake --build "$derleme" -j"$cekirdek"

supp="$kok/scripts/sanitizer"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0:suppressions=$supp/asan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

sonuc=0
# One test per core: the timing of the loaded sanitizer build stays within the tests' margins.
adim ctest ctest --test-dir "$derleme" --output-on-failure -j"$cekirdek" "$@" || sonuc=1

if [[ $# -eq 0 && -f "$kok/tests/uyum/package.json" ]]; then
  echo "== uyum: resmi istemciyle uyum denetimleri"
  VELNORA_YEREL_ARKA_UC="$derleme/tools/yerel-arka-uc/yerel-arka-uc" \
    adim uyum "$kok/tests/uyum/node_modules/.bin/node" --test "$kok"/tests/uyum/*.test.mjs || sonuc=1
fi
exit $sonuc
