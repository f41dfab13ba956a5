// The names of the squadron directory's files, found whatever the case of
// their letters, as DOS finds them: a DOS emulator and copies of the original
// disks leave them in upper case (SQUAD0.SQM, SQDNAMES.STM).
#pragma once

#include <string>
#include <vector>

// The entry of `names` that spells `wanted` in any letter case: `wanted`
// itself when it is there, else the first match in byte order, so the choice
// never changes between runs; "" when none matches.
std::string choose_file_name(const std::string& wanted, const std::vector<std::string>& names);

// The name on disk of the squadron directory's file `wanted` (given in lower
// case); `wanted` itself when there is none, so that it reads as missing.
std::string find_squadron_directory_file(const std::string& wanted);

// The backup of a file: its name plus ".bak", or ".BAK" when the name has no
// lower-case letter (SQUAD0.SQM.BAK).
std::string backup_file_name(const std::string& name);
