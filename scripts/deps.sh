# Sourced by run.sh and test.sh: installs the Debian packages that are missing.
halvedon_packages_build=(cmake make g++ pkg-config qt6-base-dev qt6-tools-dev qt6-l10n-tools libgl-dev fonts-dejavu-core libhunspell-dev)
halvedon_packages_test=(libbenchmark-dev libxcb1-dev xvfb xauth xdotool openbox wmctrl faketime clang libclang-rt-14-dev desktop-file-utils shared-mime-info appstream lintian dbus at-spi2-core qt6-translations-l10n syncthing poppler-utils hunspell-en-us hunspell-de-de hunspell-ru)

ensure_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
