#!/usr/bin/env bash
# The Makefile's paths, on a copy of the source tree: `make install` and
# `make uninstall` with the same PREFIX (only the installed files go; what
# else is there stays; another PREFIX's install is left alone, one inside
# this PREFIX too; what the last install wrote goes too; with nothing there,
# or no build, it says so), and `make run` with BUILD_DIR and DEMO_DIR nested
# and relative, then absolute (the program runs, and says it needs a
# terminal, which proves the path it was started by). The package tools are
# refusing stand-ins: a missing tool fails the test instead of being
# installed.
# Argument: the source directory.
source "$(dirname "$0")/lib.sh" "${1:-}" install tar cmake make
refusing_package_tools "$WORK/stand-ins"
export PATH="$WORK/stand-ins:$PATH"
SRC="$WORK/src"
mkdir -p "$SRC"
tar -C "$SOURCE" --exclude='./build*' --exclude=./demo --exclude=./fuzz-corpus --exclude=./.git -cf - . |
    tar -C "$SRC" -xf -
make_in_copy() { make -C "$SRC" --no-print-directory JOBS=2 "$@" </dev/null >"$WORK/out" 2>&1; }
INSTALLED=(bin/vordalin share/man/man1/vordalin.1)

echo "-- make install, then make uninstall with the same PREFIX"
mkdir -p "$WORK/prefix/bin"
echo mine >"$WORK/prefix/bin/mine"
make_in_copy install BUILD_DIR=out/build PREFIX="$WORK/prefix" || fail "make install failed: $(tail -n 5 "$WORK/out")"
for file in "${INSTALLED[@]}"; do [ -f "$WORK/prefix/$file" ] || fail "make install did not install $file"; done
make_in_copy install BUILD_DIR=out/build PREFIX="$WORK/other" || fail "make install to another PREFIX failed"
make_in_copy uninstall BUILD_DIR=out/build PREFIX="$WORK/prefix" || fail "make uninstall failed: $(tail -n 5 "$WORK/out")"
for file in "${INSTALLED[@]}"; do
    [ -e "$WORK/prefix/$file" ] && fail "make uninstall left $file"
    [ -f "$WORK/other/$file" ] || fail "make uninstall of one PREFIX removed $file of another"
    grep -qxF "removed $WORK/prefix/$file" "$WORK/out" || fail "make uninstall did not name $file: $(cat "$WORK/out")"
done
[ "$(cat "$WORK/prefix/bin/mine" 2>/dev/null)" = mine ] || fail "make uninstall removed a file it did not install"
grep -qxF "$WORK/other/bin/vordalin" "$SRC/out/build/install_manifest.txt" ||
    fail "make uninstall of another PREFIX changed the list of the last install"
[ -d "$WORK/prefix/share/man/man1" ] || fail "make uninstall removed a directory"
make_in_copy uninstall BUILD_DIR=out/build PREFIX="$WORK/other/" || fail "make uninstall of the last install failed"
for file in "${INSTALLED[@]}"; do [ -e "$WORK/other/$file" ] && fail "make uninstall of the last install left $file"; done
make_in_copy uninstall BUILD_DIR=out/build PREFIX="$WORK/other" || fail "make uninstall with nothing there failed"
grep -qxF "uninstall: nothing of VORDALIN's is installed under $WORK/other" "$WORK/out" ||
    fail "make uninstall with nothing there does not say so: $(cat "$WORK/out")"

echo "-- make uninstall after an install of files this build no longer names (one renamed since)"
make_in_copy install BUILD_DIR=out/build PREFIX="$WORK/renamed" || fail "make install to a third PREFIX failed"
sed -i 's|/share/man/man1/vordalin\.1$|/share/man/man1/vordalin-old.1|' "$SRC/out/build/install_manifest.txt"
mv "$WORK/renamed/share/man/man1/vordalin.1" "$WORK/renamed/share/man/man1/vordalin-old.1"
cp "$WORK/renamed/share/man/man1/vordalin-old.1" "$WORK/renamed/share/man/man1/vordalin.1"
make_in_copy uninstall BUILD_DIR=out/build PREFIX="$WORK/renamed" || fail "make uninstall failed: $(tail -n 5 "$WORK/out")"
for file in "${INSTALLED[@]}" share/man/man1/vordalin-old.1; do
    [ -e "$WORK/renamed/$file" ] && fail "make uninstall left $file, which the last install or this build names"
done

echo "-- make uninstall of a PREFIX after an install into a directory inside it"
make_in_copy install BUILD_DIR=out/build PREFIX="$WORK/outer" || fail "make install to the outer PREFIX failed"
make_in_copy install BUILD_DIR=out/build PREFIX="$WORK/outer/inner" || fail "make install to the inner PREFIX failed"
make_in_copy uninstall BUILD_DIR=out/build PREFIX="$WORK/outer" || fail "make uninstall failed: $(tail -n 5 "$WORK/out")"
for file in "${INSTALLED[@]}"; do
    [ -e "$WORK/outer/$file" ] && fail "make uninstall of the outer PREFIX left its $file"
    [ -f "$WORK/outer/inner/$file" ] || fail "make uninstall of the outer PREFIX removed the inner install's $file"
done

echo "-- make uninstall without a build says what to do"
make_in_copy uninstall BUILD_DIR=out/none PREFIX="$WORK/prefix" && fail "make uninstall without a build succeeded"
grep -qxF "uninstall: no build in out/none to tell what make install puts under $WORK/prefix; run make first" \
    "$WORK/out" || fail "make uninstall without a build: $(cat "$WORK/out")"

echo "-- make run with BUILD_DIR and DEMO_DIR nested, relative and absolute"
for dirs in "out/build demos/a" "$SRC/out/build $WORK/demos/b"; do
    read -r build demo <<<"$dirs"
    make_in_copy run BUILD_DIR="$build" DEMO_DIR="$demo"
    grep -qx "vordalin: standard input and output must be a terminal" "$WORK/out" ||
        fail "make run BUILD_DIR=$build DEMO_DIR=$demo did not start the program: $(tail -n 3 "$WORK/out")"
    case $demo in /*) ;; *) demo="$SRC/$demo" ;; esac
    [ -f "$demo/sqdnames.stm" ] || fail "make run DEMO_DIR=$demo made no demo squadrons there"
done

script_test_result
