#include "platform/printer.h"

#include <signal.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/console.h"
#include "platform/formatted_text.h"
#include "platform/keyboard.h"

namespace {

std::string pending_report;
std::string* capture_sink = nullptr;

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

// One key, an extended key with its scan code, so that the scan code does not
// reach the next screen as a key of its own.
void report_failure() {
    console_write(PRINTER_ERROR_MESSAGE);
    wait_for_keystroke();
}

}  // namespace

std::string printer_destination() {
    const char* named = std::getenv("VORDALIN_PRINTER");
    if (named == nullptr || *named == '\0') return "vordalin.prn";
    return named;
}

void capture_printer_output(std::string* sink) { capture_sink = sink; }

void printer_begin() { pending_report.clear(); }

void printer_printf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    pending_report += formatted_text(format, arguments);
    va_end(arguments);
}

bool printer_end() {
    std::string report;
    report.swap(pending_report);
    if (capture_sink != nullptr) {
        capture_sink->append(report);
        return true;
    }
    std::string destination = printer_destination();
    bool delivered = destination[0] == '|' ? pipe_to_command(destination.substr(1), report)
                                           : append_to_file(destination, report);
    if (!delivered) report_failure();
    return delivered;
}
