#!/usr/bin/env bash
# Proves scripts/check_coroutines.sh refuses each kind of temporary the compiler
# destroys twice inside a co_await, and lets the safe forms pass.
set -uo pipefail

check="$(cd "$(dirname "$0")" && pwd)/check_coroutines.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src"

# Statements that must pass: waits without temporaries, captures of `this` and by
# reference, a named condition, a trailing return type, subscripts, comments.
safe='
co_await Seconds(delays[i]);
co_await WaitUntil([this] { return ready; });
co_await WaitUntil([&] { return ready; });
co_await WaitUntil([&count, this]() -> bool { return count > 0; });
const auto loaded = [load] { return load->isDone; };
co_await WaitUntil(loaded);
co_await Child(destroyed, "first {x}");
// co_await WaitUntil([load] { return load->isDone; });
'
# Statements that must be refused, one per case.
cases=(
    'co_await WaitUntil([load] { return load->isDone; });'
    'co_await WaitUntil([=] { return ready; });'
    'co_await WaitUntil([this, name = std::string("x")]() { return name.empty(); });'
    'co_await vm::WaitUntil(
        [this, load]() mutable {
            return load->isDone;
        });'
    'co_await Awaiter{Thing(5)};'
    'co_await Make(Holder<int>{7});'
)

printf 'void F() {\n%s\n}\n' "$safe" >"$work/src/safe.cpp"
if ! "$check" "$work" 2>"$work/out"; then
    echo "check_coroutines_test: a safe co_await was refused:" >&2
    cat "$work/out" >&2
    exit 1
fi
status=0
for c in "${cases[@]}"; do
    printf 'void G() {\n%s\n}\n' "$c" >"$work/src/case.cpp"
    if "$check" "$work" 2>/dev/null; then
        echo "check_coroutines_test: not refused: $c" >&2
        status=1
    fi
done
rm -f "$work/src/case.cpp"
[ $status -eq 0 ] && echo "check_coroutines_test: ${#cases[@]} unsafe forms refused, the safe ones pass"
exit $status
