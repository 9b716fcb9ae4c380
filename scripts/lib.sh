# Shared by scripts/run and scripts/test: install the missing Debian packages, then build.
# Sourced, not run.

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

missing_packages() {
    local wanted
    wanted=$(grep -v '^[[:space:]]*\(#\|$\)' "$repo_root/scripts/packages.txt")
    # dpkg-query prints the status of each package it knows; anything not fully installed is missing.
    for package in $wanted; do
        if [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" != installed ]; then
            echo "$package"
        fi
    done
}

install_packages() {
    if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
        echo "This machine has no apt. Install the packages listed in scripts/packages.txt" >&2
        echo "(or their equivalents: a C++20 compiler, CMake, Ninja, {fmt}, GoogleTest, libvterm," >&2
        echo "ncursesw, readline, libmatheval, libcrypt, Python 3 and groff) and run this script again." >&2
        command -v cmake >/dev/null && command -v ninja >/dev/null && return 0
        exit 1
    fi
    local missing
    missing=$(missing_packages)
    [ -z "$missing" ] && return 0
    local sudo=
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    echo "Installing missing packages:" $missing >&2
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
}

# build PRESET [TARGET...]: configure once, then build.
build() {
    local preset=$1
    shift
    local dir="$repo_root/build/$preset"
    [ -f "$dir/CMakeCache.txt" ] || cmake --preset "$preset" -S "$repo_root" >/dev/null
    cmake --build --preset "$preset" ${1:+--target "$@"}
}
