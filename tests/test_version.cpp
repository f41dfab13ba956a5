#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ui/titles.h"

namespace {

// The version has one home, the project's version in CMakeLists.txt; the name
// line and the manual page carry it as it is.
TEST(Version, TheNameLineCarriesTheProjectsVersion) {
    EXPECT_EQ(std::string(TITLE2), std::string("VORDALIN version ") + VORDALIN_VERSION);
}

TEST(Version, TheManualPageHeadingCarriesTheProjectsVersion) {
    std::ifstream manual(VORDALIN_MANUAL_PAGE);
    ASSERT_TRUE(manual) << "cannot read " << VORDALIN_MANUAL_PAGE;
    std::string heading;
    std::getline(manual, heading);
    ASSERT_EQ(heading.rfind(".TH VORDALIN 1 ", 0), 0u) << heading;
    EXPECT_NE(heading.find(std::string("\"VORDALIN ") + VORDALIN_VERSION + "\""), std::string::npos)
        << "the manual page's heading is '" << heading << "', the version " << VORDALIN_VERSION;
}

}  // namespace
