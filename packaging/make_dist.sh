#!/usr/bin/env bash
# `make dist`: the release packages, built from the source tree into DIST_DIR.
#
#   packaging/make_dist.sh DIST_DIR BUILD_DIR WEB_DIR JOBS
#
# DIST_DIR receives:
#   vordalin_VERSION_amd64.deb                 the Debian package
#   vordalin-VERSION-linux-x86_64.tar.gz       the program, its manual page, README, LICENSE
#   vordalin-VERSION-windows-x86_64.zip        vordalin.exe, README.txt, LICENSE.txt
#   vordalin-VERSION-web.zip                   the browser build's folder WEB_DIR, when it exists
#   SHA256SUMS                                 the SHA-256 sums of all of them
# BUILD_DIR holds the two release builds (linux/, windows/) and the staging trees.
#
# The same commit gives the same bytes: every time stamp is the commit's
# (SOURCE_DATE_EPOCH, unless the environment sets it), files go into the
# archives in name order with owner 0/0 and fixed modes, gzip leaves out its
# own name and time, and the Windows linker writes no time stamp.
set -euo pipefail

dist_dir=$(realpath -m "${1:?usage: $0 DIST_DIR BUILD_DIR WEB_DIR JOBS}")
build_dir=$(realpath -m "${2:?}")
web_dir=${3:-}
jobs=${4:-2}
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$source_dir"

export LC_ALL=C TZ=UTC
umask 022
version=$(cmake -P packaging/version.cmake)
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) || {
        echo "make dist: git cannot tell the commit's date here; set SOURCE_DATE_EPOCH to the release's time" >&2
        exit 1
    }
fi
export SOURCE_DATE_EPOCH
if [ -n "$(git status --porcelain --untracked-files=no 2>/dev/null)" ]; then
    echo "make dist: note: the work tree has uncommitted changes; the packages hold them," \
        "so they are not those of commit $(git rev-parse --short HEAD)"
fi
# The .deb takes the library versions of the system it is built on: built on
# Debian 12, it installs on 12 and 13.
if ! grep -qx 'VERSION_ID="12"' /etc/os-release 2>/dev/null; then
    echo "make dist: note: this is not Debian 12; the .deb needs this system's library versions" \
        "and may not install on Debian 12 (releases are built on Debian 12)"
fi
echo "make dist: VORDALIN $version, time stamps $(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S UTC')"

package=vordalin
maintainer=$(sed -n 's/^Maintainer: //p' packaging/debian/control)
copyright=$(sed -n 's/^Copyright (c) //p' LICENSE)
stage="$build_dir/stage"
# The packages of an earlier run go (a web zip among them); nothing else of DIST_DIR's.
mkdir -p "$dist_dir"
rm -f "$dist_dir"/"$package"[-_]*.{deb,tar.gz,zip} "$dist_dir/SHA256SUMS"
rm -rf "$stage"
mkdir -p "$stage"

# ------------------------------------------------------------------ builds

# The Linux program with Debian's hardening flags. The paths of the source
# and of the build directory are left out of the debugging information, from
# which the linker computes the program's build id.
build_linux() {
    local cppflags cxxflags ldflags
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    cppflags=$(dpkg-buildflags --get CPPFLAGS)
    cxxflags=$(dpkg-buildflags --get CXXFLAGS)
    ldflags=$(dpkg-buildflags --get LDFLAGS)
    cmake -S . -B "$build_dir/linux" -DCMAKE_BUILD_TYPE=Release -DVORDALIN_WERROR=OFF \
        -DCMAKE_CXX_FLAGS="$cppflags $cxxflags -ffile-prefix-map=$build_dir/linux=build" \
        -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
    cmake --build "$build_dir/linux" -j "$jobs" --target vordalin make_demo_squadrons
}

# vordalin.exe, stripped by the linker (-s) and without the link's time stamp.
build_windows() {
    cmake -S . -B "$build_dir/windows" -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DVORDALIN_WERROR=OFF -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$source_dir=." \
        -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-s -Wl,--no-insert-timestamp" >/dev/null
    cmake --build "$build_dir/windows" -j "$jobs" --target vordalin
}

# --------------------------------------------------------------- archives

