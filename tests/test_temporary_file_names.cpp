// The names of the program's temporary files, and which directory entries
// count as one (only those may ever be removed as leftovers).
#include <gtest/gtest.h>

#include <string>

#include "platform/temporary_file_names.h"

TEST(TemporaryFileNames, NameTheFileAndTheProcess) {
    EXPECT_EQ(".squad0.sqm.vordalin-tmp.4242.7", temporary_file_name("squad0.sqm", 4242, 7));
    std::string base;
    unsigned long pid = 0;
    ASSERT_TRUE(read_temporary_file_name(temporary_file_name("SQUAD5.CMM.BAK", 99, 0), base, pid));
    EXPECT_EQ("SQUAD5.CMM.BAK", base);
    EXPECT_EQ(99u, pid);
}

TEST(TemporaryFileNames, NoOtherNameIsTakenForOne) {
    for (const char* entry : {"squad0.sqm", "squad0.sqm.XK3j9a", ".squad0.sqm", "squad0.sqm.vordalin-tmp.12.0",
                              ".squad0.sqm.vordalin-tmp.12", ".squad0.sqm.vordalin-tmp..0", ".squad0.sqm.vordalin-tmp.12.x",
                              ".squad0.sqm.vordalin-tmp.1a.0", ".vordalin-tmp.12.0", ".squad0.sqm.vordalin-tmp.12.0.old",
                              ".squad0.sqm.vordalin-tmp.123456789012.0"}) {
        SCOPED_TRACE(entry);
        std::string base;
        unsigned long pid = 0;
        EXPECT_FALSE(read_temporary_file_name(entry, base, pid));
    }
}
