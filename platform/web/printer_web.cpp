// Delivery of a finished report in the browser: the bytes, unchanged (code
// page 437, the whole 66-line page), go to the page, which offers them as a
// text file to save or print from the browser. There is no printer device
// and no command here: the destination is not used.
#include <emscripten.h>

#include "platform/printer.h"

EM_JS(void, page_take_report, (const char* bytes, int size), {
    Module.page.takeReport(HEAPU8.slice(bytes, bytes + size));
});

bool deliver_report(const std::string&, const std::string& bytes) {
    page_take_report(bytes.data(), static_cast<int>(bytes.size()));
    return true;
}