# Gives every file in tree $1 the mode 644 (755 for programs and folders)
# and the release's time.
normalize_tree() {
    find "$1" -type d -exec chmod 755 {} +
    find "$1" -type f -exec chmod 644 {} +
    local program
    for program in "${@:2}"; do chmod 755 "$program"; done
    find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

# The tar.gz $1 of folder $3 under $2, in name order, owner 0/0.
write_tarball() {
    tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner --format=gnu \
        -C "$2" -cf - "$3" | gzip -9n >"$1"
}

# The zip $1 of folder $3 under $2, in name order, without extra attributes.
write_zip() {
    rm -f "$1"
    (cd "$2" && find "$3" -print | sort | zip -q -X -9 "$1" -@)
}

# A text file with DOS line ends, for Notepad.
with_crlf() { sed 's/\r$//; s/$/\r/' "$1" >"$2"; }

# ------------------------------------------------------------- the .deb

# The Debian changelog, from CHANGELOG.md; the copyright file, from LICENSE.
debian_changelog() {
    awk -v package="$package" -v maintainer="$maintainer" -f packaging/debian/changelog.awk CHANGELOG.md
}

debian_copyright() {
    sed "s/@COPYRIGHT@/$copyright/" packaging/debian/copyright
    # The licence's text after its copyright line, as the paragraph's body.
    sed -n '/^Copyright (c) /,$p' LICENSE | sed '1d' | sed '/./,$!d' | sed 's/^$/./; s/^/ /'
}

build_deb() {
    local work="$stage/deb" root="$stage/deb/debian/$package"
    mkdir -p "$root/DEBIAN" "$root/usr/bin" "$root/usr/share/man/man1" "$root/usr/share/doc/$package"
    # As dh_strip: the symbols and the compiler's notes out, the build id kept.
    strip --remove-section=.comment --remove-section=.note --strip-unneeded \
        -o "$root/usr/bin/$package" "$build_dir/linux/vordalin"
    gzip -9n <doc/vordalin.1 >"$root/usr/share/man/man1/vordalin.1.gz"
    debian_copyright >"$root/usr/share/doc/$package/copyright"
    debian_changelog >"$work/debian/changelog"
    local released
    released=$(dpkg-parsechangelog -l "$work/debian/changelog" -S Version)
    if [ "$released" != "$version" ]; then
        echo "make dist: CHANGELOG.md's latest release is $released, not $version: give $version its section" >&2
        exit 1
    fi
    gzip -9n <"$work/debian/changelog" >"$root/usr/share/doc/$package/changelog.gz"
    gzip -9n <README.md >"$root/usr/share/doc/$package/README.md.gz"
    cp packaging/debian/control "$work/debian/control"
    normalize_tree "$root" "$root/usr/bin/$package"
    # The dependencies are those of the libraries the program links, as dpkg-shlibdeps finds them.
    (cd "$work" && dpkg-shlibdeps -Tdebian/substvars -e"debian/$package/usr/bin/$package" &&
        dpkg-gencontrol -p"$package" -v"$version" -ldebian/changelog -Tdebian/substvars -fdebian/files \
            -P"debian/$package")
    (cd "$root" && find usr -type f | sort | xargs md5sum) >"$root/DEBIAN/md5sums"
    chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
    dpkg-deb --root-owner-group -Zxz --build "$root" "$dist_dir/${package}_${version}_amd64.deb" >/dev/null
}

# ---------------------------------------------------------- the archives

build_linux_tarball() {
    local name="$package-$version-linux-x86_64" top="$stage/linux/$package-$version-linux-x86_64"
    mkdir -p "$top"
    cp "$stage/deb/debian/$package/usr/bin/$package" "$top/$package"
    cp doc/vordalin.1 README.md LICENSE CHANGELOG.md "$top/"
    normalize_tree "$top" "$top/$package"
    write_tarball "$dist_dir/$name.tar.gz" "$stage/linux" "$name"
}

build_windows_zip() {
    local name="$package-$version-windows-x86_64" top="$stage/windows/$package-$version-windows-x86_64"
    mkdir -p "$top"
    cp "$build_dir/windows/vordalin.exe" "$top/"
    with_crlf README.md "$top/README.txt"
    with_crlf LICENSE "$top/LICENSE.txt"
    with_crlf CHANGELOG.md "$top/CHANGELOG.txt"
    normalize_tree "$top" "$top/vordalin.exe"
    write_zip "$dist_dir/$name.zip" "$stage/windows" "$name"
}

# The browser build's folder as `make web` leaves it: a page that any static
# web server serves as it is (index.html, the program's script and
# WebAssembly, the font).
build_web_zip() {
    local name="$package-$version-web" top="$stage/web/$package-$version-web"
    if [ ! -f "$web_dir/index.html" ]; then
        echo "make dist: $web_dir has no index.html: is it the browser build (make web)?" >&2
        exit 1
    fi
    mkdir -p "$top"
    cp -R "$web_dir/." "$top/"
    cp LICENSE README.md "$top/"
    normalize_tree "$top"
    write_zip "$dist_dir/$name.zip" "$stage/web" "$name"
}

build_linux
build_windows
build_deb
build_linux_tarball
build_windows_zip
if [ -n "$web_dir" ] && [ -d "$web_dir" ]; then
    build_web_zip
else
    echo "make dist: no browser build in ${web_dir:-(none named)}: no web zip (make web builds it)"
fi
(cd "$dist_dir" && sha256sum -- "$package"[-_]*.{deb,tar.gz,zip} >SHA256SUMS)
echo "make dist: in $dist_dir:"
(cd "$dist_dir" && ls -l --time-style=+ -- SHA256SUMS "$package"[-_]* | awk '{ printf "  %10s  %s\n", $5, $NF }')
