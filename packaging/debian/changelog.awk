# The Debian changelog of the package, made from CHANGELOG.md: one entry per
# released version (the Unreleased section is left out), newest first. Each
# "### Added" heading becomes an item, its list the item's sub-items.
#
#   awk -v package=vordalin -v maintainer='NAME <ADDRESS>' -f changelog.awk CHANGELOG.md
#
# Lines are wrapped to 79 columns; the entry's date is the release's, at noon UTC.

function wrap(first, rest, text,    words, count, i, line, out) {
    count = split(text, words, " ")
    line = first
    out = ""
    for (i = 1; i <= count; i++) {
        if (line != first && line != rest && length(line) + 1 + length(words[i]) > 79) {
            out = out line "\n"
            line = rest
        }
        line = (line == first || line == rest) ? line words[i] : line " " words[i]
    }
    return out line "\n"
}

# Prints the paragraph or list item gathered so far.
function flush() {
    if (text == "") return
    if (kind == "item") {
        if (heading != "") { printf "%s", wrap("  * ", "    ", heading ":"); heading = "" }
        printf "%s", wrap("    - ", "      ", text)
    } else if (heading != "") {
        printf "%s", wrap("  * ", "    ", heading ": " tolower(substr(text, 1, 1)) substr(text, 2))
        heading = ""
    } else {
        printf "%s", wrap("  * ", "    ", text)
    }
    text = ""
}

function close_entry() {
    flush()
    if (heading != "") { printf "  * %s\n", heading; heading = "" }
    if (date != "") {
        command = "date -u -R -d '" date " 12:00'"
        command | getline stamp
        close(command)
        printf "\n -- %s  %s\n", maintainer, stamp
        date = ""
    }
}

/^## \[/ {
    close_entry()
    in_release = ($0 ~ /^## \[[0-9][^]]*\] - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]/)
    if (!in_release) next
    version = $0; sub(/^## \[/, "", version); sub(/\].*/, "", version)
    date = $0; sub(/.*\] - /, "", date)
    if (entries++) print ""
    printf "%s (%s) unstable; urgency=medium\n\n", package, version
    next
}
!in_release { next }
/^### / { flush(); heading = substr($0, 5); next }
/^- / { flush(); kind = "item"; text = substr($0, 3); next }
/^[ \t]*$/ { flush(); kind = ""; next }
/^[ \t]/ { sub(/^[ \t]+/, ""); text = text " " $0; next }
{ if (text == "") kind = "paragraph"; text = (text == "") ? $0 : text " " $0 }
END { close_entry() }
