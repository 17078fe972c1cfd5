#!/usr/bin/env bash
# Runs a Windows program under Wine as ctest and the Windows checks start it (the `windows`
# preset's emulator): in the Wine prefix WINEPREFIX (build/windows/wine unless set), with the
# DLLs of the cross compiler and of Qt (SAMPLESTAT_WINDOWS_QT) found on the program's PATH, and
# each QT_* variable carried into the Windows process: Wine keeps its host's QT_* variables out
# and gives a WINEQT_* one to the program under its own name.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$here/build/windows/wine}
mkdir -p "$(dirname "$WINEPREFIX")"
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winemenubuilder.exe=d}
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR=$WINEPREFIX.runtime
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fi
dlls=("$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
      /usr/x86_64-w64-mingw32/lib)
[ -z "${SAMPLESTAT_WINDOWS_QT:-}" ] || dlls+=("$SAMPLESTAT_WINDOWS_QT/bin")
WINEPATH=$(printf 'Z:%s;' "${dlls[@]}")
export WINEPATH=${WINEPATH%;}
# Qt's offscreen platform reads its fonts from a folder, not from Windows: Debian's DejaVu, the
# sans face the Linux tests get from fontconfig.
if [ "${QT_QPA_PLATFORM:-}" = offscreen ] && [ -z "${QT_QPA_FONTDIR:-}" ]; then
  export QT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/dejavu
fi
while IFS='=' read -r name _; do
  export "WINE$name=${!name}"
done < <(env | grep '^QT_[A-Za-z0-9_]*=' || true)
exec wine "$@"
