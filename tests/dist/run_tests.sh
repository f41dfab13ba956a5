#!/usr/bin/env bash
# `make test-dist`, after `make dist` has built the packages into DIST_DIR:
#
#   run_tests.sh DIST_DIR DIST_BUILD_DIR TEST_BUILD_DIR WEB_DIR JOBS
#
# checks the packages one by one (their files and sums, lintian, the .deb in
# a fresh Debian root, the archive's program in tmux, the zip's under Wine),
# then builds them again from nothing in TEST_BUILD_DIR, once with a stand-in
# browser build and once without, and compares the bytes. The last line
# counts the checks; one that needs root, run by another user, is counted as
# not run, never as passed.
set -uo pipefail

dist_dir=$(realpath "${1:?usage: $0 DIST_DIR DIST_BUILD_DIR TEST_BUILD_DIR WEB_DIR JOBS}")
dist_build_dir=$(realpath "${2:?}")
test_dir=$(realpath -m "${3:?}")
web_dir=${4:?}
jobs=${5:-2}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
export LC_ALL=C
version=$(cmake -P "$source_dir/packaging/version.cmake")
deb="vordalin_${version}_amd64.deb"
tarball="vordalin-$version-linux-x86_64.tar.gz"
windows_zip="vordalin-$version-windows-x86_64.zip"
web_zip="vordalin-$version-web.zip"
rm -rf "$test_dir"
mkdir -p "$test_dir"

# Each check runs in a subshell of its own; `fail` marks it failed and goes on.
failed_checks=() passed=0 not_run=()
fail() { echo "FAIL: $*" >&2; touch "$test_dir/check-failed"; }
run_check() {
    local name=$1 status
    echo "-- $name"
    rm -f "$test_dir/check-failed"
    ("$2")
    status=$?
    if [ "$status" = 77 ]; then
        not_run+=("$name")
    elif [ "$status" != 0 ] || [ -f "$test_dir/check-failed" ]; then
        failed_checks+=("$name")
    else
        passed=$((passed + 1))
    fi
}

# The names in a zip or tarball, one a line, in the archive's order.
zip_names() { unzip -Z1 "$1"; }
tar_names() { tar -tzf "$1"; }
expect_names() {
    local what=$1 expected=$2 actual=$3
    [ "$actual" = "$expected" ] || fail "$what holds"$'\n'"$actual"$'\n'"instead of"$'\n'"$expected"
}

# The packages of a dist folder, with or without the web zip ($2: yes or no).
expect_dist_folder() {
    local folder=$1 with_web=$2 expected
    expected=$(printf '%s\n' SHA256SUMS "$deb" "$tarball" "$windows_zip")
    [ "$with_web" = yes ] && expected=$(printf '%s\n%s\n' "$expected" "$web_zip")
    expect_names "$folder" "$(sort <<<"$expected")" "$(ls -A "$folder" | sort)"
    expect_names "$folder/SHA256SUMS" "$(sed 1d <<<"$expected" | sort)" \
        "$(awk '{ print $2 }' "$folder/SHA256SUMS" | sort)"
    (cd "$folder" && sha256sum --quiet -c SHA256SUMS) || fail "sha256sum -c SHA256SUMS fails in $folder"
}

check_packages() {
    local with_web=no
    [ -d "$web_dir" ] && with_web=yes
    expect_dist_folder "$dist_dir" "$with_web"
}

# lintian at every level down to pedantic: the package is to be clean.
check_lintian() {
    local report
    report=$(lintian -EI -L '>=pedantic' "$dist_dir/$deb" 2>&1 |
        grep -v '^running with root privileges is not recommended!$')
    [ -z "$report" ] || fail "lintian reports:"$'\n'"$report"
}

