/*
 * Builds the names of temporary files and reads them back; both directions rely on MARK, so
 * changing it makes names already on disk unrecognised.
 */
#include "platform/temporary_file_names.h"

#include <cstdlib>

namespace {

constexpr const char* MARK = ".vordalin-tmp.";

// Ten digits suffice for any 32-bit number (at most 4294967295).
bool all_digits(const std::string& text) {
    return !text.empty() && text.size() <= 10 && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::string temporary_file_name(const std::string& base, unsigned long pid, unsigned attempt) {
    return "." + base + MARK + std::to_string(pid) + "." + std::to_string(attempt);
}

bool read_temporary_file_name(const std::string& entry, std::string& base, unsigned long& pid) {
    // The last mark counts, so a base containing the mark itself survives.
    std::string::size_type mark = entry.rfind(MARK);
    // A mark at 1 would mean an empty base.
    if (entry.size() < 2 || entry[0] != '.' || mark == std::string::npos || mark < 2) return false;
    std::string numbers = entry.substr(mark + std::string(MARK).size());
    std::string::size_type dot = numbers.find('.');
    if (dot == std::string::npos || !all_digits(numbers.substr(0, dot)) || !all_digits(numbers.substr(dot + 1)))
        return false;
    base = entry.substr(1, mark - 1);
    pid = std::strtoul(numbers.substr(0, dot).c_str(), nullptr, 10);
    return true;
}
