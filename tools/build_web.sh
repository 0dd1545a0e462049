#!/usr/bin/env bash
# Builds the web page into build-web/site/: the core compiled to WebAssembly
# with emscripten (build-web/wasm), the TypeScript front end bundled by
# esbuild, the page, its style sheet and the artwork. Installs what is missing
# first (Debian's emscripten, chromium and nodejs; the npm packages of
# web/package-lock.json). Quick when nothing changed.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

packages=(emscripten chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node and npm: whichever the machine has (Debian's nodejs and npm otherwise).
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

# npm packages, exactly as the lock file says; again only when it changed.
if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi

# The core and the binding, compiled by emscripten. Its JavaScript optimiser
# finds its modules through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
mkdir -p build-web
if [ ! -f build-web/wasm/build.ninja ] ||
   ! grep -qs "^CMAKE_BUILD_TYPE:STRING=MinSizeRel\$" build-web/wasm/CMakeCache.txt; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  emcmake cmake -S web -B build-web/wasm -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel "${launcher[@]}" >/dev/null
fi
cmake --build build-web/wasm --parallel "$(nproc)"

site=build-web/site
mkdir -p "$site/images"
(cd web && npx --no-install tsc --noEmit -p . && npx --no-install esbuild src/main.ts --bundle --format=esm \
  --target=es2020 --minify --log-level=warning --outfile="../$site/app.js")
cp web/src/index.html web/src/style.css "$site/"
cp build-web/wasm/gravelune.mjs build-web/wasm/gravelune.wasm "$site/"
cp resources/images/*.svg "$site/images/"
rm -f "$site/images/splash.svg"
# The pictures of the buttons inside the page, not one file each.
node web/inline_pictures.mjs "$site"
# Each picture's own size (its view box), for the pictures drawn at their size.
node -e '
const fs = require("fs"), dir = process.argv[1], sizes = {};
for (const f of fs.readdirSync(dir).filter(f => f.endsWith(".svg"))) {
  const m = /viewBox="\s*[-\d.]+\s+[-\d.]+\s+([\d.]+)\s+([\d.]+)\s*"/.exec(fs.readFileSync(dir + "/" + f, "utf8"));
  if (m) sizes[f.slice(0, -4)] = [Number(m[1]), Number(m[2])];
}
fs.writeFileSync(dir + "/sizes.json", JSON.stringify(sizes));
' "$site/images"
echo "Site built in $site ($(du -sb "$site" | cut -f1) bytes)"
