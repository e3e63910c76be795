#!/usr/bin/env bash
# The program's own link holds only what its first frame needs: the toolkit's
# core, gui and widgets (with the GL dispatch its gui brings in any case, which
# a link that keeps every library it is given names too), the X connection
# and the C and C++ runtimes (and a sanitizer's runtime in such a build).
# Everything else (media, printing, network, cryptography, archives) sits in
# a module loaded at first use.
set -euo pipefail
program=$1
allowed='^(libQt6(Core|Gui|Widgets)\.so\.6|lib(GLX|OpenGL)\.so\.0|libxcb\.so\.1|libstdc\+\+\.so\.6|libm\.so\.6|libgcc_s\.so\.1|libc\.so\.6|ld-linux-x86-64\.so\.2|lib(a|ub)san\.so\.[0-9]+)$'
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[[ -n "$needed" ]] || { echo "no NEEDED entries read from $program" >&2; exit 1; }
extra=$(grep -Ev "$allowed" <<<"$needed" || true)
if [[ -n "$extra" ]]; then
  echo "the program links libraries its first frame does not need:" >&2
  echo "$extra" >&2
  exit 1
fi
echo "the program links: $(tr '\n' ' ' <<<"$needed")"
