#!/usr/bin/env bash
# The Makefile's paths, on a copy of the source tree: `make install` and
# `make uninstall` with the same PREFIX (only the installed files go; what
# else is there stays; another PREFIX's install is left alone), and `make
# run` with BUILD_DIR and DEMO_DIR nested and relative, then absolute (the
# program runs, and says it needs a terminal, which proves the path it was
# started by). The package tools are refusing stand-ins: a missing tool
# fails the test instead of being installed.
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
[ -d "$WORK/prefix/share/man/man1" ] || fail "make uninstall removed a directory"
make_in_copy uninstall BUILD_DIR=out/build PREFIX="$WORK/other/" || fail "make uninstall of the last install failed"
for file in "${INSTALLED[@]}"; do [ -e "$WORK/other/$file" ] && fail "make uninstall of the last install left $file"; done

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
