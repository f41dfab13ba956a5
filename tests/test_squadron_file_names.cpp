// File names in any letter case, as DOS finds them, and the names of backups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/squadron_file_names.h"
#include "support/squadron_fixture.h"

TEST(SquadronFileNameLookup, FindsTheNameInAnyCaseAndPrefersTheLowerCaseSpellingThenByteOrder) {
    const struct {
        const char* wanted;
        std::vector<std::string> names;
        const char* found;
    } cases[] = {
        {"squad0.sqm", {"squad0.sqm"}, "squad0.sqm"},
        {"squad0.sqm", {"SQUAD0.SQM"}, "SQUAD0.SQM"},
        {"squad0.sqm", {"Squad0.Sqm"}, "Squad0.Sqm"},
        {"sqdnames.stm", {"readme.txt", "SqdNames.STM", "squad0.sqm"}, "SqdNames.STM"},
        // Several spellings at once: the lower-case one wherever it stands ...
        {"squad3.cmm", {"SQUAD3.CMM", "Squad3.cmm", "squad3.cmm"}, "squad3.cmm"},
        // ... else the first in byte order, whatever order the directory lists them in.
        {"squad3.cmm", {"squad3.CMM", "SQUAD3.CMM", "Squad3.cmm"}, "SQUAD3.CMM"},
        {"squad3.cmm", {"Squad3.cmm", "squad3.CMM", "SQUAD3.CMM"}, "SQUAD3.CMM"},
        // None: other digits, other lengths, backups, and letters that only
        // fold outside ASCII do not match.
        {"squad0.sqm", {}, ""},
        {"squad0.sqm", {"squad1.sqm", "squad0.sqm.bak", "SQUAD0.SQM.BAK", "squad0.sq", "xsquad0.sqm"}, ""},
        {"squad0.sqm", {"squad0\xC3\xA9sqm", "squad0_sqm"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);
        SCOPED_TRACE(testing::PrintToString(c.names));
        EXPECT_EQ(c.found, choose_file_name(c.wanted, c.names));
    }
}

TEST(SquadronFileNameLookup, LooksInTheSquadronDirectoryAndGivesTheWantedNameWhenNoneMatches) {
    TemporaryDirectory directory;
    write_file("SQUAD2.SQM", {1});
    write_file("Sqdnames.stm", {2});
    EXPECT_EQ("SQUAD2.SQM", find_squadron_directory_file("squad2.sqm"));
    EXPECT_EQ("Sqdnames.stm", find_squadron_directory_file("sqdnames.stm"));
    EXPECT_EQ("squad2.cmm", find_squadron_directory_file("squad2.cmm"));
}

TEST(SquadronBackupNames, AddBakInTheCaseOfTheName) {
    const struct {
        const char *name, *backup;
    } cases[] = {
        {"squad0.sqm", "squad0.sqm.bak"},
        {"SQUAD0.SQM", "SQUAD0.SQM.BAK"},
        {"Squad0.SQM", "Squad0.SQM.bak"},
        {"SQUAD5.CMm", "SQUAD5.CMm.bak"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.backup, backup_file_name(c.name));
}
