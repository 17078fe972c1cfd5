#!/usr/bin/env bash
# samplestat for Windows x64, made on Debian: a Debian 13 system made with debootstrap from this
# machine's own Debian mirror, Qt for Windows built there from Debian 13's source packages with
# MinGW-w64, then the program cross-built with the `windows` preset, its tests run under Wine, the
# real program checked end to end under Wine and Xvfb, and the portable zip and the installer made
# and the installer tried in a fresh Wine prefix.
#
# Usage: scripts/build-windows.sh [STEP...]   steps, in this order (default: all of them)
#   system   the Debian 13 system and the packages the build and the checks need
#   qt       Qt for Windows (Core, Gui, Widgets, Svg, Print Support, Test), kept in the cache
#   build    the program and its tests (build/windows)
#   test     the tests under Wine: the core on the main thread and on a 53-bit thread, the widgets
#   package  the zip and the installer (build/windows/dist)
#   e2e      the installer run silently in a fresh Wine prefix, the installed samplestat.exe used
#            under Wine and Xvfb at 96, 120 and 144 dpi, then the uninstaller
#   shell [ARG...]  bash in the Debian 13 system instead, in this checkout, set for the preset
#
#   SAMPLESTAT_WINDOWS_CACHE=DIR  the cache kept between runs (default /var/cache/samplestat-windows):
#                                 the Debian 13 system, Qt's sources, one Qt per version and
#                                 configuration (qt/<version>-<key>/), the downloaded packages
#   DEBIAN_MIRROR=URL             the archive to use; by default this machine's own Debian mirror
#   QT_JOBS=N, JOBS=N             the build jobs of Qt and of the program and its tests (default:
#                                 all cores)
# Needs root (asks sudo for it). A cold run builds Qt (about 10 minutes on 8 busy cores); a warm
# one finds it in the cache.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=SAMPLESTAT_WINDOWS_CACHE,DEBIAN_MIRROR,QT_JOBS,JOBS "$0" "$@"
fi
scripts/install-deps.sh ci

checkout=$PWD
cache=${SAMPLESTAT_WINDOWS_CACHE:-/var/cache/samplestat-windows}
root=$cache/trixie
suite=trixie
qt_version=6.8.2
steps=("${@:-system qt build test package e2e}")
read -r -a steps <<<"${steps[*]}"
qt_jobs=${QT_JOBS:-$(nproc)}
jobs=${JOBS:-$(nproc)}

. scripts/debian-mirror.sh # host_archive
mirror=${DEBIAN_MIRROR:-$(host_archive)}
mirror=${mirror%/}
[ -n "$mirror" ] || { echo "build-windows: no Debian mirror in /etc/apt/sources*; set DEBIAN_MIRROR" >&2; exit 1; }

# What the Debian 13 system holds beyond minbase: the cross compiler and Debian 13's own Qt for
# the host tools (moc, rcc, uic, lrelease, of the same version as the Qt built), GoogleTest's
# sources, Wine and the X tools of the end-to-end check, the icon's renderer, a Russian locale for
# Wine to take the user's from, and NSIS.
system_packages=(ca-certificates dpkg-dev cmake ninja-build g++-mingw-w64-x86-64-posix
                 qt6-base-dev qt6-base-dev-tools qt6-l10n-tools googletest python3
                 wine wine64 xvfb xauth x11-xserver-utils xdotool xclip imagemagick fonts-dejavu-core
                 librsvg2-bin locales nsis zip unzip file)

# Qt for Windows: shared and optimised; without what the program does not use; tablet events off,
# since Debian's sources leave out their third-party part; OpenGL off as an input, since the
# feature switched off fails to build the Windows platform plugin in 6.8.2.
qtbase_options=(-DBUILD_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=Release -DQT_QMAKE_TARGET_MKSPEC=win32-g++
                -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
                -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_vulkan=OFF
                -DFEATURE_tabletevent=OFF -DINPUT_opengl=no -DFEATURE_concurrent=OFF
                -DFEATURE_printsupport=ON -DFEATURE_testlib=ON -DFEATURE_widgets=ON)
qt_modules="qt6-base qt6-svg qt6-translations"
qt_key=$( { echo "$qt_version $qt_modules ${qtbase_options[*]}"; cat cmake/mingw-w64-x86_64.cmake; } |
  sha256sum | cut -c1-12)
