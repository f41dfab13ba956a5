/*
 * Compares an upper-cased copy of the name, less one final colon, with the device names.
 */
#include "platform/windows/device_names.h"

#include <cctype>

bool names_a_device(const std::string& name) {
    std::string device = name;
    if (!device.empty() && device.back() == ':') device.pop_back();
    for (char& c : device) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (device == "NUL" || device == "PRN" || device == "AUX") return true;
    bool numbered = device.compare(0, 3, "LPT") == 0 || device.compare(0, 3, "COM") == 0;
    // The size test guards device[3] and turns away "LPT" and "COM10".
    return numbered && device.size() == 4 && device[3] >= '1' && device[3] <= '9';
}
