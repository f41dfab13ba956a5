// The entry point on Windows: the command line as the system holds it, in
// UTF-16, handed to the program in UTF-8; and the program's ending, which
// waits for a key when the console window would close over its last message.
#include <string>
#include <vector>

#include "platform/program_entry.h"
#include "platform/windows/console_ending.h"
#include "platform/windows/utf16.h"

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(narrow(argv[i]));
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(&argument[0]);
    pointers.push_back(nullptr);
    begin_console_ending();
    int status = run_program(argc, pointers.data());
    end_console_ending(status);
    return status;
}
