#!/usr/bin/env bash
# Installs what the build, the tests and the run need: the Debian packages of
# scripts/paketler.txt (only the missing ones; safe to run again) and the npm
# packages of tests/uyum (npm ci from the committed lockfile).
set -euo pipefail
kok="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

eksik=()
while read -r paket; do
  [[ -z "$paket" || "$paket" == \#* ]] && continue
  if ! dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q "install ok installed"; then
    eksik+=("$paket")
  fi
done < "$kok/scripts/paketler.txt"

# Node and npm: the machine's own (for example a NodeSource build that bundles
# npm) are used as they are; Debian's packages only where they are missing.
command -v node >/dev/null || eksik+=(nodejs)
command -v npm >/dev/null || eksik+=(npm)

if ((${#eksik[@]})); then
  echo "setup: kuruluyor: ${eksik[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${eksik[@]}"
fi

# npm packages: installed again only when the lockfile changed.
for dizin in tests/uyum bench/js tools/il-ilce tools/ses-sdk; do
  d="$kok/$dizin"
  [[ -f "$d/package-lock.json" ]] || continue
  damga="$d/node_modules/.velnora-kilit"
  if [[ ! -f "$damga" ]] || ! cmp -s "$d/package-lock.json" "$damga"; then
    echo "setup: npm ci ($dizin)"
    (cd "$d" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$d/package-lock.json" "$damga"
  fi
done
