#!/usr/bin/env bash
# Checks that every C++ file of the tree is laid out as the project's
# .clang-format says (clang-format 14 from Debian).
#
#   scripts/bicim.sh          lists the files that differ; fails when any does
#   scripts/bicim.sh --yaz    formats them in place
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/ortak.sh"
cd "$kok"

bicimci=$(command -v clang-format-14 || command -v clang-format || true)
if [[ -z "$bicimci" ]]; then
  echo "bicim: clang-format bulunamadı (scripts/setup.sh kurar)" >&2
  exit 1
fi

mapfile -t dosyalar < <(git ls-files -- '*.cpp' '*.h' ':!:tools/ses-sdk/**' ':!:**/node_modules/**')
if [[ "${1:-}" == "--yaz" ]]; then
  printf '%s\0' "${dosyalar[@]}" | xargs -0 -P"$cekirdek" -n 16 "$bicimci" -i
  exit 0
fi

farkli=$(printf '%s\0' "${dosyalar[@]}" | xargs -0 -P"$cekirdek" -n 16 "$bicimci" --dry-run 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [[ -n "$farkli" ]]; then
  echo "bicim: .clang-format'a uymayan dosyalar (scripts/bicim.sh --yaz düzeltir):"
  printf '   %s\n' $farkli
  exit 1
fi
echo "bicim: ${#dosyalar[@]} dosya .clang-format'a uyuyor"
