#!/usr/bin/env bash
# Checks the two commands on a fresh minimal Debian of another release, as a new user meets
# them: makes a minimal system of SUITE with debootstrap (git and sudo added), clones this
# checkout's committed HEAD into a user's home there and runs ./run.sh, then ./test.sh, as that
# user, who has sudo. Each command's time and the packages each install step added are written
# to build/debian/SUITE/report.txt.
#
# Usage: scripts/test-on-debian.sh SUITE          for example trixie or bookworm
#   DEBIAN_MIRROR=URL     the archive to use; by default the Debian mirror of this machine's own
#                         apt sources
#   TEST_AS_ROOT=1        run both commands as root instead of as the user
# Needs root (asks sudo for it), debootstrap and about 8 GB under build/. The downloaded packages
# are kept in build/debian/SUITE/cache/, so a second run fetches only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

suite=${1:?usage: scripts/test-on-debian.sh SUITE (for example trixie)}
if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=DEBIAN_MIRROR,TEST_AS_ROOT "$0" "$@"
fi
command -v debootstrap >/dev/null || {
  echo "test-on-debian: needs debootstrap (apt-get install debootstrap)" >&2
  exit 1
}

checkout=$PWD
work=$checkout/build/debian/$suite
root=$work/root
cache=$work/cache
report=$work/report.txt
user=tester
mkdir -p "$cache/archives/partial"

# The URIs of this machine's Debian archive, read from its sources (one-line and deb822 style):
# the first "deb" source whose suite is the machine's own release, and the one of its
# security suite.
sources_of() { # prints "URI SUITE" per suite of every deb source
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] && sed -n 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\)[[:space:]]\+\([^[:space:]]\+\).*/\2 \3/p' "$file"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && awk '
      function flush() { if (types ~ /(^| )deb( |$)/) { n = split(suites, s, " "); m = split(uris, u, " ")
                           for (i = 1; i <= m; i++) for (j = 1; j <= n; j++) print u[i], s[j] }
                         types = uris = suites = "" }
      /^[[:space:]]*$/ { flush(); next }
      /^#/ { next }
      tolower($1) == "types:" { $1 = ""; types = $0 }
      tolower($1) == "uris:" { $1 = ""; uris = $0 }
      tolower($1) == "suites:" { $1 = ""; suites = $0 }
      END { flush() }' "$file"
  done
}
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
mirror=${DEBIAN_MIRROR:-$(sources_of | awk -v c="$codename" '$2 == c { print $1; exit }')}
security=$(sources_of | awk -v c="$codename-security" '$2 == c { print $1; exit }')
if [ -z "$mirror" ]; then
  echo "test-on-debian: no Debian source for '$codename' in /etc/apt/sources*; set DEBIAN_MIRROR" >&2
  exit 1
fi
mirror=${mirror%/}

unmount_all() {
  local point
  # Deepest first; a mount that is still busy is detached lazily.
  for point in $(awk -v r="$root/" 'index($2, r) == 1 { print $2 }' /proc/mounts | sort -r); do
    umount "$point" 2>/dev/null || umount -l "$point"
  done
}
trap unmount_all EXIT

timed() { # timed LABEL COMMAND...: runs it, adding its time to the report
  local label=$1 start end status=0
  shift
  start=$(date +%s)
  "$@" || status=$?
  end=$(date +%s)
  printf '%-34s %5d s%s\n' "$label" $((end - start)) "$([ $status -eq 0 ] || echo "  (exit $status)")" >>"$report"
  return $status
}

packages() { chroot "$root" dpkg-query -W -f='${Package}\n' | sort; }

added_packages() { # added_packages BEFORE-FILE LABEL
  local added
  added=$(packages | comm -13 "$1" -)
  printf '%s: %d packages added\n%s\n\n' "$2" "$(grep -c . <<<"$added" || true)" \
    "$(fold -s -w 100 <<<"$(tr '\n' ' ' <<<"$added")")" >>"$report.packages"
  packages >"$1"
}

echo "==> A minimal $suite from $mirror in $root"
unmount_all
rm -rf "$root"
: >"$report"
: >"$report.packages"
timed "debootstrap --variant=minbase" \
  debootstrap --variant=minbase --include=git,sudo,ca-certificates --cache-dir="$cache/archives" \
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
mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev"
mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
mount --bind "$cache/archives" "$root/var/cache/apt/archives"

chroot "$root" useradd --create-home --shell /bin/bash "$user"
echo "$user ALL=(ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$user"
chmod 440 "$root/etc/sudoers.d/$user"
home=/home/$user
git clone --quiet --no-hardlinks "$checkout" "$root$home/samplestat"
chroot "$root" chown -R "$user:$user" "$home/samplestat"

in_checkout() { # runs a command in the chroot's checkout, as the user (or root), with a clean
  local as=(runuser -u "$user" --)
  [ -z "${TEST_AS_ROOT:-}" ] || as=()
  chroot "$root" "${as[@]}" env -i HOME="$home" USER="$user" LANG=C.UTF-8 \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin ${CI:+CI="$CI"} \
    bash -c 'cd ~/samplestat 2>/dev/null || cd /home/'"$user"'/samplestat; exec "$@"' bash "$@"
}

packages >"$work/packages.before"
echo "$suite: $(chroot "$root" sh -c '. /etc/os-release; echo "$PRETTY_NAME"'), from $mirror" >>"$report"
echo "==> ./run.sh in $suite (no display: it builds and says so)"
logged() { # logged FILE COMMAND...: shows its output and keeps it in FILE
  local file=$1
  shift
  "$@" 2>&1 | tee "$file"
  return "${PIPESTATUS[0]}"
}
run_output=$work/run.log
status=0
timed "./run.sh" logged "$run_output" in_checkout ./run.sh || status=$?
added_packages "$work/packages.before" "./run.sh"
if ! { [ $status -eq 0 ] || grep -q "samplestat is built" "$run_output"; } ||
  [ ! -x "$root$home/samplestat/build/app/bin/samplestat" ]; then
  echo "test-on-debian: ./run.sh did not build the window in $suite" >&2
  exit 1
fi

echo "==> ./test.sh in $suite"
timed "./test.sh" in_checkout ./test.sh
added_packages "$work/packages.before" "./test.sh"

echo "==> The install step again: it finds every package installed"
logged "$work/install-again.log" in_checkout scripts/install-deps.sh test
if [ -s "$work/install-again.log" ]; then
  echo "test-on-debian: scripts/install-deps.sh test wants to install again in $suite" >&2
  exit 1
fi

cat "$report.packages" >>"$report"
rm "$report.packages"
echo "==> $suite passed"
cat "$report"
