#!/bin/sh
# Renders each manual page as man shows it on an 80-column terminal, in both the locales that
# Debian always has, and fails on any word on standard error: a line that groff cannot break or
# adjust, a glyph that the C locale's device lacks, a macro misused.
#
# usage: tests/render_manual_pages.sh PAGE...
command -v man >/dev/null || { echo "render_manual_pages.sh: needs man (package man-db)" >&2; exit 1; }
status=0
for page in "$@"; do
    for locale in C.UTF-8 C; do
        if ! warnings=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null); then
            warnings="man failed${warnings:+: $warnings}"
        fi
        if [ -n "$warnings" ]; then
            printf '%s in %s:\n%s\n' "$page" "$locale" "$warnings" >&2
            status=1
        fi
    done
done
exit $status
