#!/bin/sh
# Installs the Debian packages the game needs to build, test and run.
# Runs apt-get only when something is missing, through sudo when not root.
set -eu

PACKAGES="build-essential cmake pkg-config make
libsdl2-dev libsdl2-ttf-dev libgles-dev libegl-dev libgl1-mesa-dri fonts-dejavu-core fonts-droid-fallback
libglm-dev nlohmann-json3-dev nettle-dev libcurl4-openssl-dev libcpp-httplib-dev libsqlite3-dev
libstb-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
clang libclang-rt-14-dev"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

echo "install-deps: installing$missing"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
