#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game with the given options.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh

marigold_install_packages
marigold_build_release
exec build/desktop/marigold "$@"
