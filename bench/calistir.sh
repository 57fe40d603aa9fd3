#!/usr/bin/env bash
# Measures our backend client against the official JavaScript client
# (@supabase/supabase-js on Node 22) and against the floor (bench/taban.py, a
# minimal keep-alive client in Python's standard library making the same
# calls) on one local stand-in backend, side by side:
#   (1) 2,000 sequential procedure calls,
#   (2) 10,000 realtime changes from the table write to the listener,
#   (3) digest reads of a 5 MB tree node, first and unchanged.
# Builds the stand-in and velnora-bench in a Release tree, runs both clients
# in turn for several rounds (so that a change in the machine's load hits both
# alike) and prints a table with the medians, the ratios ours/theirs and
# ours/floor, the load average seen during the run and, when strace is
# installed, the system calls of one procedure call of ours. Loopback only;
# not part of CI.
#
#   bench/calistir.sh [--tur N] [--cagri N] [--degisiklik N] [--tekrar N] [--yalniz rpc,gz,agac]
# --tur: rounds (default 3). VELNORA_BENCH_DERLEME moves the build folder
# (default build-bench), VELNORA_BENCH_IS the build's parallel jobs.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/ortak.sh"
cd "$kok"

if kurulum_gerekli; then bash "$kok/scripts/setup.sh"; fi
node="$kok/tests/uyum/node_modules/.bin/node"
[[ -x "$node" ]] || { echo "calistir: $node yok (scripts/setup.sh)" >&2; exit 1; }

derleme="${VELNORA_BENCH_DERLEME:-$kok/build-bench}"
cmake -S "$kok" -B "$derleme" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELNORA_TESTLER=OFF >/dev/null
cmake --build "$derleme" -j"${VELNORA_BENCH_IS:-$cekirdek}" --target yerel-arka-uc velnora-bench

tur=3
secenekler=()
while [[ $# -gt 0 ]]; do
  if [[ "$1" == "--tur" && $# -ge 2 && "$2" =~ ^[1-9][0-9]*$ ]]; then
    tur="$2"
    shift 2
  else
    secenekler+=("$1")
    shift
  fi
done

gecici="$(mktemp -d)"
arka_pid=""
temizle() {
  if [[ -n "$arka_pid" ]] && kill -0 "$arka_pid" 2>/dev/null; then
    kill "$arka_pid" 2>/dev/null || true
    wait "$arka_pid" 2>/dev/null || true
  fi
  rm -rf "$gecici"
}
trap temizle EXIT

# A throwaway account of this run: the password is made here, never stored.
export VELNORA_OLCUM_EPOSTA="olcum@velnora.test"
VELNORA_OLCUM_SIFRE="$(head -c 18 /dev/urandom | base64 | tr -d '/+=')"
export VELNORA_OLCUM_SIFRE
"$node" "$kok/bench/js/senaryo.mjs" "$gecici/senaryo.json" 5

"$derleme/tools/yerel-arka-uc/yerel-arka-uc" --port 0 --senaryo "$gecici/senaryo.json" \
  >"$gecici/arka.out" 2>"$gecici/arka.log" &
arka_pid=$!
for _ in $(seq 1 300); do
  [[ -s "$gecici/arka.out" ]] && break
  kill -0 "$arka_pid" 2>/dev/null || { echo "calistir: yerel-arka-uc çıktı:" >&2; cat "$gecici/arka.log" >&2; exit 1; }
  sleep 0.1
done
ilk="$(head -n 1 "$gecici/arka.out")"
[[ -n "$ilk" ]] || { echo "calistir: yerel-arka-uc 30 sn içinde başlamadı" >&2; exit 1; }
alan() { "$node" -e 'process.stdout.write(String(JSON.parse(process.argv[1])[process.argv[2]] ?? ""))' "$ilk" "$1"; }
VELNORA_OLCUM_ADRES="$(alan adres)"
VELNORA_OLCUM_ANAHTAR="$(alan anahtar)"
export VELNORA_OLCUM_ADRES VELNORA_OLCUM_ANAHTAR

# The figures that only read run first, in rounds of their own: the
# realtime figure fills tables, and a larger store slows the stand-in's
# digest of the tree node for whoever reads after it. With --yalniz, one pass.
gecisler=("--yalniz rpc,agac" "--yalniz gz")
for s in ${secenekler[@]+"${secenekler[@]}"}; do
  if [[ "$s" == --yalniz ]]; then gecisler=(""); fi
done
# Rounds rotate which client goes first.
istemciler=(bizim onlarin taban)
for gecis in "${gecisler[@]}"; do
  read -r -a ek <<<"$gecis"
  for ((i = 1; i <= tur; ++i)); do
    cut -d' ' -f1 /proc/loadavg >>"$gecici/yuk.txt"
    for ((k = 0; k < 3; ++k)); do
      istemci="${istemciler[$(((i - 1 + k) % 3))]}"
      echo "== ${gecis:+$gecis, }tur $i/$tur: $istemci"
      argumanlar=(${secenekler[@]+"${secenekler[@]}"} ${ek[@]+"${ek[@]}"})
      case "$istemci" in
        bizim) timeout 600 "$derleme/bench/velnora-bench" "${argumanlar[@]}" >>"$gecici/bizim.json" ;;
        onlarin) timeout 600 "$node" "$kok/bench/js/olc.mjs" "${argumanlar[@]}" >>"$gecici/onlarin.json" ;;
        taban) timeout 600 python3 "$kok/bench/taban.py" "${argumanlar[@]}" >>"$gecici/taban.json" ;;
      esac
    done
  done
done
cut -d' ' -f1 /proc/loadavg >>"$gecici/yuk.txt"

# System calls per procedure call of ours: two runs of the calls alone under
# `strace -c -f`, 1 and N calls (each after the same warm-up and sign-in); the
# difference divided by N-1 leaves out start-up and sign-in.
cagri=2000
for ((k = 0; k < ${#secenekler[@]}; ++k)); do
  if [[ "${secenekler[$k]}" == --cagri ]]; then cagri="${secenekler[$((k + 1))]:-2000}"; fi
done
if command -v strace >/dev/null && ((cagri > 1)); then
  for n in 1 "$cagri"; do
    strace -c -f -o "$gecici/strace.$n" "$derleme/bench/velnora-bench" --yalniz rpc --cagri "$n" >/dev/null
  done
  a="$(awk '$NF == "total" { print $4 }' "$gecici/strace.1")"
  b="$(awk '$NF == "total" { print $4 }' "$gecici/strace.$cagri")"
  okuma_a="$(awk '$NF == "read" || $NF == "recvfrom" { s += $4 } END { print s + 0 }' "$gecici/strace.1")"
  okuma_b="$(awk '$NF == "read" || $NF == "recvfrom" { s += $4 } END { print s + 0 }' "$gecici/strace.$cagri")"
  echo "{\"cagri\": $cagri, \"toplam_1\": ${a:-0}, \"toplam_n\": ${b:-0}, \"okuma_1\": $okuma_a, \"okuma_n\": $okuma_b}" >"$gecici/strace.json"
fi

echo
"$node" "$kok/bench/js/tablo.mjs" "$gecici/bizim.json" "$gecici/onlarin.json" "$gecici/yuk.txt" "$gecici/taban.json" \
  "$gecici/strace.json"
