#!/usr/bin/env bash
# Validates samplestat's AppStream metainfo as strictly as appstreamcli's --strict (every issue
# but the pedantic ones fails), except for two issues that no one file avoids on both Debian 12
# (appstream 0.16) and Debian 13 (appstream 1.0):
#   unknown-tag developer   0.16 does not know <developer>, which 1.0 asks for in place of the
#                           <developer_name> it deprecates
#   url-homepage-missing    1.0 asks for a homepage, and samplestat has no public address yet
# Usage: check-metainfo.sh FILE           the metainfo file
#        check-metainfo.sh --tree ROOT    the metainfo where a package installs it under ROOT
set -euo pipefail

if [ "${1:-}" = "--tree" ]; then
  validate=(validate-tree --no-net --strict "${2:?usage: check-metainfo.sh --tree ROOT}")
else
  validate=(validate --no-net --strict "${1:?usage: check-metainfo.sh FILE}")
fi
expected='unknown-tag developer|url-homepage-missing'

status=0
report=$(appstreamcli "${validate[@]}" 2>&1) || status=$?
echo "$report"
[ "$status" -eq 0 ] && exit 0
# appstreamcli says 3 when the metainfo has issues; anything else means it could not check it.
[ "$status" -eq 3 ] || { echo "FAIL: appstreamcli could not validate (status $status)" >&2; exit 1; }
# An issue reads "W: COMPONENT:LINE: TAG [DETAIL]"; pedantic ones (P:) pass, as with --strict.
issues=$(sed -n 's/^[[:space:]]*[EWI]: [^[:space:]]*: //p' <<<"$report")
[ -n "$issues" ] || { echo "FAIL: appstreamcli rejects the metainfo, naming no issue" >&2; exit 1; }
unexpected=$(grep -vxE "$expected" <<<"$issues" || true)
[ -z "$unexpected" ] || { echo "FAIL: the metainfo has issues:"$'\n'"$unexpected" >&2; exit 1; }
echo "check-metainfo: only the issues one metainfo cannot avoid on both appstream 0.16 and 1.0"
