#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game with the given options.
#   ./run.sh --web [PORT]   builds the browser build and serves the page on
#                           http://127.0.0.1:PORT/ (default 8080) until Ctrl-C
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh

marigold_install_packages
if [ "${1:-}" = "--web" ]; then
  port=${2:-8080}
  marigold_build_web
  echo "Marigold Vows in a browser: open http://127.0.0.1:$port/ (Ctrl-C stops the server)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
fi
marigold_build_release
exec build/desktop/marigold "$@"
