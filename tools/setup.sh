# Shared set-up for run.sh and test.sh (sourced, not run): the Debian packages
# the project needs, their installation, and the release build into build/.
# Add a package here and both scripts install it.

MARIGOLD_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libpng-dev libjpeg62-turbo-dev zlib1g-dev
  libstb-dev librapidxml-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri xvfb xauth
  clang libclang-rt-14-dev
  openjdk-17-jdk-headless
  emscripten chromium python3
)

# Prints the packages of MARIGOLD_PACKAGES that are not installed, one a line.
marigold_missing_packages() {
  local installed
  # One dpkg-query call keeps a ready machine quick. It exits 1 when any package
  # is unknown, which under the callers' `set -o pipefail` and errexit would end
  # this function before it prints anything: only its output counts here.
  installed=$( { dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${MARIGOLD_PACKAGES[@]}" 2>/dev/null || true; } |
              awk '$2 == "installed" { print $1 }')
  local p
  for p in "${MARIGOLD_PACKAGES[@]}"; do
    grep -qxF "$p" <<<"$installed" || echo "$p"
  done
}

# Installs whatever is missing: apt-get as root, through sudo otherwise, else
# prints the list and fails.
marigold_install_packages() {
  local missing
  mapfile -t missing < <(marigold_missing_packages)
  [ ${#missing[@]} -eq 0 ] && return 0

  echo "Installing missing packages: ${missing[*]}" >&2
  local apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "These packages are missing and there is no sudo to install them:" >&2
      printf '  %s\n' "${missing[@]}" >&2
      echo "Install them (apt-get install ${missing[*]}) and run this again." >&2
      return 1
    fi
    # Without a terminal sudo must not wait for a password nobody can type.
    if [ -t 0 ]; then apt=(sudo "${apt[@]}"); else apt=(sudo -n "${apt[@]}"); fi
  fi
  "${apt[@]}" update -q &&
    "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}" || {
      echo "Could not install: ${missing[*]}" >&2
      return 1
    }
}

# Configures (once) and builds the browser build (the web preset) into
# build/web; the page is build/web/site.
marigold_build_web() {
  if [ ! -f build/web/CMakeCache.txt ] || [ ! -f build/web/build.ninja ]; then
    cmake --preset web || return 1
  fi
  cmake --build build/web -j"$(nproc)"
}

# Configures (once) and builds the release preset into build/.
marigold_build_release() {
  if [ ! -f build/CMakeCache.txt ] || [ ! -f build/build.ninja ]; then
    cmake --preset release || return 1
  fi
  # A changed CMakeLists.txt or a new source file re-runs the configure step by itself.
  cmake --build build -j"$(nproc)"
}
