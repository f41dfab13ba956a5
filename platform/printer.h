// The printer stream. A report is collected between printer_begin and
// printer_end and then handed over whole, bytes unchanged, by appending it to
// the destination named by VORDALIN_PRINTER (a file, a FIFO or a printer
// device; default "vordalin.prn"), a relative name being taken from the
// directory the program was started in. A value beginning with '|' pipes the
// report to that command instead, for example "|lp", run in that directory.
#pragma once

#include <string>

constexpr const char* PRINTER_ERROR_MESSAGE = "ERROR PRINTING REPORT!!!!";

void printer_begin();
void printer_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Delivers the report. A destination that cannot be opened or written is
// reported at the cursor with PRINTER_ERROR_MESSAGE and a wait for one key.
// Returns whether the report was delivered.
bool printer_end();

// Hands one report to `destination` (a path, or "|command"); returns whether
// it was taken whole within a few seconds. A command that has not ended by
// then counts as failed and is never waited for: on Windows it is ended then,
// with every process it started; on Unix it is left to end and reaped later.
bool deliver_report(const std::string& destination, const std::string& bytes);

// The destination as the environment names it.
std::string printer_destination();

// With a sink, reports are appended to it instead of being delivered (tests).
void capture_printer_output(std::string* sink);
