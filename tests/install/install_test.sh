#!/usr/bin/env bash
# Installs the build under a fresh prefix and runs every installed program from there, from another
# directory, to show that the programs and their data files work wherever they are installed.
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
cd /
found=0
for program in "$prefix"/bin/*; do
    [ -x "$program" ] || continue
    found=$((found + 1))
done
[ "$found" -gt 0 ] || { echo "nothing was installed in $prefix/bin" >&2; exit 1; }
# Each program that can answer without a terminal is run once from the prefix; a program that
# finds its data files there answers.
while read -r line; do
    case $line in "" | "#"*) continue ;; esac
    command=${line//\{bin\}/$prefix/bin}
    if ! bash -c "$command" </dev/null >/dev/null 2>"$prefix/err"; then
        echo "installed: $line failed:" >&2
        cat "$prefix/err" >&2
        exit 1
    fi
done <"$(dirname "$0")/installed_programs.txt"
# Every program has its manual page, and each page renders without a warning.
for program in "$prefix"/bin/*; do
    name=$(basename "$program")
    pages=("$prefix"/share/man/man*/"$name".[0-9])
    [ -e "${pages[0]}" ] || { echo "no manual page for $name" >&2; exit 1; }
done
for page in "$prefix"/share/man/man*/*; do
    [ -s "$page" ] || { echo "empty manual page $page" >&2; exit 1; }
    warnings=$(groff -man -ww -z -Tutf8 "$page" 2>&1)
    [ -z "$warnings" ] || { echo "manual page $page: $warnings" >&2; exit 1; }
done
echo "installed programs run from $prefix"
