#!/usr/bin/env bash
# Checks the two commands on a fresh minimal Debian of a release, as a new user meets them: makes
# a minimal system of SUITE with debootstrap (only git and sudo added), clones this checkout's
# committed HEAD into it and runs ./run.sh (without a display it builds and says so), then
# ./test.sh, then dpkg-buildpackage in a clean clone, then the install step once more, which must
# find nothing missing. It does so twice, each time in a fresh system: as a user who has sudo, and
# as root. Each command's time and the packages each install step added go to
# build/debian/SUITE/report.txt.
#
# Usage: scripts/test-on-debian.sh SUITE          for example trixie or bookworm
#   DEBIAN_MIRROR=URL     the archive to use; by default the Debian mirror of this machine's own
#                         apt sources
#   TEST_AS="user root"   who runs the commands, each in a fresh system (default both, in turn)
#   JOBS=N                the build and test jobs ./test.sh runs at once there (default: all cores)
# Needs root (asks sudo for it) and about 8 GB under build/; installs debootstrap when it is
# missing (scripts/install-deps.sh ci). The downloaded packages are kept in
# build/debian/SUITE/cache/, so a second run fetches only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

suite=${1:?usage: scripts/test-on-debian.sh SUITE (for example trixie)}
if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=DEBIAN_MIRROR,TEST_AS,JOBS "$0" "$@"
fi
scripts/install-deps.sh ci

checkout=$PWD
work=$checkout/build/debian/$suite
root=$work/root
cache=$work/cache
report=$work/report.txt
user=tester
mkdir -p "$cache/archives/partial"

. scripts/debian-mirror.sh # sources_of, host_archive
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
mirror=${DEBIAN_MIRROR:-$(host_archive)}
security=$(host_archive security)
if [ -z "$mirror" ]; then
  echo "test-on-debian: no Debian source for '$codename' in /etc/apt/sources*; set DEBIAN_MIRROR" >&2
  exit 1
fi
mirror=${mirror%/}
# apt reaches an https archive only with the certificates, which minbase leaves out.
base_packages=git,sudo
case "$mirror$security" in *https://*) base_packages+=,ca-certificates ;; esac

unmount_all() {
  local point
  # Deepest first; a mount that is still busy is detached lazily.
  for point in $(awk -v r="$root/" 'index($2, r) == 1 { print $2 }' /proc/mounts | sort -r); do
    umount "$point" 2>/dev/null || umount -l "$point"
  done
}

timed() { # timed LABEL COMMAND...: runs it, adding its time to the report
  local label=$1 start end status=0
  shift
  start=$(date +%s)
  "$@" || status=$?
  end=$(date +%s)
  printf '%-40s %5d s%s\n' "$label" $((end - start)) "$([ $status -eq 0 ] || echo "  (exit $status)")" >>"$report"
  return $status
}

packages() { chroot "$root" dpkg-query -W -f='${Package}\n' | sort; }

added_packages() { # added_packages BEFORE-FILE LABEL: the packages added since BEFORE-FILE
  local added
  added=$(packages | comm -13 "$1" -)
  printf '%s: %d packages added\n%s\n\n' "$2" "$(grep -c . <<<"$added" || true)" \
    "$(fold -s -w 100 <<<"$(tr '\n' ' ' <<<"$added")")" >>"$report.packages"
  packages >"$1"
}

fresh_system() { # a minimal system of the suite in $root, its special file systems mounted
  unmount_all
  rm -rf "$root"
  timed "debootstrap --variant=minbase" \
    debootstrap --variant=minbase --include="$base_packages" --cache-dir="$cache/archives" \
    "$suite" "$root" "$mirror"
  # The release's updates and security fixes, as an installed system has them.
  {
    echo "deb $mirror $suite main"
    echo "deb $mirror $suite-updates main"
    [ -z "$security" ] || echo "deb ${security%/} $suite-security main"
  } >"$root/etc/apt/sources.list"
  echo 'Binary::apt::APT::Keep-Downloaded-Packages "true";' >"$root/etc/apt/apt.conf.d/90keep-packages"
  cp /etc/resolv.conf "$root/etc/resolv.conf"

  mount -t proc proc "$root/proc"
  mount --rbind /sys "$root/sys" && mount --make-rslave "$root/sys"
  mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev" # /dev/pts with it
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
  mount --bind "$cache/archives" "$root/var/cache/apt/archives"
}

