#!/usr/bin/env bash
# Checks the packages that `cmake --workflow --preset package` and `... windows-package` made, as
# a user gets them: the .deb unpacked, its program run on one drop and its manual page rendered,
# and the zip's program run under wine. With --install it also installs the .deb, runs oil_drop
# from the PATH, finds its manual page and removes the package again; that changes the system, so
# only CI asks for it.
#
# usage: tests/packages.sh [--install]
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
    echo "packages.sh: $*" >&2
    exit 1
}

version=$(sed -n 's/^project(oil_drop VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ -n $version ]] || fail "no version in CMakeLists.txt"
deb=build/package/oil-drop_${version}_amd64.deb
zip=build/windows-package/oil-drop-${version}-win64.zip
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs the command on the 200 V / 20 s drop from a pipe and compares its output with the GBK
# bytes expected, each line ended by the first argument.
check_one_drop() {
    local line_end=$1 name=$2
    shift 2
    printf %s "平衡电压voltage=下落时间time=电荷电压electric_charge=3.15867e-19${line_end}电子数number=2${line_end}电荷值electron=1.57933e-19${line_end}平衡电压voltage=" |
        iconv -f UTF-8 -t GBK >"$work/expected"
    printf '200\n20\n' | "$@" >"$work/got"
    cmp "$work/expected" "$work/got" || fail "$name: wrong output for one drop"
}

[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "$deb: not version $version"
[[ $(dpkg-deb -f "$deb" Architecture) == amd64 ]] || fail "$deb: not for amd64"
# dpkg-shlibdeps names the C and C++ libraries the program links.
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libc6* && $depends == *libstdc++6* ]] || fail "$deb: Depends is $depends"
# Just the program and its pages, owned by root, with the modes Debian gives them.
listing=$(dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }')
[[ $listing == "\
drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
-rwxr-xr-x root/root ./usr/bin/oil_drop
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man1/
-rw-r--r-- root/root ./usr/share/man/man1/oil_drop.1.gz
drwxr-xr-x root/root ./usr/share/man/zh_CN/
drwxr-xr-x root/root ./usr/share/man/zh_CN/man1/
-rw-r--r-- root/root ./usr/share/man/zh_CN/man1/oil_drop.1.gz" ]] || fail "$deb holds:"$'\n'"$listing"
dpkg-deb -x "$deb" "$work/deb"
! readelf -S "$work/deb/usr/bin/oil_drop" | grep -q '\.symtab' || fail "$deb: oil_drop is not stripped"
pages=("$work/deb/usr/share/man/man1/oil_drop.1.gz" "$work/deb/usr/share/man/zh_CN/man1/oil_drop.1.gz")
for page in "${pages[@]}"; do
    zcat "$page" | grep -q "^\.TH OIL_DROP 1 .*\"oil_drop $version\"" ||
        fail "$deb: ${page#"$work/deb"} is not of version $version"
done
check_one_drop $'\n' "$deb" "$work/deb/usr/bin/oil_drop"
tests/render_manual_pages.sh "${pages[@]}" || fail "$deb: a manual page renders with warnings"

mkdir "$work/zip"
cmake -E chdir "$work/zip" cmake -E tar xf "$PWD/$zip"
[[ $(cd "$work/zip" && echo *) == "README.txt oil_drop.exe" ]] ||
    fail "$zip: not just README.txt and oil_drop.exe"
exe=$work/zip/oil_drop.exe
check_one_drop $'\r\n' "$zip" env WINEDEBUG=-all wine "$exe"
sections=$(x86_64-w64-mingw32-objdump -h "$exe")
! grep -q '\.debug' <<<"$sections" || fail "$zip: oil_drop.exe has debug sections"
[[ $(x86_64-w64-mingw32-objdump -t "$exe") == *"no symbols"* ]] || fail "$zip: oil_drop.exe is not stripped"
# windres reads the version resource back out of the .exe: the strings Explorer shows, and the
# numbers it shows as the file version.
resource=$(x86_64-w64-mingw32-windres -i "$exe" -O rc)
description=$(sed -n 's/^project(oil_drop .*DESCRIPTION "\(.*\)")$/\1/p; s/^ *DESCRIPTION "\(.*\)")$/\1/p' CMakeLists.txt)
for value in "FileVersion\", \"$version" "ProductVersion\", \"$version" "ProductName\", \"oil_drop" \
    "FileDescription\", \"$description" "FILEVERSION ${version//./, }, 0" "PRODUCTVERSION ${version//./, }, 0"; do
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
