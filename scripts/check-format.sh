#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format (.clang-format) makes of it.
# With --fix, rewrites them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  printf '%s\n' "${files[@]}" | xargs -P"$(nproc)" -n20 clang-format -i
  exit 0
fi
if ! printf '%s\n' "${files[@]}" | xargs -P"$(nproc)" -n20 clang-format --dry-run --Werror 2> /tmp/sendrix-format.$$; then
  grep -E "error:" /tmp/sendrix-format.$$ | cut -d: -f1 | sort -u | sed 's/^/needs formatting: /'
  rm -f /tmp/sendrix-format.$$
  echo "run scripts/check-format.sh --fix"
  exit 1
fi
rm -f /tmp/sendrix-format.$$
echo "format: every file as clang-format makes it"
