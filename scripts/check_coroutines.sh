#!/usr/bin/env bash
# Fails on a co_await whose operand builds a temporary that the compiler (GCC 12)
# destroys twice when the coroutine suspends inside that expression:
#   - a lambda that captures by value (anything but `this` and references), e.g.
#     `co_await WaitUntil([load] { ... })`: the copy of `load` is released twice;
#   - a braced temporary, e.g. `co_await Awaiter{Thing(5)}`: `Thing(5)` dies twice.
# Name the lambda or the value in a local first (`const auto ready = [load] {...};
# co_await WaitUntil(ready);`); a local lives in the frame and is destroyed once.
# Usage: scripts/check_coroutines.sh [repository root]   (default: this checkout)
set -uo pipefail

root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
cd "$root" || exit 2

folders=()
for f in src tests bench fuzz; do [ -d "$f" ] && folders+=("$f"); done
[ ${#folders[@]} -eq 0 ] && exit 0

found=$(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 -r perl -0777 -ne '
    my $text = $_;
    # Comments and strings out, keeping the line breaks so that line numbers hold.
    $text =~ s{//[^\n]*}{}g;
    $text =~ s{/\*.*?\*/}{ my $c = $&; $c =~ s/[^\n]//g; $c }gse;
    $text =~ s{"(?:\\.|[^"\\\n])*"}{""}g;
    while ($text =~ /\bco_await\b/g) {
        my $start = pos($text);
        my $line = 1 + (substr($text, 0, $start) =~ tr/\n//);
        # The operand: up to the semicolon that ends the statement, outside brackets.
        my ($depth, $end) = (0, $start);
        while ($end < length $text) {
            my $c = substr($text, $end, 1);
            $depth++ if $c =~ /[({\[]/;
            $depth-- if $c =~ /[)}\]]/;
            last if ($c eq ";" && $depth <= 0) || $depth < 0;
            $end++;
        }
        my $operand = substr($text, $start, $end - $start);
        my $why = "";
        while ($operand =~ /\[([^\[\]]*)\]\s*(?=[({<]|mutable|->)/g) {
            for my $capture (split /,/, $1) {
                $capture =~ s/^\s+|\s+$//g;
                next if $capture eq "" || $capture eq "this" || $capture =~ /^&/;
                $why = "a lambda capturing \"$capture\" by value";
            }
        }
        if (!$why && $operand =~ /([A-Za-z_][\w:]*(?:<[^<>;]*>)?)\s*\{/) {
            my $name = $1;
            $why = "a braced temporary \"$name\{...}\""
                unless $name =~ /^(mutable|noexcept|return|const|else|do|try)$/
                    || $operand =~ /->\s*\Q$name\E\s*\{/;
        }
        if ($why) {
            (my $shown = $operand) =~ s/\s+/ /g;
            $shown = substr($shown, 0, 70) . "..." if length $shown > 70;
            print "$ARGV:$line: co_await$shown ($why)\n";
        }
    }
')

[ -z "$found" ] && exit 0
echo "check_coroutines: a co_await builds a temporary the compiler destroys twice; name it in a local first:" >&2
echo "$found" | sed 's/^/  /' >&2
exit 1
