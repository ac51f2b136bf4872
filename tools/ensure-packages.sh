# Sourced by ./vek and ./vek-test: installs the Debian packages named in
# "$@" that are missing, with apt-get, as root or through sudo.
ensure_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    command -v apt-get >/dev/null || {
        echo "vek: please install: ${missing[*]}" >&2
        return 1
    }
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
    "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" ||
        { "${run[@]}" apt-get update && "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"; }
}

build_packages=(g++ cmake make pkg-config libncurses-dev libasound2-dev)
test_packages=("${build_packages[@]}" libgtest-dev libvterm-dev clang libclang-rt-14-dev)