qt_prefix=/cache/qt/$qt_version-$qt_key # as the Debian 13 system sees it

unmount_all() {
  local point
  for point in $(awk -v r="$root/" 'index($2, r) == 1 { print $2 }' /proc/mounts | sort -r); do
    umount "$point" 2>/dev/null || umount -l "$point"
  done
}

mount_all() { # the special file systems, the cache and this checkout, as /cache and /samplestat
  unmount_all
  mount -t proc proc "$root/proc"
  mount --rbind /sys "$root/sys" && mount --make-rslave "$root/sys"
  mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev"
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
  mkdir -p "$root/cache" "$root/samplestat" "$cache/archives/partial" "$cache/qt" "$cache/src"
  mount --bind "$cache/archives" "$root/var/cache/apt/archives"
  mount --bind "$cache" "$root/cache"
  mount --bind "$checkout" "$root/samplestat"
}

in_system() { # runs a command in the Debian 13 system with a clean environment
  chroot "$root" env -i HOME=/root LANG=C.UTF-8 PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
    ${CI:+CI="$CI"} "$@"
}

timed() { # timed LABEL COMMAND...: runs it and says how long it took; a failure ends the script
  local label=$1 start
  shift
  start=$(date +%s)
  "$@"
  printf '==> %s: %d s\n' "$label" $(($(date +%s) - start))
}

step_system() {
  if [ ! -e "$root/.made" ]; then
    unmount_all
    rm -rf "$root"
    mkdir -p "$cache/archives/partial"
    debootstrap --variant=minbase --include=ca-certificates --cache-dir="$cache/archives" \
      "$suite" "$root" "$mirror"
    {
      echo "deb $mirror $suite main"
      echo "deb-src $mirror $suite main"
    } >"$root/etc/apt/sources.list"
    echo 'Binary::apt::APT::Keep-Downloaded-Packages "true";' >"$root/etc/apt/apt.conf.d/90keep-packages"
    touch "$root/.made"
  fi
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount_all
  local missing
  missing=$(in_system dpkg-query -W -f='${db:Status-Status} ${Package}\n' "${system_packages[@]}" 2>/dev/null |
    awk '$1 == "installed" { print $2 }' | sort | comm -13 - <(printf '%s\n' "${system_packages[@]}" | sort))
  if [ -n "$missing" ]; then
    in_system apt-get update -q
    # shellcheck disable=SC2086 # one word per package
    in_system env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
  fi
  if ! grep -q '^ru_RU.UTF-8 UTF-8' "$root/etc/locale.gen"; then
    echo 'ru_RU.UTF-8 UTF-8' >>"$root/etc/locale.gen"
    in_system locale-gen >/dev/null
  fi
  # GoogleTest for the target, from Debian's sources, into the cross compiler's own folders.
  if [ ! -e "$root/usr/x86_64-w64-mingw32/lib/cmake/GTest/GTestConfig.cmake" ]; then
    in_system bash -euc '
      rm -rf /tmp/gtest && cmake -S /usr/src/googletest -B /tmp/gtest -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE=/samplestat/cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX=/usr/x86_64-w64-mingw32 -Dgtest_disable_pthreads=OFF >/tmp/gtest.log
      cmake --build /tmp/gtest >>/tmp/gtest.log && cmake --install /tmp/gtest >>/tmp/gtest.log'
  fi
}

