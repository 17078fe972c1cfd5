#!/usr/bin/env bash
# Installs the Debian packages samplestat needs, and only those that are missing.
# Usage: scripts/install-deps.sh [group...]   groups: build (default), package, test, ci, bench
#   build    what ./run.sh needs to build and start the window
#   package  what dpkg-buildpackage needs: debian/control's Build-Depends and the packaging tools
#   test     what every preset and every test needs, the package build among them
#   ci       what scripts/test-on-debian.sh needs to make a minimal system of a release
#   bench    the yardstick of bench/whole_job (R), beyond test
set -euo pipefail
cd "$(dirname "$0")/.."

# The same names on Debian 12 and 13: the unversioned ones (clang, clang-format, libclang-rt-dev)
# bring each release's own version (14 and 19).
build_packages=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev
                qt6-translations-l10n fonts-dejavu-core fonts-freefont-ttf)
test_packages=(libgtest-dev libbenchmark-dev clang libclang-rt-dev clang-format python3
               xvfb xauth x11-xserver-utils xdotool xclip imagemagick appstream desktop-file-utils dpkg-dev file
               locales lintian devscripts man-db python3-pyatspi at-spi2-core dbus-daemon dbus-bin strace
               poppler-utils
               weston qt6-wayland fuse3 python3-fusepy)
# What CI needs beyond the tests: scripts/test-on-debian.sh makes minimal systems of other releases.
ci_packages=(debootstrap)
# The whole-job benchmark measures the window against R doing the same job.
bench_packages=(r-base-core)

# debian/control's Build-Depends by package name; debhelper provides debhelper-compat.
control_build_depends() {
  sed -n '/^Build-Depends:/,/^[^ ]/{ s/^Build-Depends://; /^ /p; }' debian/control |
    tr ',' '\n' | sed -e 's/[[(<].*//' -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' |
    sed -e 's/^debhelper-compat$/debhelper/' | grep -v '^$'
}
mapfile -t package_packages < <(control_build_depends)
package_packages+=(build-essential dpkg-dev)

wanted=()
for group in "${@:-build}"; do
  case "$group" in
    build) wanted+=("${build_packages[@]}") ;;
    package) wanted+=("${package_packages[@]}") ;;
    test)  wanted+=("${build_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
    ci)    wanted+=("${ci_packages[@]}") ;;
    bench) wanted+=("${bench_packages[@]}") ;;
    *) echo "install-deps: unknown group '$group'" >&2; exit 2 ;;
  esac
done

# A name is there when a package of that name is installed or an installed package provides it
# (a virtual name is never installed itself). One dpkg-query keeps a run with nothing missing fast.
declare -A present=()
while read -r name; do
  present[$name]=1
done < <(dpkg-query -W -f='${db:Status-Status} ${Package} ${Provides}\n' 2>/dev/null |
  awk '$1 == "installed" { names = substr($0, length($1) + 2); gsub(/\([^)]*\)|,/, " ", names)
                           n = split(names, name, " ")
                           for (i = 1; i <= n; i++) { sub(/:.*/, "", name[i]); print name[i] } }')
missing=()
for package in "${wanted[@]}"; do
  [ -n "${present[$package]:-}" ] || missing+=("$package")
  present[$package]=1 # named once, however many groups name it
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "==> Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: these packages are missing: ${missing[*]}" >&2
  echo "install-deps: run this script as root, or install sudo, or install them yourself with apt-get." >&2
  exit 1
fi
# Another install running at the same time (a second checkout, unattended upgrades) holds the
# package database for a while: wait for it rather than fail.
wait_for_lock=(-o DPkg::Lock::Timeout=600)
"${as_root[@]}" apt-get "${wait_for_lock[@]}" update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get "${wait_for_lock[@]}" install -y --no-install-recommends "${missing[@]}"
