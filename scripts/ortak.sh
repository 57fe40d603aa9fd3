# Shared by run.sh and test.sh.
kok="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR="$kok"
# The cache must hit across clone paths (CI builds a fresh clone elsewhere).
export CCACHE_NOHASHDIR=true
# A test folder's PCH is hashed through its checksum file (cmake/pch/pch_ozeti.cmake).
export CCACHE_PCH_EXTSUM=true
# One tree's objects pass ccache's default 5 GB; a smaller cache evicts the
# entries the next clone (CI) would hit.
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-40G}
# VELNORA_CEKIRDEK caps the build and test jobs (several builds side by side on one machine).
cekirdek=${VELNORA_CEKIRDEK:-$(nproc 2>/dev/null || echo 2)}

kurulum_gerekli() {
  # Set-up runs when a needed package or the npm modules are missing.
  for d in tests/uyum bench/js tools/il-ilce tools/ses-sdk; do
    [[ -f "$kok/$d/package-lock.json" ]] || continue
    cmp -s "$kok/$d/package-lock.json" "$kok/$d/node_modules/.velnora-kilit" || return 0
  done
  command -v node >/dev/null && command -v npm >/dev/null || return 0
  while read -r paket; do
    [[ -z "$paket" || "$paket" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q "install ok installed" || return 0
  done < "$kok/scripts/paketler.txt"
  return 1
}
