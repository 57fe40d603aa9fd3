#!/usr/bin/env bash
# Runs every test: the set-up when needed, the test build with AddressSanitizer
# and UndefinedBehaviorSanitizer (a finding fails the test), CTest (screens
# offscreen), the conformance checks of tests/uyum against the stand-in and the
# layout check of scripts/bicim.sh.
#
#   scripts/test.sh            everything
#   scripts/test.sh -R desen   only the CTest tests matching the pattern (any
#                              other argument goes to ctest as well)
#
# Flake hunt (a developer's tool; .ci/run never uses it):
#   --tekrar N   runs the CTest phase N times and says which tests failed in
#                which round, with a summary at the end
#   --yuk K      keeps K busy processes running beside the CTest phase (started
#                and ended by this script), as on a loaded machine
# For example `VELNORA_CEKIRDEK=2 scripts/test.sh --tekrar 3 --yuk 2 -R ses/`.
# Each round's output is kept in build-test/tekrar/tur_<n>.log.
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

tekrar=1
yuk=0
ctest_argumanlari=()
sayi_mi() { [[ "$2" =~ ^[0-9]+$ ]] || { echo "test.sh: $1 bir sayı ister: '$2'" >&2; exit 2; }; }
while (($#)); do
  case "$1" in
    --tekrar) sayi_mi "$1" "${2-}"; tekrar=$2; shift 2 ;;
    --tekrar=*) sayi_mi --tekrar "${1#*=}"; tekrar=${1#*=}; shift ;;
    --yuk) sayi_mi "$1" "${2-}"; yuk=$2; shift 2 ;;
    --yuk=*) sayi_mi --yuk "${1#*=}"; yuk=${1#*=}; shift ;;
    *) ctest_argumanlari+=("$1"); shift ;;
  esac
done
((tekrar >= 1)) || { echo "test.sh: --tekrar en az 1" >&2; exit 2; }

