# Sourced: sources_of prints this machine's Debian archives, as the scripts that make a minimal
# Debian system read them.
# This machine's Debian archive, read from its apt sources, one-line and deb822 style alike.
sources_of() { # prints "URI SUITE" for each suite of every deb source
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
  return 0
}

host_archive() { # host_archive [SUFFIX]: the archive of this machine's own suite (or SUITE-SUFFIX)
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  sources_of | awk -v c="$codename${1:+-$1}" '$2 == c { print $1; exit }'
}
