#!/usr/bin/env bash
# Shared set-up of ./run and ./test: installs the Debian packages the build
# needs (once), then configures and builds. Quick when nothing changed.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 libgl1-mesa-dev
  libxrandr-dev
  googletest libgtest-dev libbenchmark-dev
  qt6-translations-l10n
  xvfb xauth fonts-dejavu-core
  dpkg-dev desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl
  poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

# ./test builds everything in build/, where a compiler warning fails the
# build; ./run ("setup.sh run") builds only the program and the command-line
# tool, optimised, in build-run/, where warnings do not stop it: at -O3 GCC 12
# warns of overlapping copies (-Wrestrict) inside std::string's operator+
# where there are none.
dir=build
type=RelWithDebInfo
werror=ON
targets=()
if [ "${1:-}" = "run" ]; then
  dir=build-run
  type=Release
  werror=OFF
  targets=(--target gravelune gravelune-cli)
fi
if [ ! -f "$dir/build.ninja" ] || ! grep -qs "^GRAVELUNE_WERROR:BOOL=$werror\$" "$dir/CMakeCache.txt"; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DGRAVELUNE_WERROR="$werror" "${launcher[@]}"
fi
cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
