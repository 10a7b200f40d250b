#!/usr/bin/env bash
# Builds both packages a second time and checks that the .deb, the zip and the .exe have the
# same bytes as those that `cmake --workflow --preset package` and `... windows-package` made
# here. The second build is of the last commit as `git archive` gives it, a tree without git, in
# a folder of its own, later, in another time zone, and without the tests (which the packages do
# not hold). Its umask is 022, as the first build's must be: the .deb holds the modes of the
# directories and files that CPack makes. Then it packs that build once more with
# SOURCE_DATE_EPOCH set, and checks that the .deb's files carry that time.
#
# usage: tests/reproducible.sh
set -euo pipefail
cd "$(dirname "$0")/.."

. tests/package_helpers.sh
built=("$deb" "$zip" build/windows-package/oil_drop.exe)
for file in "${built[@]}"; do
    [[ -f $file ]] || fail "no $file: run the package workflows first"
done
second=$(mktemp -d)
trap 'rm -rf "$second"' EXIT
mkdir "$second/oil_drop"
git archive HEAD | tar -x -C "$second/oil_drop"

(
    cd "$second/oil_drop"
    umask 022
    export TZ=Asia/Shanghai
    for preset in package windows-package; do
        cmake --preset $preset -DBUILD_TESTING=OFF
        cmake --build --preset $preset
        cpack --preset $preset
    done
) >"$second/log" 2>&1 || { cat "$second/log" >&2; fail "the second build failed"; }

different=()
for file in "${built[@]}"; do
    cmp -s "$file" "$second/oil_drop/$file" || different+=("$file")
done
if ((${#different[@]})); then
    [[ -z $(git status --porcelain --untracked-files=no) ]] ||
        echo "reproducible.sh: the tree has changes not committed; the second build is of HEAD" >&2
    fail "not the same bytes from a second build: ${different[*]} (diffoscope shows how they differ)"
fi

# 2001-09-09 01:46:40 UTC
(cd "$second/oil_drop" && SOURCE_DATE_EPOCH=1000000000 cpack --preset package -B "$second/dated") \
    >"$second/log" 2>&1 || { cat "$second/log" >&2; fail "packing with SOURCE_DATE_EPOCH failed"; }
times=$(deb_times "$second/dated/$(basename "$deb")")
[[ $times == "2001-09-09 01:46:40" ]] || fail "SOURCE_DATE_EPOCH=1000000000 packed files dated $times"
echo "reproducible.sh: a second build gives the same ${built[*]}"
