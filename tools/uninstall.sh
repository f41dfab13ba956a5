#!/usr/bin/env bash
# `make uninstall`: removes the files `make install` put under PREFIX.
#
#   tools/uninstall.sh BUILD_DIR PREFIX
#
# The list is the build's install_manifest.txt (what the last install wrote)
# when every file in it is under PREFIX; otherwise what an install of this
# build under PREFIX would write, learnt by installing into a directory of
# its own. Only those files go: directories stay, and so does anything else.
set -euo pipefail
build_dir=${1:?usage: $0 BUILD_DIR PREFIX}
prefix=${2:?usage: $0 BUILD_DIR PREFIX}
prefix=${prefix%/}
manifest="$build_dir/install_manifest.txt"

under_prefix() { [ -s "$manifest" ] && ! grep -qv -e "^$(printf '%s' "$prefix" | sed 's/[][\.*^$]/\\&/g')/" "$manifest"; }

if under_prefix; then
  mapfile -t files <"$manifest"
elif [ -f "$build_dir/CMakeCache.txt" ]; then
  stage=$(mktemp -d "${TMPDIR:-/tmp}/vordalin-uninstall.XXXXXX")
  trap 'rm -rf "$stage"' EXIT
  DESTDIR="$stage" cmake --install "$build_dir" --prefix "$prefix" >/dev/null
  mapfile -t files < <(cd "$stage" && find . ! -type d | sed 's|^\.||')
else
  echo "uninstall: $build_dir holds no build to say what was installed; make install PREFIX=$prefix made it" >&2
  exit 1
fi

for file in "${files[@]}"; do
  if [ -e "$file" ] || [ -L "$file" ]; then
    rm -f "$file"
    echo "removed $file"
  fi
done