step_qt() {
  if [ -e "$cache/${qt_prefix#/cache/}/.complete" ]; then
    echo "==> Qt $qt_version for Windows is in the cache: ${qt_prefix#/cache/}"
    return 0
  fi
  echo "==> Building Qt $qt_version for Windows (${qt_prefix#/cache/}), $qt_jobs jobs"
  in_system env QT_VERSION="$qt_version" QT_PREFIX="$qt_prefix" QT_JOBS="$qt_jobs" \
    QT_MODULES="$qt_modules" bash -euo pipefail -c '
    cd /cache/src
    for package in $QT_MODULES; do
      found=$(ls -d "$package-$QT_VERSION"*/ 2>/dev/null | head -n 1 || true)
      if [ -z "$found" ]; then
        apt-get source -q "$package" >"$package.log" 2>&1 || { cat "$package.log"; exit 1; }
        found=$(ls -d "$package-$QT_VERSION"*/ 2>/dev/null | head -n 1 || true)
        [ -n "$found" ] || { echo "build-windows: Debian has no $package $QT_VERSION" >&2; ls; exit 1; }
      fi
      declare "src_${package//[-6]/}=/cache/src/${found%/}"
    done
    rm -rf "$QT_PREFIX" /cache/qt/build
    mkdir -p "$QT_PREFIX" /cache/qt/build
    cp /samplestat/cmake/mingw-w64-x86_64.cmake "$QT_PREFIX/"
    cmake -S "$src_qtbase" -B /cache/qt/build/qtbase -G Ninja -Wno-dev \
      -DCMAKE_TOOLCHAIN_FILE="$QT_PREFIX/mingw-w64-x86_64.cmake" -DCMAKE_INSTALL_PREFIX="$QT_PREFIX" \
      -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake '"${qtbase_options[*]}"' \
      >/cache/qt/build/qtbase.configure.log 2>&1 || { tail -n 60 /cache/qt/build/qtbase.configure.log; exit 1; }
    cmake --build /cache/qt/build/qtbase --parallel "$QT_JOBS" >/cache/qt/build/qtbase.log 2>&1 ||
      { grep -B 5 -A 20 "FAILED" /cache/qt/build/qtbase.log | head -n 80; exit 1; }
    cmake --install /cache/qt/build/qtbase >/dev/null
    "$QT_PREFIX/bin/qt-cmake" -S "$src_qtsvg" -B /cache/qt/build/qtsvg -G Ninja -Wno-dev \
      -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF >/cache/qt/build/qtsvg.configure.log 2>&1 ||
      { tail -n 60 /cache/qt/build/qtsvg.configure.log; exit 1; }
    cmake --build /cache/qt/build/qtsvg --parallel "$QT_JOBS" >/cache/qt/build/qtsvg.log 2>&1 ||
      { grep -B 5 -A 20 "FAILED" /cache/qt/build/qtsvg.log | head -n 80; exit 1; }
    cmake --install /cache/qt/build/qtsvg >/dev/null
    # Qt'"'"'s own texts in Russian, made with the host'"'"'s lrelease of the same version.
    mkdir -p "$QT_PREFIX/translations"
    /usr/lib/qt6/bin/lrelease -silent "$src_qttranslations/translations/qtbase_ru.ts" \
      -qm "$QT_PREFIX/translations/qtbase_ru.qm"
    rm -rf /cache/qt/build
    touch "$QT_PREFIX/.complete"'
}

# The window needs Qt Charts until the chart draws itself; this Qt has none, so until then the
# Windows build is the core and its tests.
windows_ui=ON
if grep -q 'COMPONENTS.*Charts' CMakeLists.txt; then
  windows_ui=OFF
fi

in_build() { # runs a command in this checkout in the Debian 13 system, set for the windows preset
  in_system env SAMPLESTAT_WINDOWS_QT="$qt_prefix" WINEPREFIX=/samplestat/build/windows/wine \
    XDG_RUNTIME_DIR=/tmp/runtime-root bash -euo pipefail -c 'mkdir -p -m 700 "$XDG_RUNTIME_DIR"
      cd /samplestat && exec "$@"' bash "$@"
}

step_build() {
  [ "$windows_ui" = ON ] || echo "==> The window needs Qt Charts, which this Qt leaves out: building the core alone"
  # The tests are listed by running them, under Wine, whose prefix is made first.
  in_build bash -c '[ -d "$WINEPREFIX" ] || scripts/wine-run.sh wineboot --init
    [ -d "$WINEPREFIX-comma" ] || WINEPREFIX=$WINEPREFIX-comma LANG=ru_RU.UTF-8 scripts/wine-run.sh wineboot --init'
  in_build cmake --preset windows -DSAMPLESTAT_UI="$windows_ui" >/dev/null
  in_build cmake --build --preset windows -j "$jobs"
}

step_test() {
  in_build ctest --preset windows -j "$jobs"
  # These hang or miss a paint under Wine beside other Wine programs, and pass alone.
  in_build ctest --preset windows-serial
}

