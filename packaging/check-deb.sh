#!/usr/bin/env bash
# Builds samplestat's Debian package in a staging directory and checks what a user installing it gets:
# the files, the package's Depends, and the desktop entry, icon and metainfo naming each other.
# Usage: check-deb.sh BUILD_DIR STAGING_DIR PACKAGE VERSION APP_ID
set -euo pipefail

build_dir=$1 staging=$2 package=$3 version=$4 app_id=$5
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --build "$build_dir" --target samplestat
rm -rf "$staging"
mkdir -p "$staging"
(cd "$staging" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$staging")

deb=$staging/${package}_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: cpack made no $deb" >&2; ls -l "$staging" >&2; exit 1; }

desktop_entry=usr/share/applications/$app_id.desktop
icon=usr/share/icons/hicolor/scalable/apps/$app_id.svg
metainfo=usr/share/metainfo/$app_id.metainfo.xml

listing=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
for path in usr/bin/samplestat "$desktop_entry" "$icon" "$metainfo" usr/share/doc/samplestat/copyright; do
  grep -qxF "./$path" <<<"$listing" || fail "the package lacks /$path"
done
# A stray install rule (a library, headers, CMake config) would land outside these.
stray=$(grep -v -e '^\./$' -e '^\./usr/$' -e '^\./usr/bin/' -e '^\./usr/share/' <<<"$listing" || true)
[ -z "$stray" ] || fail "the package holds files outside /usr/bin and /usr/share:"$'\n'"$stray"

[ "$(dpkg-deb -f "$deb" Package)" = "$package" ] || fail "Package is not $package"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libqt6core6 libqt6widgets6 libqt6charts6 libqt6svg6 qt6-translations-l10n; do
  grep -qE "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends does not name $library"
done

root=$staging/root
dpkg-deb -x "$deb" "$root"
kind=$(file -b "$root/usr/bin/samplestat")
[[ $kind == ELF*executable*", stripped"* ]] || fail "/usr/bin/samplestat is not a stripped executable: $kind"
# The desktop entry starts the packaged executable and shows the packaged icon.
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$root/$desktop_entry")
[ -x "$root/usr/bin/$exec_name" ] || fail "the desktop entry runs '$exec_name', which the package does not hold"
icon_name=$(sed -n 's/^Icon=//p' "$root/$desktop_entry")
[ "$icon_name" = "$app_id" ] || fail "the desktop entry's icon is '$icon_name', not $app_id"
kind=$(file -b "$root/$icon")
[[ $kind == SVG* ]] || fail "/$icon is not an SVG image: $kind"
# Checks the metainfo where it is installed: its launchable must name a desktop entry of the tree.
appstreamcli validate-tree --no-net --strict "$root" || fail "appstreamcli rejects the installed tree"
# The newest release, listed first, is the version being packaged.
newest=$(grep -o -m1 '<release version="[^"]*"' "$root/$metainfo" | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "the metainfo's newest release is '$newest', the package's version $version"

exit $((failures > 0))
