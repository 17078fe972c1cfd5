#!/usr/bin/env bash
# Builds samplestat's Debian package the way a packager does, from a copy of the source tree,
# and checks it: lintian (no error, no warning), hardening-check (every item), the files, the
# package's Depends, and the desktop entry, icon, metainfo and manual page naming each other.
# Usage: check-deb.sh SOURCE_DIR WORK_DIR PACKAGE UPSTREAM_VERSION APP_ID
set -euo pipefail

source_dir=$1 work=$2 package=$3 upstream_version=$4 app_id=$5
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A missing checker must fail the test, not pass it silently.
for tool in dpkg-buildpackage dpkg-parsechangelog lintian hardening-check lexgrog appstreamcli file; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh test)" >&2; exit 1; }
done

# dpkg-buildpackage writes its results beside the tree it builds, so the copy lives in WORK_DIR.
# The copy holds the files a clone would (tracked and new ones, not ignored ones such as build/).
rm -rf "$work"
tree=$work/$package-$upstream_version
mkdir -p "$tree"
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    (cd "$source_dir" && xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
    tar -C "$source_dir" --null -T - -cf - | tar -C "$tree" -xf -
else
  tar -C "$source_dir" --exclude=./build -cf - . | tar -C "$tree" -xf -
fi

version=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version)
[ "${version%-*}" = "$upstream_version" ] ||
  fail "debian/changelog's version $version is not for the project's version $upstream_version"
arch=$(dpkg --print-architecture)
echo "==> dpkg-buildpackage -us -uc -b in $tree"
(cd "$tree" && DEB_BUILD_OPTIONS="parallel=${JOBS:-$(nproc)}" dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1 ||
  { tail -n 60 "$work/build.log" >&2; echo "FAIL: dpkg-buildpackage failed; log: $work/build.log" >&2; exit 1; }

deb=$work/${package}_${version}_$arch.deb
changes=$work/${package}_${version}_$arch.changes
for file in "$deb" "$changes"; do
  [ -f "$file" ] || { echo "FAIL: dpkg-buildpackage made no $file" >&2; ls -l "$work" >&2; exit 1; }
done

root=$work/root
dpkg-deb -x "$deb" "$root"

# Checks the metainfo where it is installed: its launchable must name a desktop entry of the tree.
echo "==> appstreamcli validate-tree"
metainfo_report=$("$(dirname "$0")/check-metainfo.sh" --tree "$root" 2>&1) ||
  fail "appstreamcli rejects the installed tree"
echo "$metainfo_report"

# Errors and warnings fail; info and pedantic tags are shown for a person to review. lintian
# passes any issue of appstreamcli's on as appstream-metadata-validation-failed, a warning: that
# one is left out when the check above found only the missing homepage, which appstream 1.0
# (Debian 13) warns of and which samplestat cannot give yet.
echo "==> lintian"
accepted=()
grep -q 'url-homepage-missing' <<<"$metainfo_report" &&
  grep -q '^check-metainfo: only' <<<"$metainfo_report" &&
  accepted=(--suppress-tags appstream-metadata-validation-failed)
lintian_status=0
lintian --fail-on error,warning --info --display-info --pedantic --tag-display-limit 0 \
  "${accepted[@]}" "$changes" "$deb" || lintian_status=$?
case $lintian_status in
  0) ;;
  2) fail "lintian reports errors or warnings" ;;
  *) fail "lintian could not check the package (status $lintian_status)" ;;
esac

echo "==> hardening-check"
# Control flow integrity cannot be had here: the C library's start files carry no CET marking,
# so the linker drops it from every program (hardening-check flags /bin/ls the same way).
# Branch protection (checked from Debian 13 on) is an arm64 feature; this package is amd64 only.
not_here=(--nocfprotection)
grep -q -- --nobranchprotection <<<"$(hardening-check --help 2>&1 || true)" &&
  not_here+=(--nobranchprotection)
hardening=$(hardening-check --verbose "${not_here[@]}" "$root/usr/bin/samplestat") && hardened=yes || hardened=no
echo "$hardening"
# Fortify puts a checked call where the compiler knows the size of the destination but not that
# it suffices; no call of this program is such, so the only fortifiable functions it calls are
# memcpy, memmove and memset into buffers of unknown size, and read into a buffer the compiler
# has proved large enough, which hardening-check reports as "no" (a false alarm that lintian
# omits on purpose). Then every compilation must have had the flag.
if [ "$hardened" = no ]; then
  fortify_only=$(hardening-check --nofortify "${not_here[@]}" "$root/usr/bin/samplestat" >/dev/null && echo yes || echo no)
  others=$(sed -n 's/^\tunprotected: //p' <<<"$hardening" | grep -vxE 'memcpy|memmove|memset|read' || true)
  if [ "$fortify_only" = yes ] && [ -z "$others" ]; then
    echo "Fortify: only memcpy, memmove, memset and read that need no check; checking the compile lines"
  else
    fail "hardening-check finds a missing protection"
  fi