step_package() { # the folder, stripped, as a zip and as an installer
  in_build bash -euo pipefail -c '
    version=$(sed -n "s/^project(samplestat VERSION \([0-9.]*\).*/\1/p" CMakeLists.txt)
    name=samplestat-$version-windows-x64
    dist=$PWD/build/windows/dist
    rm -rf "$dist" && mkdir -p "$dist"
    cmake --install build/windows --prefix "$dist/$name" --strip >/dev/null
    x86_64-w64-mingw32-strip --strip-unneeded "$dist/$name"/*.dll "$dist/$name"/*/*.dll
    (cd "$dist" && zip -q -r -9 "$name.zip" "$name")
    makensis -V2 -DVERSION="$version" -DSOURCE="$dist/$name" -DOUTFILE="$dist/$name-setup.exe" \
      -DICON="$PWD/build/windows/packaging/windows/samplestat.ico" packaging/windows/samplestat.nsi
    cd "$dist" && ls -l ./*.zip ./*.exe'
}

step_e2e() { # the installer into a fresh prefix, and the installed program used under Xvfb
  in_build bash -euo pipefail -c '
    out=$PWD/build/windows/e2e
    setup=$(ls "$PWD"/build/windows/dist/samplestat-*-setup.exe)
    full=$out/full-drive
    mountpoint -q "$full" && umount "$full"
    rm -rf "$out" && mkdir -p "$out" "$full"
    export WINEPREFIX=$out/prefix
    # A new user'"'"'s prefix, made on a display: one first made without cannot show windows.
    Xvfb -displayfd 9 -nolisten tcp -noreset 9>"$out/display" >"$out/install-xvfb.log" 2>&1 &
    xvfb=$!
    trap "kill $xvfb 2>/dev/null || true; mountpoint -q \"$full\" && umount \"$full\" || true" EXIT
    for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
    export DISPLAY=:$(cat "$out/display")
    scripts/wine-run.sh wineboot --init
    scripts/wine-run.sh "$setup" /S
    wineserver -w
    installed=$(find "$WINEPREFIX/drive_c/users" -path "*/AppData/Local/Programs/samplestat/samplestat.exe")
    shortcut=$(find "$WINEPREFIX/drive_c/users" -path "*/Start Menu/Programs/samplestat.lnk")
    [ -n "$installed" ] && [ -n "$shortcut" ] ||
      { echo "build-windows: the installer left no program or no Start menu entry" >&2; exit 1; }
    echo "==> Installed silently, for the user alone: ${installed#"$WINEPREFIX"/}"
    kill $xvfb && wait $xvfb 2>/dev/null || true
    wineserver -k || true
    unset DISPLAY
    # Drive F: a small file system, full but for an old sample file.
    mount -t tmpfs -o size=64k tmpfs "$full"
    printf "1,5\r\n2\r\n" >"$full/old.txt"
    dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null || true
    ln -sfn "$full" "$WINEPREFIX/dosdevices/f:"
    for run in "point 96" "comma 120" "point 144"; do
      set -- $run
      echo "==> The installed program, sDecimal $1, $2 dpi"
      python3 tests/windows/wine_e2e.py "$installed" tests/e2e/initial_report.txt "$1" "$2" "$full" "$out"
    done
    # Removed again, as a user removes it.
    DISPLAY= scripts/wine-run.sh "$(dirname "$installed")/uninstall.exe" /S _?="$(scripts/wine-run.sh winepath -w "$(dirname "$installed")" 2>/dev/null | tr -d "\r")"
    [ ! -e "$installed" ] && [ ! -e "$shortcut" ] ||
      { echo "build-windows: the uninstaller left the program or its Start menu entry" >&2; exit 1; }
    echo "==> The uninstaller removed the program and its Start menu entry"'
}

step_shell() { # a shell in the system, with the mounts and the windows preset's settings
  in_build bash "${shell_arguments[@]}"
}

shell_arguments=()
if [ "${steps[0]}" = shell ]; then
  shell_arguments=("${@:2}")
  steps=(shell)
fi
for step in "${steps[@]}"; do
  case "$step" in
    system | qt | build | test | package | e2e | shell) ;;
    *) echo "build-windows: unknown step '$step'" >&2; exit 2 ;;
  esac
done
# One run at a time uses the system: another's mounts and unmounts would pull the floor away.
mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9
trap unmount_all EXIT
[ "${steps[0]}" = system ] || { [ -e "$root/.made" ] || { echo "build-windows: no Debian 13 system yet: run the system step" >&2; exit 1; }; mount_all; }
for step in "${steps[@]}"; do
  timed "$step" "step_$step"
done
