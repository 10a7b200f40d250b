#!/usr/bin/env bash
# Checks the packages that `cmake --workflow --preset package` and `... windows-package` made, as
# a user gets them: the .deb unpacked, its program run on one drop and its manual page rendered,
# its copyright file and changelog in Debian's formats and lintian's verdict; the zip's folder,
# its licence and its program run under wine; the checksum beside each, and no path of the build
# in either. With --install it also installs the .deb, runs oil_drop from the PATH, finds its
# manual page and removes the package again; that changes the system, so only CI asks for it.
# Needs man-db, dpkg-dev, lintian and wine.
#
# usage: tests/packages.sh [--install]
set -euo pipefail
cd "$(dirname "$0")/.."

. tests/package_helpers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs the command on the 200 V / 20 s drop from a pipe, in the C locale, where a pipe gets the
# texts' own GBK bytes, and compares its output with them, each line ended by the first argument.
check_one_drop() {
    local line_end=$1 name=$2
    shift 2
    printf %s "平衡电压voltage=下落时间time=电荷电压electric_charge=3.15867e-19${line_end}电子数number=2${line_end}电荷值electron=1.57933e-19${line_end}平衡电压voltage=" |
        iconv -f UTF-8 -t GBK >"$work/expected"
    printf '200\n20\n' | LC_ALL=C "$@" >"$work/got"
    cmp "$work/expected" "$work/got" || fail "$name: wrong output for one drop"
}

# Every file packed carries one time, SOURCE_DATE_EPOCH's or else the last commit's; the first
# argument is the format of `date` in which the second lists the package's times.
packed_time=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || true)}
check_packed_time() {
    local stamp times
    [[ -n $packed_time ]] || return 0  # a tree without git, built without SOURCE_DATE_EPOCH
    stamp=$(TZ=UTC date -d "@$packed_time" "+$1")
    times=$("$2" "$3")
    [[ $times == "$stamp" ]] ||
        fail "$3: files dated $times, not $stamp (SOURCE_DATE_EPOCH, or the last commit's time)"
}

# The checksum file beside the package names the package alone, and sha256sum accepts it there.
check_checksum() {
    local name
    name=$(basename "$1")
    [[ $(<"$1.sha256") =~ ^[0-9a-f]{64}\ \ "$name"$ ]] || fail "$1.sha256 is not a sum of $name alone"
    (cd "$(dirname "$1")" && sha256sum --check --strict --quiet "$name.sha256") ||
        fail "$1.sha256 does not match"
}

# No file in the unpacked tree, compressed ones included, names the folder built in. A text is
# held whole before grep -q reads it: grep quitting at its line would kill the writer of a pipe
# with SIGPIPE, which pipefail counts as a failure.
check_no_build_path() {
    local file text
    while IFS= read -r -d '' file; do
        if [[ $file == *.gz ]]; then
            text=$(zcat "$file") || fail "$2: $file does not unpack"
            ! grep -qF "$PWD" <<<"$text" || fail "$2: $file names $PWD"
        else
            ! grep -qF "$PWD" "$file" || fail "$2: $file names $PWD"
        fi
    done < <(find "$1" -type f -print0)
}

# The licence as LICENSE has it, less its title and copyright line.
licence_terms() {
    sed '1,/^Copyright (c) /d' LICENSE | sed '/./,$!d'
}

