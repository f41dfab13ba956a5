// Delivery of a finished report on POSIX systems: appended to a file or a
// device, or piped to a command through the shell.
#include <signal.h>

#include <cstdio>

#include "platform/printer.h"

namespace {

bool write_all(std::FILE* stream, const std::string& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

// The command's own output and messages ("request id is ...") would land on
// the screen behind the presenter's back, so they go to /dev/null; a
// redirection inside the command, as in "|cat > roster.txt", still holds.
// A command that stops reading makes the write fail instead of ending the
// program with SIGPIPE.
bool pipe_to_command(const std::string& command, const std::string& bytes) {
    if (command.find_first_not_of(" \t") == std::string::npos) return false;
    std::string quiet_command = "{ " + command + "\n} >/dev/null 2>&1";
    struct sigaction ignore_broken_pipe {}, previous {};
    ignore_broken_pipe.sa_handler = SIG_IGN;
    sigemptyset(&ignore_broken_pipe.sa_mask);
    sigaction(SIGPIPE, &ignore_broken_pipe, &previous);
    bool written = false;
    int status = -1;
    std::FILE* pipe = popen(quiet_command.c_str(), "w");
    if (pipe != nullptr) {
        written = write_all(pipe, bytes) && std::fflush(pipe) == 0;
        status = pclose(pipe);
    }
    sigaction(SIGPIPE, &previous, nullptr);
    return written && status == 0;
}

bool append_to_file(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) return false;
    bool written = write_all(file, bytes) && std::fflush(file) == 0;
    return (std::fclose(file) == 0) && written;
}

}  // namespace

bool deliver_report(const std::string& destination, const std::string& bytes) {
    return destination[0] == '|' ? pipe_to_command(destination.substr(1), bytes) : append_to_file(destination, bytes);
}
