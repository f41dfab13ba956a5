#!/usr/bin/env bash
# Checks that what the named groups need is there, and has the missing
# packages installed when something is not:
#
#   tools/check-dependencies.sh GROUP ...      (run, test, fuzz, windows)
#
# Every check looks for the tool itself (a command on the PATH, a header and
# library the compiler finds, a program that links), never asks the package
# manager: when nothing is missing, nothing is installed and no package
# manager runs. tools/install-dependencies.sh knows the packages of each group.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
installer=("$BASH" "$here/install-dependencies.sh")

if [ $# -eq 0 ]; then
  echo "usage: $0 GROUP ... (run, test, fuzz, windows)" >&2
  exit 2
fi

probe_dir=$(mktemp -d "${TMPDIR:-/tmp}/vordalin-check.XXXXXX")
trap 'rm -rf "$probe_dir"' EXIT

has() { command -v "$1" >/dev/null 2>&1; }

cxx() { "${CXX:-c++}" "$@" >/dev/null 2>&1; }

# Whether the C++ compiler finds library file $1 (it echoes a name it cannot find).
library_found() {
  local path
  path=$("${CXX:-c++}" -print-file-name="$1" 2>/dev/null) && [ "$path" != "$1" ] && [ -e "$path" ]
}

# Builds the program on standard input with the C++ compiler and the given flags.
links() {
  cat >"$probe_dir/probe.cpp"
  cxx -std=c++17 "$probe_dir/probe.cpp" -o "$probe_dir/probe" "$@"
}

# Whether the tool a package provides is there.
present() {
  case $1 in
    cmake | make | tmux | python3 | wine | xterm | xdotool) has "$1" ;;
    xvfb) has Xvfb ;;
    x11-apps) has xwd ;;
    xfonts-base) [ -e /usr/share/fonts/X11/misc/6x13-ISO8859-1.pcf.gz ] ;;
    g++) has "${CXX:-c++}" && echo 'int main() { return 0; }' | links ;;
    libncurses-dev)
      printf '#include <curses.h>\nint main() { return wadd_wch == nullptr; }\n' |
        links -DNCURSES_WIDECHAR=1 -lncursesw
      ;;
    libgtest-dev)
      echo '#include <gtest/gtest.h>' | cxx -std=c++17 -E -x c++ - &&
        { library_found libgtest.a || library_found libgtest.so; }
      ;;
    e2fsprogs) has chattr ;;
    clang) has clang++ ;;
    libclang-rt-dev)
      has clang++ &&
        echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
        CXX=clang++ links -fsanitize=fuzzer
      ;;
    g++-mingw-w64-x86-64-posix) has x86_64-w64-mingw32-g++-posix ;;
    wine64) has wine64 || [ -x /usr/lib/wine/wine64 ] ;;
    emscripten) has emcmake && has em++ ;;
    node-acorn) [ -f /usr/share/nodejs/acorn/package.json ] ;;
    chromium) has chromium ;;
    npm) has npm ;;
    console-setup-linux)
      [ -f /usr/share/consolefonts/Uni2-VGA16.psf.gz ] && [ -f /usr/share/consolefonts/FullGreek-VGA16.psf.gz ]
      ;;
    dpkg-dev) has dpkg-deb && has dpkg-shlibdeps && has dpkg-gencontrol && has dpkg-buildflags ;;
    lintian | zip | unzip) has "$1" ;;
    debootstrap) has debootstrap || [ -x /usr/sbin/debootstrap ] ;;
    *)
      echo "check-dependencies: no check for package $1" >&2
      return 1
      ;;
  esac
}

missing_packages() {
  local package
  for package in "${packages[@]}"; do present "$package" || echo "$package"; done
}

package_list=$("${installer[@]}" --list "$@")
mapfile -t packages <<<"$package_list"
mapfile -t missing < <(missing_packages)
[ ${#missing[@]} -eq 0 ] && exit 0

# The installer says what it does: the packages it installs, the command it
# runs through sudo, or, when it cannot install, the one line of what to run as root.
"${installer[@]}" "${missing[@]}"
packages=("${missing[@]}")
mapfile -t missing < <(missing_packages)
if [ ${#missing[@]} -gt 0 ]; then
  echo "check-dependencies: still missing after installing: ${missing[*]}" >&2
  exit 1
fi