sure=()
turlar=()        # one line per round: "tur 2: 1 hata (kasa/tst_x)"
yuk_pidleri=()
adim() {  # adim <name> <command...>: runs a phase and notes its duration
  local ad=$1 bas=$SECONDS; shift
  local rc=0
  "$@" || rc=$?
  sure+=("$(printf '%-22s %4d s' "$ad" $((SECONDS - bas)))")
  return $rc
}
yuku_bitir() {
  local p
  for p in "${yuk_pidleri[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${yuk_pidleri[@]}"; do wait "$p" 2>/dev/null || true; done
  yuk_pidleri=()
}
ozet() {
  # Only the script itself sums up: the round's tee subshell runs this trap too.
  [[ $BASHPID == "$$" ]] || return 0
  yuku_bitir
  if ((${#turlar[@]})); then
    echo "== turlar ($tekrar tur, yük süreci: $yuk)"
    printf '   %s\n' "${turlar[@]}"
    if ((${#hatalar[@]})); then
      echo "== hata veren testler (kaç turda: hangi turlar)"
      local t
      for t in $(printf '%s\n' "${!hatalar[@]}" | sort); do
        printf '   %-50s %d: %s\n' "$t" "$(wc -w <<<"${hatalar[$t]}")" "${hatalar[$t]}"
      done
    fi
  fi
  echo "== süreler (yük: $(cut -d' ' -f1-3 /proc/loadavg), $cekirdek çekirdek, ${test_isleri:-?} test işi)"
  printf '   %s\n' "${sure[@]}"
}
declare -A hatalar=()
trap ozet EXIT

if kurulum_gerekli; then adim kurulum bash "$kok/scripts/setup.sh"; fi

derleme="${VELNORA_TEST_DERLEME:-$kok/build-test}"
# -O0: with the sanitizers -O1 made every compile take about half as long
# again, and the tests ran no faster (75 s either way here).
adim yapilandirma cmake -S "$kok" -B "$derleme" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DVELNORA_SANITIZER=ON -DVELNORA_TESTLER=ON -DVELNORA_PAYLASIMLI=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" -DVELNORA_UNITY="${VELNORA_UNITY:-ON}" >/dev/null
adim derleme cmake --build "$derleme" -j"$cekirdek"
# The benchmarks are not part of the default build; building them here keeps a
# moved source file from leaving one of them without its library.
adim benchler cmake --build "$derleme" -j"$cekirdek" --target velnora-benchler

# CTest starts the costliest tests first, by the durations of the runs it has
# seen in this tree; a fresh tree has none and started them in name order, so
# that a long test started last stretched the whole run. The durations of a
# full run on a clean clone (tests/test_sureleri.txt) stand in until this
# tree has its own.
maliyet="$derleme/Testing/Temporary/CTestCostData.txt"
if [[ ! -f "$maliyet" && -f "$kok/tests/test_sureleri.txt" ]]; then
  mkdir -p "$(dirname "$maliyet")"
  cp "$kok/tests/test_sureleri.txt" "$maliyet"
fi

supp="$kok/scripts/sanitizer"
# quarantine_size_mb: freed memory waits in a quarantine of 32 MB a process
# rather than ASan's 256, so that a use after free is still caught for the
# next 32 MB freed. The big quarantine kept every test touching fresh pages:
# on a virtual machine where a page fault is dear, a screen test spent a fifth
# of its processor time more with it (kasa/tst_kasa_iade: 7.2-8.1 s of user
# and system time against 5.9-6.2 s with 32 MB; ekranlar/tst_kayit: 8.1-9.1 s
# against 6.8-7.4 s with 64 MB and 5.9-6.5 s with 16 MB).
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0:quarantine_size_mb=32:suppressions=$supp/asan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
# The program runs on the desktops of businesses in Turkey, and the demo's day
# keys are Turkish days: the tests run in that zone too, so that between
# 21:00 and 24:00 UTC a machine set to UTC does not put the program's
# "today" a day before the stand-in's.
export TZ=Europe/Istanbul

# The load: plain busy loops, as many as asked, ended with the script.
for ((i = 0; i < yuk; i++)); do
  sh -c 'while :; do :; done' &
  yuk_pidleri+=($!)
done

sonuc=0
# Three tests per two cores: a sanitized screen test keeps about half a core
# busy (it waits on the stand-in, its sockets and its timers), so one test a
# core left the machine half idle (8 cores: 249 s at 8 jobs, 137 s at 12,
# with the processor busy 4.2 and 7.6 cores' worth). The flake hunt's rounds
# beside 8 busy processes ask more of the tests' margins than this does.
test_isleri=${VELNORA_TEST_ISLERI:-$(((cekirdek * 3 + 1) / 2))}
ctest_calistir() {
  ctest --test-dir "$derleme" --output-on-failure -j"$test_isleri" "${ctest_argumanlari[@]}"
}
if ((tekrar == 1 && yuk == 0)); then
  adim ctest ctest_calistir || sonuc=1
else
  mkdir -p "$derleme/tekrar"
  basarisiz="$derleme/Testing/Temporary/LastTestsFailed.log"
  for ((tur = 1; tur <= tekrar; tur++)); do
    echo "== tur $tur/$tekrar (yük süreci: $yuk)"
    rm -f "$basarisiz"
    rc=0
    adim "ctest tur $tur" ctest_calistir > >(tee "$derleme/tekrar/tur_$tur.log") 2>&1 || rc=$?
    wait $! 2>/dev/null || true  # tee has written the round's log
    if ((rc == 0)); then
      turlar+=("tur $tur: geçti")
      continue
    fi
    sonuc=1
    adlar=()
    if [[ -f "$basarisiz" ]]; then
      while IFS=: read -r _ ad; do
        [[ -n "$ad" ]] || continue
        adlar+=("$ad")
        hatalar[$ad]+="$tur "
      done <"$basarisiz"
    fi
    turlar+=("tur $tur: ${#adlar[@]} hata (${adlar[*]:-ctest $rc ile bitti})")
  done
fi
yuku_bitir

if [[ ${#ctest_argumanlari[@]} -eq 0 && -f "$kok/tests/uyum/package.json" ]]; then
  echo "== uyum: resmi istemciyle uyum denetimleri"
  VELNORA_YEREL_ARKA_UC="$derleme/tools/yerel-arka-uc/yerel-arka-uc" \
    adim uyum "$kok/tests/uyum/node_modules/.bin/node" --test "$kok"/tests/uyum/*.test.mjs || sonuc=1
fi
# The layout check: every C++ file as .clang-format says (full runs only).
if [[ ${#ctest_argumanlari[@]} -eq 0 ]]; then
  adim bicim bash "$kok/scripts/bicim.sh" || sonuc=1
fi
exit $sonuc