fi
compiles=$(grep -E ' -c [^ ]+\.cpp$' "$work/build.log" || true)
[ -n "$compiles" ] || fail "the build log shows no compile lines (is the build verbose?)"
for flag in -O2 -D_FORTIFY_SOURCE=3 -D_GLIBCXX_ASSERTIONS -fstack-protector-strong -fstack-clash-protection -fcf-protection; do
  missing=$(grep -v -e " $flag " <<<"$compiles" | sed 's/.* -c //' || true)
  [ -z "$missing" ] || fail "compiled without $flag:"$'\n'"$missing"
done

desktop_entry=usr/share/applications/$app_id.desktop
icon=usr/share/icons/hicolor/scalable/apps/$app_id.svg
metainfo=usr/share/metainfo/$app_id.metainfo.xml
manual_page=usr/share/man/man1/samplestat.1.gz

listing=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
for path in usr/bin/samplestat "$manual_page" "$desktop_entry" "$icon" "$metainfo" \
            usr/share/doc/samplestat/copyright usr/share/doc/samplestat/changelog.Debian.gz; do
  grep -qxF "./$path" <<<"$listing" || fail "the package lacks /$path"
done
# A stray install rule (a library, headers, CMake config) would land outside these.
stray=$(grep -v -e '^\./$' -e '^\./usr/$' -e '^\./usr/bin/' -e '^\./usr/share/' <<<"$listing" || true)
[ -z "$stray" ] || fail "the package holds files outside /usr/bin and /usr/share:"$'\n'"$stray"

[ "$(dpkg-deb -f "$deb" Package)" = "$package" ] || fail "Package is not $package"
[ "$(dpkg-deb -f "$deb" Section)" = "math" ] || fail "Section is not math"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# The libraries come from the executable; the translations and the fonts are loaded at run time.
# Debian 13 renamed some libraries for the 64-bit time_t change (libqt6core6t64).
for name in libc6 libqt6core6 libqt6widgets6 libqt6svg6; do
  grep -qE "(^|, )$name(t64)?( |,|$)" <<<"$depends" || fail "Depends does not name $name"
done
# The report is printed through Qt Print Support.
grep -qE "(^|, )libqt6printsupport6(t64)?( |,|$)" <<<"$depends" ||
  fail "Depends does not name libqt6printsupport6"
# The chart is drawn by samplestat itself: no chart module comes along.
! grep -qE "libqt6charts|libqt6opengl" <<<"$depends" || fail "Depends names a Qt chart module"
for name in qt6-translations-l10n fonts-dejavu-core fonts-freefont-ttf; do
  grep -qE "(^|, )$name( |,|$)" <<<"$depends" || fail "Depends does not name $name"
done

kind=$(file -b "$root/usr/bin/samplestat")
[[ $kind == ELF*executable*", stripped"* ]] || fail "/usr/bin/samplestat is not a stripped executable: $kind"
# The desktop entry starts the packaged executable and shows the packaged icon.
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$root/$desktop_entry")
[ -x "$root/usr/bin/$exec_name" ] || fail "the desktop entry runs '$exec_name', which the package does not hold"
icon_name=$(sed -n 's/^Icon=//p' "$root/$desktop_entry")
[ "$icon_name" = "$app_id" ] || fail "the desktop entry's icon is '$icon_name', not $app_id"
kind=$(file -b "$root/$icon")
[[ $kind == SVG* ]] || fail "/$icon is not an SVG image: $kind"
# The manual page is found under the program's name, as lexgrog indexes it for whatis.
whatis=$(lexgrog "$root/$manual_page" 2>&1) || fail "lexgrog cannot read /$manual_page: $whatis"
grep -q 'samplestat - ' <<<"$whatis" || fail "the manual page's NAME is not for samplestat: $whatis"
zcat "$root/$manual_page" | grep -q "^\.TH SAMPLESTAT 1 [^ ]* \"samplestat $upstream_version\"" ||
  fail "the manual page's title line does not name samplestat $upstream_version"
# The newest release, listed first, is the version being packaged.
newest=$(grep -o -m1 '<release version="[^"]*"' "$root/$metainfo" | cut -d'"' -f2)
[ "$newest" = "$upstream_version" ] ||
  fail "the metainfo's newest release is '$newest', the project's version $upstream_version"

exit $((failures > 0))
