#!/usr/bin/env bash
# Measures our backend client against the official JavaScript client
# (@supabase/supabase-js on Node 22) on one local stand-in backend, side by side:
#   (1) 2,000 sequential procedure calls,
#   (2) 10,000 realtime changes from the table write to the listener,
#   (3) digest reads of a 5 MB tree node, first and unchanged.
# Builds the stand-in and velnora-bench in a Release tree, runs both clients
# in turn for several rounds (so that a change in the machine's load hits both
# alike) and prints a table with the medians and the ratio ours/theirs, and the
# load average seen during the run. Loopback only; not part of CI.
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

# Rounds alternate which client goes first.
for ((i = 1; i <= tur; ++i)); do
  cut -d' ' -f1 /proc/loadavg >>"$gecici/yuk.txt"
  for istemci in $( ((i % 2)) && echo "bizim onlarin" || echo "onlarin bizim"); do
    echo "== tur $i/$tur: $istemci"
    if [[ "$istemci" == bizim ]]; then
      timeout 600 "$derleme/bench/velnora-bench" ${secenekler[@]+"${secenekler[@]}"} >>"$gecici/bizim.json"
    else
      timeout 600 "$node" "$kok/bench/js/olc.mjs" ${secenekler[@]+"${secenekler[@]}"} >>"$gecici/onlarin.json"
    fi
  done
done
cut -d' ' -f1 /proc/loadavg >>"$gecici/yuk.txt"

echo
"$node" "$kok/bench/js/tablo.mjs" "$gecici/bizim.json" "$gecici/onlarin.json" "$gecici/yuk.txt"
