/*
 * Matches a wanted file name against the squadron directory's listing and hands back the spelling
 * found there; a backup name takes its suffix's letter case from the name it is given.
 */
#include "files/squadron_file_names.h"

#include <algorithm>

#include "platform/file_system.h"

namespace {

// Letter case as DOS folds it: only the ASCII letters.
char folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads b for the whole length of a.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return folded(x) == folded(y); });
}

bool has_lower_case_letter(const std::string& name) {
    return std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

std::string choose_file_name(const std::string& wanted, const std::vector<std::string>& names) {
    std::string chosen;
    for (const std::string& name : names) {
        if (!same_ignoring_case(name, wanted)) continue;
        if (name == wanted) return name;
        // Keeping the smallest makes the listing's order irrelevant: of Squad0.sqm and SQUAD0.SQM
        // the second wins, as 'Q' sorts before 'q'.
        if (chosen.empty() || name < chosen) chosen = name;
    }
    return chosen;
}

std::string find_squadron_directory_file(const std::string& wanted) {
    std::vector<std::string> names;
    // A failed listing gives the same result as no match.
    if (!list_squadron_directory(names)) return wanted;
    std::string found = choose_file_name(wanted, names);
    return found.empty() ? wanted : found;
}

std::string backup_file_name(const std::string& name) {
    return name + (has_lower_case_letter(name) ? ".bak" : ".BAK");
}
