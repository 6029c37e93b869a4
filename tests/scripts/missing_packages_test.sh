#!/usr/bin/env bash
# The set-up's missing-package check under the shell options run.sh and test.sh
# use: a package that is not installed must be listed, one that is must not.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/setup.sh

# Read the way marigold_install_packages reads it: a process substitution keeps
# errexit, a command substitution would not.
MARIGOLD_PACKAGES=(bash marigold-no-such-package dpkg)
mapfile -t missing < <(marigold_missing_packages)
if [ "${missing[*]}" != "marigold-no-such-package" ]; then
  echo "expected only marigold-no-such-package to be missing, got: '${missing[*]}'" >&2
  exit 1
fi

MARIGOLD_PACKAGES=(bash dpkg)
mapfile -t missing < <(marigold_missing_packages)
if [ ${#missing[@]} -ne 0 ]; then
  echo "expected nothing missing, got: '${missing[*]}'" >&2
  exit 1
fi
echo "missing-package check: ok"
