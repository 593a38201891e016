#!/usr/bin/env bash
# Installs what is missing, configures (Release, tests included) and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build "$@"
ln -sf build/compile_commands.json compile_commands.json
