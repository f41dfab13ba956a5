// How the program ends in a console window. A window that the program's
// start opened (a double-click, Explorer, "start") closes when the program
// ends, so the message it ends with (the missing squadron files, a directory
// that cannot be entered) waits there for a key. From a command prompt the
// window stays and nothing waits. Ctrl-C and closing the window end the
// program at once, without this wait.
//
// The program's messages on standard output and error are UTF-8; while a
// stream is a console they are shown with WriteConsoleW, so a name in any
// script reads as it is named.
#pragma once

#include <string>

// Whether the program's console is its own, to close when it ends: no other
// process is attached to it (`attached_processes`, as GetConsoleProcessList
// counts them, is 1). `pause_setting` is VORDALIN_PAUSE_AT_END: "1" and "0"
// answer instead of the count; any other value leaves the count to answer.
bool console_is_own(const std::string& pause_setting, unsigned long attached_processes);

// The words under an ending message in a console of its own.
constexpr const char* CLOSING_PROMPT = "Press any key to close this window.";

// Around the program proper: begin_console_ending before it, so that its
// messages reach the console as Unicode; end_console_ending after it, with
// its exit status, which shows the last of them and, when the console is the
// program's own and the program left text in it, shows CLOSING_PROMPT and
// waits for a key.
void begin_console_ending();
void end_console_ending(int status);
