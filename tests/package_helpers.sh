# Sourced by the package checks, from the top of the tree: their way to fail, the version that
# project() sets, the names of the packages the package workflows make, and the times of the
# files in a package.

fail() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

version=$(sed -n 's/^project(oil_drop VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ -n $version ]] || fail "no version in CMakeLists.txt"
deb=build/package/oil-drop_${version}_amd64.deb
folder=oil-drop-${version}-win64
zip=build/windows-package/$folder.zip

# Each time that files in the .deb carry, once, in UTC as `date '+%F %T'` writes it.
deb_times() {
    dpkg-deb --fsys-tarfile "$1" | TZ=UTC tar -tv --full-time | awk '{ print $4, $5 }' | sort -u
}

# The same for a zip, as `date +%Y%m%d.%H%M%S` writes it.
zip_times() {
    TZ=UTC zipinfo -T "$1" | awk '/^[-d]/ { print $7 }' | sort -u
}
