// The device names every Windows directory answers to, as a printer
// destination may name them.
#pragma once

#include <string>

// Whether `name` names one of the devices a report can go to: NUL, PRN, AUX,
// LPT1-LPT9 or COM1-COM9, in any letter case, alone or with a colon ("lpt1:").
// Such a name is opened as the device, not as a file of the starting
// directory. A name with a directory or an extension ("NUL.txt", "out\PRN")
// is a file name like any other: what the system makes of it is its own
// affair (older Windows opens the device, Windows 11 a file), and delivery
// works either way. CON is not among them: the console is the program's
// screen.
bool names_a_device(const std::string& name);
