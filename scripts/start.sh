#!/usr/bin/env bash
# Installs what is missing, builds Kerv and starts it on the bundled demo installation.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pakete.sh
installiere_pakete "${KERV_PAKETE[@]}"

build=build/release
if [ ! -x "$build/bin/Kerv" ]; then
  echo "The first start builds Kerv before its window appears: that takes about 10 minutes on two"
  echo "cores (more cores are faster). Later starts begin at once."
fi
# The libraries' precompiled headers stay cacheable.
export CCACHE_SLOPPINESS=pch_defines,time_macros
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKERV_TESTS=OFF -DKERV_BENCH=OFF
cmake --build "$build" --target Kerv ncprogramm kerv_passwort

# The demo installation is copied once beside the build, so the repository stays as it is and
# what the user changes in the demo is kept between starts.
demo="$PWD/$build/demo/BELVAR_VAMO"
if [ ! -d "$demo" ]; then
  mkdir -p "$(dirname "$demo")"
  cp -r daten/demo/BELVAR_VAMO "$demo"
else
  # An older copy gets what it lacks (configuration archives, tool table, password file);
  # nothing the user has changed is overwritten.
  cp -r -n daten/demo/BELVAR_VAMO/. "$demo"/
fi
# The password hash is for the owner's eyes only.
chmod 600 "$demo/_konfiguration/Passwort.hash" 2>/dev/null || true
verzeichnisdatei="$build/bin/DirectoryQex.txt"
if [ ! -f "$verzeichnisdatei" ]; then
  printf '%s\r\n' "4.1" "$demo" "$demo/Zedivorev/_fehlerprotokolle" "$demo/Zedivorev/_fehlertexte" \
    "$demo/_ncdateien" "$demo/_job" "$demo/_job" "$demo/_auftrag" "$demo/_profil_Qex" \
    "$demo/_profil_Qex/_DxfSymbole" "$demo/_makro_bl" "$demo/_konfiguration" "$demo/_system_Qex" \
    "$demo/_system_Qex" "$demo/BELVAR_VAMO/_ncdateien" "$demo/List&Label" \
    "$demo/_konfiguration/Werkzeuge_dxf" "$demo/_konfiguration" "$demo/_profil_Qex/_DxfAnlagen" \
    > "$verzeichnisdatei"
fi
# Qt keeps its runtime files in XDG_RUNTIME_DIR; a session without one (a container, su) gets the
# directory Qt would fall back to, made beforehand so that the start stays quiet.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR="${TMPDIR:-/tmp}/runtime-$(id -un)"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
fi
exec "$build/bin/Kerv" "$@"
