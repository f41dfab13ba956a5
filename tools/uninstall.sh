#!/usr/bin/env bash
# `make uninstall`: removes the files `make install` put under PREFIX.
#
#   tools/uninstall.sh BUILD_DIR PREFIX
#
# The list is what an install of this build under PREFIX would write, learnt
# by installing into a directory of its own, and the build's
# install_manifest.txt (what the last install wrote, should it have held
# other files) when that install was under PREFIX itself: every file of it
# under PREFIX, and some of them among the files this build would write
# there (an install into a directory inside PREFIX, as /usr/local inside
# /usr, is another PREFIX's). Only those files go: directories stay, and so
# does anything else.
set -euo pipefail
build_dir=${1:?usage: $0 BUILD_DIR PREFIX}
prefix=${2:?usage: $0 BUILD_DIR PREFIX}
prefix=${prefix%/}
manifest="$build_dir/install_manifest.txt"

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  echo "uninstall: no build in $build_dir to tell what make install puts under $prefix; run make first" >&2
  exit 1
fi
# Kept aside: the install into a directory of its own writes the build's
# manifest anew, and it is put back as the last real install left it.
last_install=()
[ -s "$manifest" ] && mapfile -t last_install <"$manifest"
stage=$(mktemp -d "${TMPDIR:-/tmp}/vordalin-uninstall.XXXXXX")
trap 'rm -rf "$stage"' EXIT
[ -f "$manifest" ] && cp -p "$manifest" "$stage/manifest"
DESTDIR="$stage/root" cmake --install "$build_dir" --prefix "$prefix" >/dev/null
mapfile -t files < <(cd "$stage/root" && find . ! -type d | sed 's|^\.||')
if [ -f "$stage/manifest" ]; then mv "$stage/manifest" "$manifest"; else rm -f "$manifest"; fi

listed() { printf '%s\n' "${last_install[@]}"; }
under_prefix() { ! listed | grep -qv -e "^$(printf '%s' "$prefix" | sed 's/[][\.*^$]/\\&/g')/"; }
shares_a_file() { printf '%s\n' "${files[@]}" | grep -qxF -f <(listed); }
if [ ${#last_install[@]} -gt 0 ] && under_prefix && shares_a_file; then
  mapfile -t files < <(printf '%s\n' "${files[@]}" "${last_install[@]}" | sort -u)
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