[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "$deb: not version $version"
[[ $(dpkg-deb -f "$deb" Architecture) == amd64 ]] || fail "$deb: not for amd64"
# dpkg-shlibdeps names the C and C++ libraries the program links.
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libc6* && $depends == *libstdc++6* ]] || fail "$deb: Depends is $depends"
# Just the program, its pages, copyright file and changelog, owned by root, with the modes
# Debian gives them.
listing=$(dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }')
[[ $listing == "\
drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
-rwxr-xr-x root/root ./usr/bin/oil_drop
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/oil-drop/
-rw-r--r-- root/root ./usr/share/doc/oil-drop/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/oil-drop/copyright
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man1/
-rw-r--r-- root/root ./usr/share/man/man1/oil_drop.1.gz
drwxr-xr-x root/root ./usr/share/man/zh_CN/
drwxr-xr-x root/root ./usr/share/man/zh_CN/man1/
-rw-r--r-- root/root ./usr/share/man/zh_CN/man1/oil_drop.1.gz" ]] || fail "$deb holds:"$'\n'"$listing"
dpkg-deb -x "$deb" "$work/deb"
sections=$(readelf -S "$work/deb/usr/bin/oil_drop") || fail "$deb: readelf cannot read oil_drop"
! grep -q '\.symtab' <<<"$sections" || fail "$deb: oil_drop is not stripped"
pages=("$work/deb/usr/share/man/man1/oil_drop.1.gz" "$work/deb/usr/share/man/zh_CN/man1/oil_drop.1.gz")
for page in "${pages[@]}"; do
    text=$(zcat "$page") || fail "$deb: ${page#"$work/deb"} does not unpack"
    grep -q "^\.TH OIL_DROP 1 .*\"oil_drop $version\"" <<<"$text" ||
        fail "$deb: ${page#"$work/deb"} is not of version $version"
done
check_one_drop $'\n' "$deb" "$work/deb/usr/bin/oil_drop"
tests/render_manual_pages.sh "${pages[@]}" || fail "$deb: a manual page renders with warnings"
# The copyright file in Debian's machine-readable format, with LICENSE's holders and terms.
doc=$work/deb/usr/share/doc/oil-drop
copyright_line=$(grep -m1 '^Copyright (c) ' LICENSE)
[[ $(sed -n '1p; /^Files:/,/^License:/p' "$doc/copyright") == "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Files: *
Copyright: ${copyright_line#Copyright (c) }
License: Expat" ]] || fail "$deb: the copyright file's header or its Files paragraph"
sed '1,/^License: Expat$/d; s/^ //; s/^\.$//' "$doc/copyright" | cmp -s - <(licence_terms) ||
    fail "$deb: the copyright file's licence is not that of LICENSE"
# The changelog as Debian compresses it (no name or time inside), an entry for each version of
# CHANGELOG.md in Debian's format, the newest this one.
[[ $(file -b "$doc/changelog.gz") == "gzip compressed data, max compression, from Unix,"* ]] ||
    fail "$deb: changelog.gz is $(file -b "$doc/changelog.gz")"
zcat "$doc/changelog.gz" >"$work/changelog"
[[ $(dpkg-parsechangelog -l "$work/changelog" -S Version 2>&1) == "$version" ]] ||
    fail "$deb: the changelog's newest entry is not version $version"
versions=$(dpkg-parsechangelog -l "$work/changelog" --all --format rfc822 | sed -n 's/^Version: //p')
[[ $versions == "$(sed -n 's/^## \([^ ]*\) .*/\1/p' CHANGELOG.md)" ]] ||
    fail "$deb: the changelog's versions are not those of CHANGELOG.md"
lintian_says=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "$deb: lintian says"$'\n'"$lintian_says"
check_checksum "$deb"
check_no_build_path "$work/deb" "$deb"
check_packed_time '%F %T' deb_times "$deb"

mkdir "$work/zip"
cmake -E chdir "$work/zip" cmake -E tar xf "$PWD/$zip"
unpacked=$(cd "$work/zip" && echo * */*)
[[ $unpacked == "$folder $folder/LICENSE.txt $folder/README.txt $folder/oil_drop.exe" ]] ||
    fail "$zip: not just $folder/ with LICENSE.txt, README.txt and oil_drop.exe"
# The licence for Notepad: LICENSE with every line ended by CR LF, then the notices of the
# mingw-w64 runtime and winpthreads that the static .exe holds.
licence=$work/zip/$folder/LICENSE.txt
! grep -qv $'\r$' "$licence" || fail "$zip: a line of LICENSE.txt does not end in CR LF"
# head reads the file itself: between two commands it would quit early and kill the one before.
head -n "$(wc -l <LICENSE)" "$licence" | tr -d '\r' | cmp -s - LICENSE ||
    fail "$zip: LICENSE.txt does not begin with LICENSE"
grep -q '^Files: mingw-w64-libraries/winpthreads/\*'$'\r''$' "$licence" ||
    fail "$zip: LICENSE.txt lacks the notices of winpthreads"
check_checksum "$zip"
check_no_build_path "$work/zip" "$zip"
check_packed_time %Y%m%d.%H%M%S zip_times "$zip"
exe=$work/zip/$folder/oil_drop.exe
# In the prefix that the package's tests made, which no other wine on the machine shares.
check_one_drop $'\r\n' "$zip" env WINEDEBUG=-all WINEPREFIX="$PWD/build/windows-package/wine-prefix" wine "$exe"
# No time in its header: the link wrote none, and nothing after it may.
header=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -q '^Time/Date.*1970$' <<<"$header" || fail "$zip: oil_drop.exe has a time stamp in its header"
sections=$(x86_64-w64-mingw32-objdump -h "$exe")
! grep -q '\.debug' <<<"$sections" || fail "$zip: oil_drop.exe has debug sections"
[[ $(x86_64-w64-mingw32-objdump -t "$exe") == *"no symbols"* ]] || fail "$zip: oil_drop.exe is not stripped"
# windres reads the version resource back out of the .exe: the strings Explorer shows, and the
# numbers it shows as the file version.
resource=$(x86_64-w64-mingw32-windres -i "$exe" -O rc)
description=$(sed -n 's/^project(oil_drop .*DESCRIPTION "\(.*\)")$/\1/p; s/^ *DESCRIPTION "\(.*\)")$/\1/p' CMakeLists.txt)
for value in "FileVersion\", \"$version" "ProductVersion\", \"$version" "ProductName\", \"oil_drop" \
    "FileDescription\", \"$description" "LegalCopyright\", \"$copyright_line\"" \
    "FILEVERSION ${version//./, }, 0" "PRODUCTVERSION ${version//./, }, 0"; do
    grep -qF "$value" <<<"$resource" || fail "$zip: no $value in its version resource"
done

if [[ ${1-} == --install ]]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$PWD/$deb"
    [[ $(command -v oil_drop) == /usr/bin/oil_drop ]] || fail "oil_drop is not /usr/bin/oil_drop"
    check_one_drop $'\n' "installed $deb" oil_drop
    [[ $(LC_ALL=C man -w oil_drop) == /usr/share/man/man1/oil_drop.1.gz ]] || fail "man -w oil_drop"
    [[ $(man -L zh_CN -w oil_drop) == /usr/share/man/zh_CN/man1/oil_drop.1.gz ]] ||
        fail "man -L zh_CN -w oil_drop"
    apt-get remove -y -qq oil-drop
    [[ ! -e /usr/bin/oil_drop ]] || fail "/usr/bin/oil_drop is left after removing oil-drop"
fi
echo "packages.sh: $deb and $zip are good"
