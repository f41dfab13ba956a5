#!/usr/bin/env bash
# `make uninstall`: removes the files `make install` put under PREFIX.
#
#   tools/uninstall.sh BUILD_DIR PREFIX
#
# The list is what an install of this build under PREFIX would write, learnt
# by installing into a directory of its own; or the build's
# install_manifest.txt (what the last install wrote) when that install was
# under PREFIX itself: every file of it under PREFIX, and every file this
# build would write there among them (an install into a directory inside
# PREFIX, as /usr/local inside /usr, is another PREFIX's). Only those files
# go: directories stay, and so does anything else.
set -euo pipefail
build_dir=${1:?usage: $0 BUILD_DIR PREFIX}
prefix=${2:?usage: $0 BUILD_DIR PREFIX}
prefix=${prefix%/}
manifest="$build_dir/install_manifest.txt"

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  echo "uninstall: $build_dir holds no build to say what was installed; make install PREFIX=$prefix made it" >&2
  exit 1
fi
stage=$(mktemp -d "${TMPDIR:-/tmp}/vordalin-uninstall.XXXXXX")
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build_dir" --prefix "$prefix" >/dev/null
mapfile -t files < <(cd "$stage" && find . ! -type d | sed 's|^\.||')

under_prefix() { ! grep -qv -e "^$(printf '%s' "$prefix" | sed 's/[][\.*^$]/\\&/g')/" "$manifest"; }
names_every_file() { ! printf '%s\n' "${files[@]}" | grep -qvxF -f "$manifest"; }
if [ -s "$manifest" ] && under_prefix && names_every_file; then
  mapfile -t files <"$manifest"
fi

removed=0
for file in "${files[@]}"; do
  if [ -e "$file" ] || [ -L "$file" ]; then
    rm -f "$file"
    echo "removed $file"
    removed=$((removed + 1))
  fi
done
# Said, so that a PREFIX other than the install's is not taken for a done uninstall.
[ "$removed" -gt 0 ] || echo "uninstall: nothing of VORDALIN's is installed under $prefix"