logged() { # logged FILE COMMAND...: shows its output and keeps it in FILE
  local file=$1
  shift
  "$@" 2>&1 | tee "$file"
  return "${PIPESTATUS[0]}"
}

check_as() { # check_as user|root: the two commands in a fresh system, as that one
  local who=$1 home as status=0
  checked_as=$who
  echo "==> A minimal $suite from $mirror, for the commands as $who"
  fresh_system
  echo "$suite as $who: $(chroot "$root" sh -c '. /etc/os-release; echo "$PRETTY_NAME"'), from $mirror" >>"$report"
  if [ "$who" = user ]; then
    chroot "$root" useradd --create-home --shell /bin/bash "$user"
    echo "$user ALL=(ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$user"
    chmod 440 "$root/etc/sudoers.d/$user"
    home=/home/$user
    as=(runuser -u "$user" --)
  else
    home=/root
    as=()
  fi
  git clone --quiet --no-hardlinks "$checkout" "$root$home/samplestat"
  [ "$who" = root ] || chroot "$root" chown -R "$user:$user" "$home/samplestat"

  in_checkout() { # runs a command in the system's checkout with a login's clean environment
    chroot "$root" "${as[@]}" env -i HOME="$home" USER="$([ "$who" = root ] && echo root || echo "$user")" \
      LANG=C.UTF-8 PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin ${CI:+CI="$CI"} ${JOBS:+JOBS="$JOBS"} \
      bash -c 'cd "$HOME/samplestat" && exec "$@"' bash "$@"
  }

  packages >"$work/packages.before"
  echo "==> ./run.sh in $suite as $who (no display: it builds and says so)"
  timed "./run.sh ($who)" logged "$work/run.log" in_checkout ./run.sh || status=$?
  added_packages "$work/packages.before" "./run.sh ($who)"
  if ! { [ $status -eq 0 ] || grep -q "samplestat is built" "$work/run.log"; } ||
    [ ! -x "$root$home/samplestat/build/app/bin/samplestat" ]; then
    echo "test-on-debian: ./run.sh did not build the window in $suite as $who" >&2
    exit 1
  fi

  echo "==> ./test.sh in $suite as $who"
  status=0
  timed "./test.sh ($who)" in_checkout ./test.sh || status=$?
  added_packages "$work/packages.before" "./test.sh ($who)"
  [ $status -eq 0 ] || { echo "test-on-debian: ./test.sh failed in $suite as $who" >&2; exit 1; }

  # The package as README makes it, in a clone of its own (packaging.deb checked it above).
  echo "==> dpkg-buildpackage -us -uc -b in a clean clone in $suite as $who"
  timed "dpkg-buildpackage, clean clone ($who)" in_checkout bash -c '
    rm -rf ../package && git clone --quiet . ../package/samplestat && cd ../package/samplestat &&
      dpkg-buildpackage -us -uc -b -J"${JOBS:-$(nproc)}" >../build.log 2>&1 ||
      { tail -n 40 ../build.log; exit 1; }
    ls ../*.deb'

  echo "==> The install step again: it finds every package installed"
  logged "$work/install-again.log" in_checkout scripts/install-deps.sh test
  if [ -s "$work/install-again.log" ]; then
    echo "test-on-debian: scripts/install-deps.sh test wants to install again in $suite" >&2
    exit 1
  fi
}

finish() { # the report and the mounts, whatever the outcome
  local status=$?
  unmount_all
  cat "$report.packages" >>"$report"
  rm -f "$report.packages"
  cat "$report"
  if [ $status -eq 0 ]; then
    echo "==> $suite passed"
  else
    echo "==> $suite failed${checked_as:+ (as $checked_as)}"
  fi
  return $status
}

: >"$report"
: >"$report.packages"
checked_as=
trap finish EXIT
for who in ${TEST_AS:-user root}; do
  case "$who" in
    user | root) check_as "$who" ;;
    *) echo "test-on-debian: TEST_AS names '$who', not user or root" >&2; exit 2 ;;
  esac
done