check_deb_contents() {
    local package="$dist_dir/$deb" files depends
    files=$(dpkg-deb -c "$package" | awk '{ print $1, $2, $NF }')
    local path
    for path in "-rwxr-xr-x root/root ./usr/bin/vordalin" \
        "-rw-r--r-- root/root ./usr/share/man/man1/vordalin.1.gz" \
        "-rw-r--r-- root/root ./usr/share/doc/vordalin/copyright" \
        "-rw-r--r-- root/root ./usr/share/doc/vordalin/changelog.gz" \
        "-rw-r--r-- root/root ./usr/share/doc/vordalin/README.md.gz"; do
        grep -qxF -- "$path" <<<"$files" || fail "the .deb has no '$path'"
    done
    [ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "the .deb's version is not $version"
    depends=$(dpkg-deb -f "$package" Depends)
    # What the program links, as dpkg-shlibdeps names it (never written by hand).
    for library in libc6 libncursesw6 libstdc++6; do
        grep -q "\(^\|, \)$library (>= " <<<"$depends" || fail "Depends ($depends) does not name $library"
    done
    dpkg-deb -f "$package" Description | grep -q '^squadron manager' || fail "the .deb has no description"
    local unpacked="$test_dir/deb-contents"
    mkdir -p "$unpacked" && dpkg-deb -x "$package" "$unpacked"
    head -n 1 "$unpacked/usr/share/doc/vordalin/copyright" |
        grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "the copyright file is not machine-readable (no Format line)"
    grep -qF 'Permission is hereby granted, free of charge' "$unpacked/usr/share/doc/vordalin/copyright" ||
        fail "the copyright file does not hold the MIT licence"
    zcat "$unpacked/usr/share/doc/vordalin/changelog.gz" >"$test_dir/changelog"
    [ "$(dpkg-parsechangelog -l "$test_dir/changelog" -S Version)" = "$version" ] ||
        fail "the Debian changelog's latest version is not $version"
}

# Built on Debian 12, the package installs on 12 and 13.
check_install_bookworm() { bash "$here/install_deb.sh" "$dist_dir/$deb" "$test_dir/install" bookworm; }
check_install_trixie() { bash "$here/install_deb.sh" "$dist_dir/$deb" "$test_dir/install" trixie; }

check_tarball() {
    local top="vordalin-$version-linux-x86_64" names
    names=$(printf '%s/\n' "$top"; printf "$top/%s\n" CHANGELOG.md LICENSE README.md vordalin vordalin.1)
    expect_names "$tarball" "$names" "$(tar_names "$dist_dir/$tarball")"
    tar -tvzf "$dist_dir/$tarball" | awk '$2 != "0/0" { exit 1 }' || fail "$tarball has files not owned by 0/0"
    mkdir -p "$test_dir/tarball" && tar -xzf "$dist_dir/$tarball" -C "$test_dir/tarball"
    [ "$("$test_dir/tarball/$top/vordalin" --version)" = "VORDALIN version $version" ] ||
        fail "the archive's vordalin --version does not say VORDALIN version $version"
    bash "$here/program_from_tarball.sh" "$test_dir/tarball/$top/vordalin" \
        "$dist_build_dir/linux/make_demo_squadrons" "$version" || fail "the archive's program in tmux"
}

# Every line of text file $1 ends in CR LF.
expect_crlf() {
    local lines crlf
    lines=$(wc -l <"$1")
    crlf=$(grep -c $'\r$' "$1")
    [ "$lines" -gt 0 ] && [ "$lines" = "$crlf" ] || fail "$(basename "$1"): $crlf of $lines lines end in CR LF"
}

check_windows_zip() {
    local top="vordalin-$version-windows-x86_64" names answer
    names=$(printf '%s/\n' "$top"; printf "$top/%s\n" CHANGELOG.txt LICENSE.txt README.txt vordalin.exe)
    expect_names "$windows_zip" "$names" "$(zip_names "$dist_dir/$windows_zip")"
    mkdir -p "$test_dir/windows" && unzip -q "$dist_dir/$windows_zip" -d "$test_dir/windows"
    local file
    for file in README.txt LICENSE.txt CHANGELOG.txt; do expect_crlf "$test_dir/windows/$top/$file"; done
    grep -qF 'Permission is hereby granted' "$test_dir/windows/$top/LICENSE.txt" || fail "LICENSE.txt is not the licence"
    # Wine in a prefix of this run's own.
    mkdir -p "$test_dir/wine-prefix"
    answer=$(cd "$test_dir/windows/$top" && WINEPREFIX="$test_dir/wine-prefix" WINEDEBUG=-all \
        WINEDLLOVERRIDES="mscoree,mshtml=" timeout 120 wine vordalin.exe --version </dev/null 2>"$test_dir/wine.log")
    WINEPREFIX="$test_dir/wine-prefix" wineserver -k >/dev/null 2>&1 || true
    [ "$(tr -d '\r' <<<"$answer")" = "VORDALIN version $version" ] ||
        { cat "$test_dir/wine.log" >&2; fail "vordalin.exe --version under Wine says '$answer'"; }
}

# A stand-in for the browser build's folder: a page, its script, WebAssembly
# and font, and a style in a folder of its own.
make_fake_web_build() {
    mkdir -p "$1/assets"
    echo '<!doctype html><title>VORDALIN</title>' >"$1/index.html"
    echo 'console.log("vordalin");' >"$1/vordalin.js"
    printf '\0asm\1\0\0\0' >"$1/vordalin.wasm"
    printf '\x36\x04\x00\x10' >"$1/vordalin-font.bin"
    echo 'body { background: #a00; }' >"$1/assets/vordalin.css"
}

# make dist once more into $test_dir/second, with the browser build folder $2;
# its log is $test_dir/$1.log.
build_again() {
    bash "$source_dir/packaging/make_dist.sh" "$test_dir/second/dist" "$test_dir/second/build" "$2" "$jobs" \
        >"$test_dir/$1.log" 2>&1 || { tail -n 30 "$test_dir/$1.log" >&2; fail "the $1 build failed"; return 1; }
}

# The .deb, the archive and the Windows zip are those of dist/, byte for byte.
expect_same_packages() {
    local file
    for file in "$deb" "$tarball" "$windows_zip"; do
        cmp -s "$dist_dir/$file" "$test_dir/second/dist/$file" || fail "$file differs $1"
    done
}

# Built again from nothing, in other folders: the same bytes. Once with a
# browser build (a web zip of its folder), once without (no web zip).
check_reproducible() {
    local second="$test_dir/second/dist" top="vordalin-$version-web"
    make_fake_web_build "$test_dir/fake-web"
    build_again second "$test_dir/fake-web" || return
    expect_dist_folder "$second" yes
    expect_same_packages "between two builds of the same tree"
    expect_names "$web_zip" "$(printf '%s\n' "$top/" "$top/LICENSE" "$top/README.md" "$top/assets/" \
        "$top/assets/vordalin.css" "$top/index.html" "$top/vordalin-font.bin" "$top/vordalin.js" \
        "$top/vordalin.wasm")" "$(zip_names "$second/$web_zip")"
    unzip -p "$second/$web_zip" "$top/vordalin.wasm" | cmp -s - "$test_dir/fake-web/vordalin.wasm" ||
        fail "the web zip's vordalin.wasm is not the browser build's"
    cp "$second/$web_zip" "$test_dir/web-first.zip"

    build_again third "$test_dir/no-web-build" || return
    expect_dist_folder "$second" no
    expect_same_packages "in the build without a browser build"

    touch "$test_dir/fake-web/index.html"
    build_again fourth "$test_dir/fake-web" || return
    cmp -s "$test_dir/web-first.zip" "$second/$web_zip" || fail "$web_zip differs between two builds"
}

run_check "the packages and their SHA256SUMS" check_packages
run_check "lintian" check_lintian
run_check "the .deb's files and fields" check_deb_contents
run_check "the .deb installed into a fresh Debian 12 root and removed" check_install_bookworm
run_check "the .deb installed into a fresh Debian 13 root and removed" check_install_trixie
run_check "the Linux archive and its program in tmux" check_tarball
run_check "the Windows zip and vordalin.exe --version under Wine" check_windows_zip
run_check "two builds give the same bytes; the web zip with and without a browser build" check_reproducible

summary="make test-dist: $passed passed, ${#failed_checks[@]} failed"
if [ ${#not_run[@]} -gt 0 ]; then
    summary+=", ${#not_run[@]} not run (they need root): $(printf '%s; ' "${not_run[@]}")"
    summary=${summary%; }
fi
if [ ${#failed_checks[@]} -gt 0 ]; then
    failed_list=$(printf '%s; ' "${failed_checks[@]}")
    echo "failed: ${failed_list%; }" >&2
    echo "$summary"
    exit 1
fi
echo "$summary"
