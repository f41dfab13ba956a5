#include "ui/titles.h"

// The menu engine centres headings by halving their length, so this line must
// stay within 68 characters.
const char TITLE[] = "SQUADRON MANAGER FOR THE MiG-29 COMBAT SIMULATOR";
// The version is the project's (CMakeLists.txt).
const char TITLE2[] = "VORDALIN version " VORDALIN_VERSION;
