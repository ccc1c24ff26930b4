#!/usr/bin/env bash
# Fails when a C++ file git tracks differs from what clang-format makes of it with the
# repository's .clang-format. Fix with: scripts/check_format.sh --fix
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2

fix=0
[ "${1:-}" = "--fix" ] && fix=1

mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.hpp' '*.cc')
differing=()
for f in "${files[@]}"; do
    [ -f "$f" ] || continue
    if [ "$fix" -eq 1 ]; then
        clang-format -i --style=file "$f"
    elif ! clang-format --style=file --dry-run --Werror "$f" >/dev/null 2>&1; then
        differing+=("$f")
    fi
done

if [ ${#differing[@]} -ne 0 ]; then
    echo "check_format: ${#differing[@]} file(s) differ from clang-format's layout:" >&2
    printf '  %s\n' "${differing[@]}" >&2
    echo "check_format: run scripts/check_format.sh --fix" >&2
    exit 1
fi
[ "$fix" -eq 1 ] && echo "check_format: formatted ${#files[@]} files" || echo "check_format: every C++ file keeps the project's layout"
