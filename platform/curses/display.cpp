/*
 * Keeps the terminal's sequences in codes and the record of what it shows in picture, and sends it
 * bytes. read_terminal_codes has to run first, after the terminal library has started, because the
 * drawing functions work from codes. present_console has the writer build either a screen update
 * or the too-small notice, then hands the bytes to send_bytes. Forgetting the screen or taking a
 * new window size only changes what the next drawing starts from.
 */
#include "platform/curses/display.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "platform/console.h"
#include "platform/curses/colours.h"
#include "platform/terminal.h"
#include "platform/unsaved_edits.h"
#include "platform/window_fit.h"

namespace {

TerminalCodes codes;
TerminalPicture picture;
// Storage for the sequences codes points into, delay marks taken out.
std::string capability_text[32];
// Slots in use. The array has a fixed size because codes holds pointers into its strings, which a
// growing container could move.
size_t capability_count = 0;

// The terminfo string, without its delays, kept for the life of the program;
// null when the terminal lacks it.
const char* kept_capability(const char* name) {
    const char* value = tigetstr(name);
    // tigetstr gives null for a capability the terminal lacks and (char*)-1 for a name that is no
    // string capability.
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;
    // With all slots taken, a further capability counts as lacking.
    if (capability_count == std::size(capability_text)) return nullptr;
    capability_text[capability_count] = without_delays(value);
    return capability_text[capability_count++].c_str();
}

// The terminal's own numbered colours, where it has at least the console's 8
// backgrounds and the sequences to set them.
int palette_colour_count() {
    if (codes.setaf == nullptr || codes.setab == nullptr) return 0;
    // tigetnum is negative when the entry has no such number, which ends in 0 below.
    int colours = has_colors() ? tigetnum("colors") : 0;
    if (colours >= 16) return 16;
    if (colours >= 8) return 8;
    return 0;
}

// Whether the terminfo entry has the RGB capability (a flag, or a number or
// string of bits per colour): its colours are 24-bit.
bool terminfo_says_24_bit() {
    // Each lookup answers only for its own type of capability and gives a negative value for
    // another type, hence the tests for more than 0.
    if (tigetflag("RGB") > 0 || tigetnum("RGB") > 0) return true;
    const char* bits = tigetstr("RGB");
    return bits != nullptr && bits != reinterpret_cast<char*>(-1);
}

bool environment_is(const char* name, const char* value) {
    const char* set = std::getenv(name);
    return set != nullptr && std::strcmp(set, value) == 0;
}

}  // namespace

int chosen_colour_count() {
    // By hand: VORDALIN_COLOURS=16 keeps the terminal's own colours (its theme).
    if (environment_is("VORDALIN_COLOURS", "16")) return palette_colour_count();
    // These two are taken at their word, with no check of the terminal; 16 above still goes by
    // what the entry offers. An unknown value falls through to detection.
    if (environment_is("VORDALIN_COLOURS", "256")) return INDEXED_COLOURS;
    if (environment_is("VORDALIN_COLOURS", "24bit")) return DIRECT_COLOURS;
    // Otherwise the DOS colours themselves where the terminal can show them.
    int palette = palette_colour_count();
    // A terminal without basic colours gets none, whatever COLORTERM says.
    if (palette == 0) return 0;
    if (environment_is("COLORTERM", "truecolor") || environment_is("COLORTERM", "24bit") || terminfo_says_24_bit())
        return DIRECT_COLOURS;
    if (tigetnum("colors") >= INDEXED_COLOURS) return INDEXED_COLOURS;
    return palette;
}

std::string terminal_capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    return without_delays(value);
}

bool read_terminal_codes(bool utf8) {
    // Slots are reused from the first, so pointers from an earlier reading no longer hold; codes
    // is emptied along with them.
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
    // Has to follow setaf and setab: palette_colour_count reads both from codes and would find no
    // colours before they are set.
    codes.colours = chosen_colour_count();
    codes.utf8 = utf8;
    picture = TerminalPicture{};
    // Only these two are required; any other sequence may be null in codes.
    return codes.clear != nullptr && codes.cup != nullptr;
}

const TerminalCodes& terminal_codes() { return codes; }

// COLS and LINES are the terminal library's own idea of the window, which take_new_window_size
// brings up to date.
bool screen_fits() { return window_shows_screen(COLS, LINES); }

void send_bytes(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // write may take only part of the bytes, so the loop goes on from sent. An interrupted or
        // momentarily refused write is tried again; on another error the rest is dropped and the
        // caller is not told.
        ssize_t done = write(STDOUT_FILENO, bytes.data() + sent, bytes.size() - sent);
        if (done > 0)
            sent += static_cast<size_t>(done);
        else if (done < 0 && errno != EINTR && errno != EAGAIN)
            return;
    }
}

void present_console() {
    std::string bytes;
    if (screen_fits()) {
        append_screen_update(codes, picture, console_image(), bytes, LINES);
    } else {
        std::vector<std::string> notice = too_small_notice(COLS, LINES, has_unsaved_edits());
        std::vector<const char*> notice_lines;
        // The pointers borrow from notice, which must stay unchanged until append_notice has used
        // them.
        for (const std::string& line : notice) notice_lines.push_back(line.c_str());
        append_notice(codes, picture, notice_lines.data(), static_cast<int>(notice_lines.size()), COLS, LINES, bytes);
    }
    send_bytes(bytes);
}

MouseEvent mouse_on_console(MouseEvent event) {
    event.row = console_row_of(event.row, picture.left_out_row);
    return event;
}

// Only the cells are forgotten; left_out_row stays, so mouse rows can still be translated before
// the next drawing.
void forget_terminal_screen() { picture.cells_known = false; }

void take_new_window_size() {
    struct winsize size {};
    // A failed call or a size of zero leaves the library's size as it was, but the screen is still
    // drawn afresh.
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resizeterm(size.ws_row, size.ws_col);
    forget_terminal_screen();
}

void send_leaving() {
    std::string leaving;
    append_leaving(codes, picture, LINES, leaving);
    send_bytes(leaving);
}
