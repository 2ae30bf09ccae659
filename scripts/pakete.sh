# Installs the Debian packages that are missing. Sourced by start.sh and test.sh.
# Usage: installiere_pakete paket...

als_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

installiere_pakete() {
  local fehlend=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$p")
  done
  if [ ${#fehlend[@]} -gt 0 ]; then
    echo "Installing: ${fehlend[*]}"
    als_root apt-get update
    als_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${fehlend[@]}"
  fi
}

# What the program needs to build and run (fonts-liberation2: the user-interface font); ccache
# keeps compiled objects for the next build, libxkbcommon-dev is the keyboard library Qt's CMake
# files look for.
KERV_PAKETE=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev libqt6opengl6-dev libgl-dev libglu1-mesa-dev libxkbcommon-dev
  qt6-image-formats-plugins
  libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libdxflib-dev
  libsodium-dev
  libzint-dev
  fonts-liberation2
)
# What the tests need besides: a German locale, a virtual X server for OpenGL, ezdxf to write
# DXF drawings for the reader test, clang with its libFuzzer runtime and lld for the test build,
# pdftoppm and zbarimg to read printed labels back.
KERV_TEST_PAKETE=(locales xvfb xauth python3-ezdxf clang libclang-rt-14-dev lld poppler-utils zbar-tools)
