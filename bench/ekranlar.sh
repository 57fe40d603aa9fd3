#!/usr/bin/env bash
# Every screen bench, one after the other, on one Release build, each with the
# application's theme and style sheet as the program sets them up
# (tema::uygulamayaKur), and one table of their figures: screen, figure,
# median of the bench's own rounds, target, met or not, with the machine's load
# before and after the run. Not part of CI.
#
#   bench/ekranlar.sh [--yalniz ad1,ad2] [--readme] [--tur N]
# --yalniz: only the benches whose target names contain one of the words
# --readme: also write the table into bench/README.md (section "Screen table")
# --tur:    rounds for every bench that takes "--tur" (each keeps its default otherwise)
# VELNORA_BENCH_DERLEME moves the build folder (default build-bench),
# VELNORA_BENCH_IS sets the build's parallel jobs.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/ortak.sh"
cd "$kok"

yalniz=""
readme=0
tur=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --yalniz) yalniz="$2"; shift 2 ;;
    --readme) readme=1; shift ;;
    --tur) tur=(--tur "$2"); shift 2 ;;
    *) echo "ekranlar: bilinmeyen seçenek $1" >&2; exit 2 ;;
  esac
done

# name of the target, then its arguments
olcumler=(
  "velnora-bench-havuz"
  "velnora-bench-siparisler"
  "velnora-bench-kasa-ekrani"
  "siparis-girisi-bench"
  "siparis-girisi-bench --kasa"
  "velnora-bench-mutfak"
  "velnora-bench-masalar"
  "velnora-bench-urunler"
  "velnora-bench-harita"
  "velnora-bench-kuryeler"
  "velnora-bench-kurye-detay"
  "velnora-bench-kurye-gecmisi"
  "velnora-bench-konum-gecmisi"
  "velnora-bench-gecmis"
  "velnora-bench-stok"
  "velnora-bench-mesai-plani"
  "velnora-bench-miktar-listesi"
  "velnora-bench-muhasebe"
  "velnora-bench-muhasebe-personel"
  "velnora-bench-ebelge"
  "velnora-bench-urun-secici"
  "velnora-bench-havuz-alani"
  "velnora-bench-teslim-geometri"
  "velnora-bench-arsiv"
  "velnora-bench-ice-aktarma"
  "velnora-bench-isletme-ayar"
  "velnora-bench-yz-gunluk"
  "velnora-bench-asistan-sohbet"
  "velnora-bench-para-kutulari"
  "velnora-bench-kiralama-takvimi"
  "velnora-bench-site-takip"
  "velnora-bench-program"
)
if [[ -n "$yalniz" ]]; then
  secilen=()
  IFS=, read -ra kelimeler <<<"$yalniz"
  for o in "${olcumler[@]}"; do
    for k in "${kelimeler[@]}"; do
      [[ "${o%% *}" == *"$k"* ]] && { secilen+=("$o"); break; }
    done
  done
  olcumler=("${secilen[@]}")
fi

derleme="${VELNORA_BENCH_DERLEME:-$kok/build-bench}"
cmake -S "$kok" -B "$derleme" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELNORA_TESTLER=ON >/dev/null
hedefler=(yerel-arka-uc velnora-isletme)
for o in "${olcumler[@]}"; do hedefler+=("${o%% *}"); done
cmake --build "$derleme" -j"${VELNORA_BENCH_IS:-$cekirdek}" --target $(printf '%s\n' "${hedefler[@]}" | sort -u)

gunluk="$derleme/ekranlar"
mkdir -p "$gunluk"
yuk() { cut -d' ' -f1-3 /proc/loadavg; }
yukBas=$(yuk)
tarih=$(date -u '+%Y-%m-%d %H:%M UTC')
satirlar="$gunluk/satirlar.tsv"
: >"$satirlar"
for o in "${olcumler[@]}"; do
  ad="${o%% *}"
  read -ra argumanlar <<<"${o#"$ad"}"
  cikti="$gunluk/${ad}$(printf '%s' "${argumanlar[*]:-}" | tr -c 'a-z0-9' '_').log"
  echo "ekranlar: $o" >&2
  # The load when this bench starts: the run's first and last loads say
  # nothing of the moment a bench in its middle ran.
  yukBuna=$(cut -d' ' -f1 /proc/loadavg)
  rc=0
  QT_QPA_PLATFORM=offscreen timeout 900 "$derleme/bench/$ad" "${argumanlar[@]}" "${tur[@]}" >"$cikti" 2>&1 || rc=$?
  if ! grep -q $'^OLCUM\t' "$cikti" || [[ $rc -ne 0 ]]; then
    printf 'OLCUM\t%s\t(ölçüm bitmedi: çıkış %s, %s)\t-\t-\t-\n' "$ad" "$rc" "$cikti" | sed "s/\$/\t$yukBuna/" >>"$satirlar"
  fi
  grep $'^OLCUM\t' "$cikti" | sed "s/\$/\t$yukBuna/" >>"$satirlar" || true
done
yukSon=$(yuk)

tablo() {
  echo "Run of $tarih, load $yukBas → $yukSon ($(nproc) cores, $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -1))."
  echo
  echo "| screen | figure | median | target | met | load |"
  echo "|---|---|---:|---:|:-:|---:|"
  awk -F'\t' '{
    if ($4 == "-") { printf "| %s | %s | – | – | ✗ | %s |\n", $2, $3, $7; kalan++; next }
    ok = ($4 + 0 <= $5 + 0); if (!ok) kalan++
    printf "| %s | %s | %s %s | %s %s | %s | %s |\n", $2, $3, $4, $6, $5, $6, ok ? "✓" : "✗", $7
  } END { printf "\n%d of %d figures meet their targets.\n", NR - kalan, NR }' "$satirlar"
}
tablo | tee "$gunluk/tablo.md"

if [[ $readme -eq 1 ]]; then
  python3 - "$kok/bench/README.md" "$gunluk/tablo.md" <<'EOF'
import sys
yol, tablo = sys.argv[1], open(sys.argv[2]).read().rstrip() + "\n"
s = open(yol).read()
bas, son = "<!-- ekranlar.sh: başı -->\n", "<!-- ekranlar.sh: sonu -->\n"
if bas in s and son in s:
    s = s[: s.index(bas) + len(bas)] + tablo + s[s.index(son):]
else:
    s += "\n## Screen table\n\n" + bas + tablo + son
open(yol, "w").write(s)
EOF
fi
