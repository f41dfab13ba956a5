#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages VORDALIN's build, tests and fuzzing need.
#
#   tools/install-dependencies.sh [GROUP|PACKAGE ...]   install (default: run test fuzz)
#   tools/install-dependencies.sh --list GROUP ...      print the groups' packages
#   tools/install-dependencies.sh --describe PACKAGE ... print what each package provides
#
# The groups: run (build and run the program), test (make test), fuzz (the fuzz
# targets), windows (make windows, make test-windows). As root the packages are
# installed at once; otherwise through sudo, printing the command first (when
# sudo needs a password, one line says so before it asks, and only on a
# terminal); a user without sudo, or whom sudo refuses, gets one line naming the
# packages and the command to run as root.
# tools/check-dependencies.sh calls it with only the packages found missing.
set -euo pipefail

# package|group|what it provides, as the one-line report names it
PACKAGES='
cmake|run|cmake
g++|run|a C++17 compiler (g++)
make|run|make
libncurses-dev|run|the wide ncurses development files
libgtest-dev|test|GoogleTest
tmux|test|tmux
python3|test|python3
xvfb|test|the virtual X server Xvfb
xterm|test|xterm
xfonts-base|test|the X fonts xterm draws with
x11-apps|test|xwd (X window screenshots)
xdotool|test|xdotool
e2fsprogs|test|chattr
clang|fuzz|clang
libclang-rt-dev|fuzz|the libFuzzer runtime of clang
g++-mingw-w64-x86-64-posix|windows|the MinGW-w64 C++ cross compiler, posix threads (x86_64-w64-mingw32-g++-posix)
wine|windows|wine
wine64|windows|the 64-bit wine loader
emscripten|web|Emscripten (emcmake, em++)
node-acorn|web|the acorn parser that the Emscripten optimizer needs
chromium|web|Chromium (the browser the page is tested in)
console-setup-linux|web|the VGA console fonts of the page (its font is made from them)
npm|web|npm (installs puppeteer-core, the driver of the page in its test)
dpkg-dev|dist|the Debian package tools (dpkg-deb, dpkg-shlibdeps)
lintian|dist|lintian
debootstrap|dist|debootstrap
zip|dist|zip
unzip|dist|unzip
'
DEFAULT_GROUPS=(run test fuzz)

table() { grep '|' <<<"$PACKAGES"; }

packages_of_group() { table | awk -F'|' -v g="$1" '$2 == g { print $1 }'; }

description_of() { table | awk -F'|' -v p="$1" '$1 == p { print $3 }'; }

is_group() { table | awk -F'|' '{ print $2 }' | grep -qxF -- "$1"; }

is_package() { table | awk -F'|' '{ print $1 }' | grep -qxF -- "$1"; }

refuse_unknown_words() {
  local word
  for word in "$@"; do
    is_group "$word" || is_package "$word" || {
      echo "install-dependencies: '$word' is neither a group (run test fuzz windows) nor one of their packages" >&2
      exit 2
    }
  done
}

# The packages that the arguments (group names or package names) stand for,
# each once, in the table's order.
resolve() {
  local word wanted=()
  for word in "$@"; do
    if is_group "$word"; then
      mapfile -t -O "${#wanted[@]}" wanted < <(packages_of_group "$word")
    else
      wanted+=("$word")
    fi
  done
  table | awk -F'|' '{ print $1 }' | grep -xF -f <(printf '%s\n' "${wanted[@]}")
}

# The one line for a user who cannot install: the packages and the command to run as root.
refuse_without_root() {
  echo "install-dependencies: needs root to install $*; as root run: apt-get update && apt-get install -y $*" >&2
  exit 1
}

# How sudo can be used, asked without a prompt (sudo -n -v): "ready" (no
# password needed, or a ticket still valid), "password", or "refused" (the
# user may not use sudo, or there is no sudo).
sudo_access() {
  command -v sudo >/dev/null 2>&1 || { echo refused; return; }
  local answer
  if answer=$(LC_ALL=C sudo -n -v 2>&1 </dev/null); then
    echo ready
  elif grep -q 'password is required' <<<"$answer"; then
    echo password
  else
    echo refused
  fi
}

install_packages() {
  local packages=("$@")
  local apt=(apt-get install -y --no-install-recommends "${packages[@]}")
  if ! command -v apt-get >/dev/null 2>&1; then
    local names=() package
    for package in "${packages[@]}"; do names+=("$(description_of "$package")"); done
    local IFS=,
    echo "install-dependencies: this system has no apt-get; install with its package manager:${names[*]/#/ }" >&2
    exit 1
  fi
  # No question may wait for an answer: CI runs this with no terminal and no input.
  export DEBIAN_FRONTEND=noninteractive
  if [ "$(id -u)" = 0 ]; then
    echo "installing: ${packages[*]}"
    apt-get update </dev/null
    "${apt[@]}" </dev/null
    return
  fi
  local sudo=(sudo -n)
  case $(sudo_access) in
    ready) ;;
    password)
      # Asked only on a terminal, and said first: make's output gives no other hint.
      [ -t 0 ] || refuse_without_root "${packages[@]}"
      echo "install-dependencies: sudo asks for your password to install ${packages[*]}"
      sudo -v || refuse_without_root "${packages[@]}"
      sudo=(sudo)
      ;;
    *) refuse_without_root "${packages[@]}" ;;
  esac
  echo "${sudo[*]} apt-get update && ${sudo[*]} DEBIAN_FRONTEND=noninteractive ${apt[*]}"
  "${sudo[@]}" apt-get update </dev/null
  "${sudo[@]}" DEBIAN_FRONTEND=noninteractive "${apt[@]}" </dev/null
}

case "${1:-}" in --list | --describe) refuse_unknown_words "${@:2}" ;; *) refuse_unknown_words "$@" ;; esac
case "${1:-}" in
  --list)
    shift
    resolve "$@"
    ;;
  --describe)
    shift
    for package in $(resolve "$@"); do echo "$package|$(description_of "$package")"; done
    ;;
  *)
    [ $# -gt 0 ] || set -- "${DEFAULT_GROUPS[@]}"
    mapfile -t packages < <(resolve "$@")
    install_packages "${packages[@]}"
    ;;
esac
