#include "platform/curses/display.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

#include "platform/console.h"

namespace {

const char* const TOO_SMALL_NOTICE[] = {
    "VORDALIN needs a window of at least 80 columns and 25 rows.",
    "Please make this window larger.",
};

TerminalCodes codes;
TerminalPicture picture;
// Storage for the sequences codes points into, delay marks taken out.
std::string capability_text[32];
size_t capability_count = 0;

// The terminfo string, without its delays, kept for the life of the program;
// null when the terminal lacks it.
const char* kept_capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;
    if (capability_count == std::size(capability_text)) return nullptr;
    capability_text[capability_count] = without_delays(value);
    return capability_text[capability_count++].c_str();
}

// Colours are used where the terminal has at least the console's 8 backgrounds.
int usable_colour_count() {
    int colours = has_colors() ? tigetnum("colors") : 0;
    if (colours >= 16) return 16;
    if (colours >= 8) return 8;
    return 0;
}

}  // namespace

std::string terminal_capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    return without_delays(value);
}

bool read_terminal_codes(bool utf8) {
    capability_count = 0;
    codes = TerminalCodes{};
    codes.clear = kept_capability("clear");
    codes.cup = kept_capability("cup");
    codes.hpa = kept_capability("hpa");
    codes.cuf = kept_capability("cuf");
    codes.cub = kept_capability("cub");
    codes.cr = kept_capability("cr");
    codes.sgr0 = kept_capability("sgr0");
    codes.sgr = kept_capability("sgr");
    codes.bold = kept_capability("bold");
    codes.blink = kept_capability("blink");
    codes.rev = kept_capability("rev");
    codes.smso = kept_capability("smso");
    codes.smul = kept_capability("smul");
    codes.setaf = kept_capability("setaf");
    codes.setab = kept_capability("setab");
    codes.smam = kept_capability("smam");
    codes.rmam = kept_capability("rmam");
    codes.smir = kept_capability("smir");
    codes.rmir = kept_capability("rmir");
    codes.am = tigetflag("am") > 0;
    codes.bce = tigetflag("bce") > 0;
    codes.colours = codes.setaf != nullptr && codes.setab != nullptr ? usable_colour_count() : 0;
    codes.utf8 = utf8;
    picture = TerminalPicture{};
    return codes.clear != nullptr && codes.cup != nullptr;
}

const TerminalCodes& terminal_codes() { return codes; }

bool screen_fits() { return LINES >= SCREEN_ROWS && COLS >= SCREEN_COLUMNS; }

void send_bytes(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t done = write(STDOUT_FILENO, bytes.data() + sent, bytes.size() - sent);
        if (done > 0)
            sent += static_cast<size_t>(done);
        else if (done < 0 && errno != EINTR && errno != EAGAIN)
            return;
    }
}

void present_console() {
    std::string bytes;
    if (screen_fits())
        append_screen_update(codes, picture, console_image(), bytes);
    else
        append_notice(codes, picture, TOO_SMALL_NOTICE, static_cast<int>(std::size(TOO_SMALL_NOTICE)), COLS, LINES,
                      bytes);
    send_bytes(bytes);
}

void forget_terminal_screen() { picture.cells_known = false; }

void take_new_window_size() {
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resizeterm(size.ws_row, size.ws_col);
    forget_terminal_screen();
}

void send_leaving() {
    std::string leaving;
    append_leaving(codes, picture, LINES, leaving);
    send_bytes(leaving);
}
