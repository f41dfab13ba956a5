# The program's name line with the version the build gives it, for the
# end-to-end tests: ctest passes VORDALIN_VERSION; run by hand, a test takes
# the project's version from CMakeLists.txt, its one home.
#     source "$(dirname "$0")/name_line.sh"
NAME_LINE="VORDALIN version ${VORDALIN_VERSION:-$(sed -n 's/^project(vordalin VERSION \([^ ]*\) .*/\1/p' \
    "$(dirname "${BASH_SOURCE[0]}")/../../CMakeLists.txt")}"
