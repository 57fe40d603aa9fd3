#!/usr/bin/env bash
# Builds the program, starts the local stand-in backend with the demo scenario
# and opens the program against it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/ortak.sh"
cd "$kok"

if kurulum_gerekli; then bash "$kok/scripts/setup.sh"; fi

derleme="${VELNORA_DERLEME:-$kok/build}"
cmake -S "$kok" -B "$derleme" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELNORA_TESTLER=OFF >/dev/null
cmake --build "$derleme" -j"$cekirdek" --target velnora-isletme yerel-arka-uc

veri_dizini="${VELNORA_VERI_DIZINI:-$HOME/.local/share/velnora-isletme-demo}"
mkdir -p "$veri_dizini"
senaryo="$kok/tools/yerel-arka-uc/senaryolar/demo.json"
veri="$veri_dizini/yerel-arka-uc.sqlite"
# The scenario's data goes only into a new data file: when the scenario has
# changed since the file was made, the file is set aside as .eski and the
# stand-in starts from the current scenario.
# The scenario and its parts (senaryolar/demo/*.json, named under "ekler").
ozet="$(cat "$senaryo" "$(dirname "$senaryo")"/demo/*.json 2>/dev/null | sha256sum | cut -d' ' -f1)"
if [[ -f "$veri" && "$(cat "$veri.senaryo" 2>/dev/null)" != "$ozet" ]]; then
  echo "Demo senaryosu değişmiş: eski veri $veri.eski olarak saklandı."
  mv -f "$veri" "$veri.eski"
  if [[ -f "$veri-journal" ]]; then mv -f "$veri-journal" "$veri.eski-journal"; fi
fi
[[ -f "$veri" ]] || echo "$ozet" >"$veri.senaryo"
cikti="$(mktemp)"
"$derleme/tools/yerel-arka-uc/yerel-arka-uc" --port 0 --senaryo "$senaryo" --veri "$veri" >"$cikti" &
arka_uc=$!
trap 'kill $arka_uc 2>/dev/null || true; rm -f "$cikti"' EXIT
for _ in $(seq 100); do
  [[ -s "$cikti" ]] && break
  sleep 0.1
done
ilk="$(head -n1 "$cikti")"
adres="$(sed -E 's/.*"adres" *: *"([^"]*)".*/\1/' <<<"$ilk")"
anahtar="$(sed -E 's/.*"anahtar" *: *"([^"]*)".*/\1/' <<<"$ilk")"
web="$(sed -E 's/.*"web" *: *"([^"]*)".*/\1/' <<<"$ilk")"
echo "Yerel arka uç: $adres"
echo "Demo hesabı:   demo@velnora.test  /  demo1234"

export VELNORA_ARKA_UC_ADRESI="$adres" VELNORA_ARKA_UC_ANAHTARI="$anahtar" VELNORA_VERI_DIZINI="$veri_dizini"
# The demo needs no internet: the platform's web pages, the map tiles, the
# route service and the address and product look-ups are the stand-in's own
# demo site (tools/yerel-arka-uc/demo_web.cpp).
export VELNORA_WEB_ADRESI="$web" VELNORA_KARO_ADRESI="$web/karo" VELNORA_OSRM_ADRESI="$web/osrm" \
  VELNORA_NOMINATIM_ADRESI="$web/nominatim" VELNORA_PHOTON_ADRESI="$web/photon" \
  VELNORA_ACIK_GIDA_ADRESI="$web/urun" VELNORA_ACIK_KOZMETIK_ADRESI="$web/urun" VELNORA_ACIK_URUN_ADRESI="$web/urun" \
  VELNORA_WHATSAPP_WEB_ADRESI="$web/whatsapp"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "Ekran bulunamadı: pencere Xvfb içinde açılıyor." >&2
  exec_cmd=(xvfb-run -a -s "-screen 0 1920x1080x24")
else
  exec_cmd=()
fi
"${exec_cmd[@]}" "$derleme/src/velnora-isletme" "$@"
