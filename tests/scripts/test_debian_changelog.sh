#!/usr/bin/env bash
# packaging/debian/changelog.awk, which makes the Debian package's changelog
# from CHANGELOG.md: the Unreleased section is left out; each released
# version is one entry, newest first, dated at noon UTC on its release day;
# a heading's paragraph joins its item, its list becomes sub-items; long and
# continued lines are wrapped within 79 columns. Then the project's own
# CHANGELOG.md: its first entry is the program's version.
# Argument: the source directory.
source "$(dirname "$0")/lib.sh" "${1:-}" debian-changelog awk date cmake
AWK_SCRIPT="$SOURCE/packaging/debian/changelog.awk"
MAINTAINER='The Makers <makers@example.org>'

debian_changelog() { awk -v package=probe -v maintainer="$MAINTAINER" -f "$AWK_SCRIPT" "$1"; }

cat >"$WORK/CHANGELOG.md" <<'EOF'
# Changelog

Text above the first version is no entry.

## [Unreleased]

### Added

- Something not released yet.

## [2.10] - 2027-03-05

A paragraph about the release,
on two lines.

### Fixed

Faults mended:

- A fault whose description is far too long for one line of a Debian changelog entry, so it wraps.
- A fault on two
  lines of the list.

## [2.00] - 2026-12-24

### Added

- The first thing.
EOF

cat >"$WORK/expected" <<'EOF'
probe (2.10) unstable; urgency=medium

  * A paragraph about the release, on two lines.
  * Fixed: faults mended:
    - A fault whose description is far too long for one line of a Debian
      changelog entry, so it wraps.
    - A fault on two lines of the list.

 -- The Makers <makers@example.org>  Fri, 05 Mar 2027 12:00:00 +0000

probe (2.00) unstable; urgency=medium

  * Added:
    - The first thing.

 -- The Makers <makers@example.org>  Thu, 24 Dec 2026 12:00:00 +0000
EOF

echo "-- a CHANGELOG.md with Unreleased and two releases"
debian_changelog "$WORK/CHANGELOG.md" >"$WORK/actual" || fail "the conversion failed"
diff -u "$WORK/expected" "$WORK/actual" >&2 || fail "the Debian changelog is not as expected (diff above)"

echo "-- the project's CHANGELOG.md"
debian_changelog "$SOURCE/CHANGELOG.md" >"$WORK/project" || fail "the conversion of CHANGELOG.md failed"
version=$(cmake -P "$SOURCE/packaging/version.cmake")
head -n 1 "$WORK/project" | grep -qxF "probe ($version) unstable; urgency=medium" ||
    fail "the first entry is '$(head -n 1 "$WORK/project")', not version $version"
long=$(grep -v '^ -- ' "$WORK/project" | awk 'length($0) > 79' | head -n 1)
[ -z "$long" ] || fail "a line is longer than 79 columns: $long"
grep -q 'Unreleased' "$WORK/project" && fail "the Unreleased section is in the Debian changelog"

script_test_result
