#include "platform/printer.h"

#include <cstdarg>

#include "platform/console.h"
#include "platform/environment.h"
#include "platform/formatted_text.h"
#include "platform/keyboard.h"

namespace {

std::string pending_report;
std::string* capture_sink = nullptr;

// One key, an extended key with its scan code, so that the scan code does not
// reach the next screen as a key of its own.
void report_failure() {
    console_write(PRINTER_ERROR_MESSAGE);
    wait_for_keystroke();
}

}  // namespace

std::string printer_destination() {
    std::string named = environment_value("VORDALIN_PRINTER");
    return named.empty() ? "vordalin.prn" : named;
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
    bool delivered = deliver_report(destination, report);
    if (!delivered) report_failure();
    return delivered;
}
