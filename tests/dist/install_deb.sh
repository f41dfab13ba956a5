#!/usr/bin/env bash
# The Debian package in a fresh minimal Debian root of release SUITE
# (bookworm, Debian 12, or trixie, Debian 13): `apt install ./DEB`
# pulls in only the package and what its Depends names, `vordalin --version`
# answers there, the manual page is where `dpkg -L` says, and `apt remove`
# leaves none of the package's files behind.
#
#   install_deb.sh DEB WORK_DIR SUITE
#
# The minimal root (debootstrap --variant=minbase SUITE) is made once and
# kept in $VORDALIN_TEST_ROOT_CACHE (default ~/.cache/vordalin, under
# $XDG_CACHE_HOME when set); each run works on a copy of it in WORK_DIR, so the
# kept root stays as debootstrap left it. It needs root (debootstrap, chroot):
# for any other user it prints one "not run" line and exits 77.
set -euo pipefail

deb=$(realpath "${1:?usage: $0 DEB WORK_DIR SUITE}")
work=$(realpath -m "${2:?usage: $0 DEB WORK_DIR SUITE}")
suite=${3:?usage: $0 DEB WORK_DIR SUITE}
# shellcheck source=tests/needs_root.sh
. "$(dirname "$0")/../needs_root.sh"
needs_root "installing the .deb into a Debian $suite root"
export PATH="$PATH:/usr/sbin:/sbin" LC_ALL=C
cache=${VORDALIN_TEST_ROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vordalin}
mirror=${VORDALIN_DEBIAN_MIRROR:-http://deb.debian.org/debian}
kept="$cache/debian-$suite-minbase"
root="$work/root"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# A command in the root, with an environment of its own (no question may wait for an answer).
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C DEBIAN_FRONTEND=noninteractive "$@"; }
installed_packages() {
    in_root dpkg-query -W -f '${db:Status-Status} ${Package}\n' | awk '$1 == "installed" { print $2 }' | sort
}

# A root that debootstrap did not finish (no mark) is made afresh.
if [ ! -f "$kept/.vordalin-complete" ]; then
    echo "-- making the minimal $suite root $kept (kept for later runs)"
    rm -rf "$kept" "$kept.part"
    mkdir -p "$cache"
    log="$cache/debootstrap-$suite.log"
    debootstrap --variant=minbase "$suite" "$kept.part" "$mirror" >"$log" 2>&1 || {
        tail -n 20 "$log" >&2
        echo "FAIL: debootstrap could not make the $suite root (log: $log)" >&2
        exit 1
    }
    touch "$kept.part/.vordalin-complete"
    mv "$kept.part" "$kept"
fi

rm -rf "$root"
mkdir -p "$work"
cleanup() { rm -rf "$root"; }
trap cleanup EXIT
cp -a "$kept" "$root"
cp "$deb" "$root/tmp/"
name=$(basename "$deb")
package=$(dpkg-deb -f "$deb" Package)
depends=$(dpkg-deb -f "$deb" Depends)
version=$(dpkg-deb -f "$deb" Version)

echo "-- apt install ./$name in a copy of the $suite root ($(cat "$root/etc/debian_version"))"
in_root apt-get update >"$work/apt-update.log" 2>&1 || { cat "$work/apt-update.log" >&2; exit 1; }
installed_packages >"$work/before"
in_root sh -c "cd /tmp && apt install -y ./$name" >"$work/apt-install.log" 2>&1 ||
    { cat "$work/apt-install.log" >&2; echo "FAIL: apt install ./$name failed" >&2; exit 1; }
installed_packages >"$work/after"
# Every package apt added is this one, one that its Depends names, or one that
# those need or recommend in turn (libncursesw6 recommends libgpm2).
named=$(sed 's/([^)]*)//g; s/[,|]/\n/g' <<<"$depends" | tr -d ' ' | sed '/^$/d')
mapfile -t named_list <<<"$named"
in_root apt-cache depends --recurse --no-suggests --no-conflicts --no-breaks --no-replaces --no-enhances \
    "${named_list[@]}" | sed -n 's/^\([^ <][^ ]*\)$/\1/p' | sort -u >"$work/brought"
while read -r added; do
    [ "$added" = "$package" ] || grep -qxF -- "$added" <<<"$named" || grep -qxF -- "$added" "$work/brought" ||
        fail "apt install also pulled in $added, which neither the package's Depends ($depends) nor they bring"
done < <(comm -13 "$work/before" "$work/after")
grep -qxF "$package" "$work/after" || fail "$package is not installed after apt install"
echo "   added: $(comm -13 "$work/before" "$work/after" | tr '\n' ' ')"

answer=$(in_root vordalin --version) || fail "vordalin --version failed in the root"
[ "$answer" = "VORDALIN version $version" ] ||
    fail "vordalin --version in the root says '$answer', not 'VORDALIN version $version'"
in_root dpkg -L "$package" >"$work/files"
manual=$(grep '/man1/vordalin\.1\.gz$' "$work/files" || true)
if [ -z "$manual" ]; then
    fail "dpkg -L $package names no manual page vordalin.1.gz"
elif ! zcat "$root$manual" | grep -q '^\.TH VORDALIN 1 '; then
    fail "$manual in the root is not the manual page"
fi
for doc in copyright changelog.gz; do
    grep -qx "/usr/share/doc/$package/$doc" "$work/files" || fail "dpkg -L names no /usr/share/doc/$package/$doc"
done

echo "-- apt remove $package"
in_root apt remove -y "$package" >"$work/apt-remove.log" 2>&1 ||
    { cat "$work/apt-remove.log" >&2; fail "apt remove $package failed"; }
status=$(in_root dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null || echo not-installed)
[ "$status" = not-installed ] || fail "after apt remove, dpkg says $package is '$status'"
# Every file and folder of the package's own is gone (folders it shares, as /usr/bin, stay).
while read -r path; do
    [ -d "$root$path" ] && [ ! -L "$root$path" ] && [ "$path" != "/usr/share/doc/$package" ] && continue
    [ -e "$root$path" ] || [ -L "$root$path" ] && fail "after apt remove, $path is still there"
done <"$work/files"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) of the installed package failed" >&2
    exit 1
fi
echo "PASS: installed with $(comm -13 "$work/before" "$work/after" | wc -l) package(s), ran, removed without a trace"
