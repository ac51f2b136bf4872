# Sourced by ./vek, ./vek-test and .ci/run: the one list of the Debian packages
# VEK needs, and ensure_packages, which installs those of "$@" that are
# missing, with apt-get, as root or through sudo. Off Debian (no dpkg-query or
# no apt-get) it checks nothing: the build then says what is missing.

build_packages=(g++ cmake make pkg-config libncurses-dev libasound2-dev libzip-dev libsqlite3-dev
    libzstd-dev libespeak-ng-dev)
# tzdata: the tests of local dates and days run in named time zones.
test_packages=("${build_packages[@]}" libgtest-dev libvterm-dev clang tzdata)
# The Debian package built and judged as Debian judges it (.ci/run).
package_packages=(dpkg-dev lintian)

# libFuzzer and the sanitizers' runtime come in a package named after clang's
# major version: libclang-rt-14-dev for clang 14.
clang_runtime_package() {
    local version
    version=$(clang -dumpversion 2>/dev/null) || return 1
    echo "libclang-rt-${version%%.*}-dev"
}

ensure_packages() {
    if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
        return 0
    fi
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local run=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null; then
            run=(sudo)
        else
            echo "vek: please install (as root): apt-get install ${missing[*]}" >&2
            return 1
        fi
    fi
    echo "vek: installing ${missing[*]}" >&2
    # A new machine's package lists can be empty: update once when the install fails.
    "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
        "${missing[@]}" ||
        { "${run[@]}" apt-get update &&
            "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y \
                --no-install-recommends "${missing[@]}"; }
}

# The test packages, then clang's runtime for the version clang turned out to be.
ensure_test_packages() {
    ensure_packages "${test_packages[@]}" || return 1
    local runtime
    if runtime=$(clang_runtime_package); then
        ensure_packages "$runtime"
    fi
}
