// Start and stop of the terminal presenter. The terminal library sets the
// terminal's modes, reads its terminfo entry and enters and leaves the
// full-screen mode; the presenter's own parts do the rest: display.cpp draws,
// input.cpp reads keys, signals.cpp records signals.
//
// Beyond the library's modes the program turns flow control off (Ctrl-S and
// Ctrl-Q are keys here), asks for mouse reports where the terminal gives them
// and for unambiguous keys where it has the keyboard enhancement protocol
// (keyboard_protocol.h); all are undone on every way out and while the
// program is stopped.
#include "platform/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/console.h"
#include "platform/codepage.h"
#include "platform/curses/display.h"
#include "platform/curses/input.h"
#include "platform/curses/keyboard_protocol.h"
#include "platform/curses/session.h"
#include "platform/curses/signals.h"
#include "platform/keyboard.h"
#include "platform/shown_safely.h"

namespace {

// Button presses and the wheel (1000), reported in the SGR form (1006), which
// carries any column and tells a release from a press.
const char* const MOUSE_ON = "\x1b[?1000h\x1b[?1006h";
const char* const MOUSE_OFF = "\x1b[?1006l\x1b[?1000l";

bool terminal_active = false;  // the program holds the terminal
bool curses_ended = false;     // given back for a stop, to be taken back on continue
bool mouse_reporting = false;
SCREEN* curses_screen = nullptr;

// Mouse reports are asked for where the terminal's entry knows them, unless
// the user leaves the mouse to the terminal.
bool mouse_wanted() { return mouse_reports_wanted() && !terminal_capability("kmous").empty(); }

// The library's program modes, with flow control off.
void turn_flow_control_off() {
    struct termios modes;
    if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();
}

void take_program_modes() {
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    turn_flow_control_off();
    if (mouse_reporting) send_bytes(MOUSE_ON);
    push_unambiguous_keys();
}

// What a crash sends before the modes go back: plain colours, the cursor
// visible, mouse reports off, back from the full-screen mode.
void save_crash_reset_sequence() {
    std::string reset = terminal_capability("sgr0") + terminal_capability("cnorm");
    if (mouse_reporting) reset += MOUSE_OFF;
    reset += unambiguous_keys_off();
    set_crash_reset_sequence(reset + terminal_capability("rmcup"));
}

// Hands the terminal back to the terminal library, which puts its modes back
// and leaves the full-screen mode.
void give_terminal_back() {
    if (mouse_reporting) send_bytes(MOUSE_OFF);
    pop_unambiguous_keys();
    send_leaving();
    endwin();
}

void end_curses() {
    if (!terminal_active) return;
    terminal_active = false;
    set_flush_presenter(nullptr);
    if (!curses_ended) give_terminal_back();
    curses_ended = false;
    remove_signal_handlers();
    if (current_key_source() == &terminal_key_source()) use_key_source(nullptr);
}

void print_last_screen() {
    std::fputs(last_screen_text(terminal_codes().utf8).c_str(), stdout);
    std::fflush(stdout);
}

void stop_at_exit() { stop_terminal(); }

void refuse_terminal() {
    if (curses_screen != nullptr) {
        endwin();
        delscreen(curses_screen);
        curses_screen = nullptr;
    }
    remove_signal_handlers();
    const char* type = std::getenv("TERM");
    std::fprintf(stderr, "vordalin: cannot use this terminal (TERM=%s)\n",
                 shown_safely(type != nullptr ? type : "").c_str());
}

}  // namespace

void leave_for_signal(int signal_number) {
    end_curses();
    end_by_signal(signal_number);
}

void leave_from_notice() {
    end_curses();
    std::exit(0);
}

void suspend_session() {
    allow_terminal_changes_in_background(true);
    give_terminal_back();
    allow_terminal_changes_in_background(false);
    curses_ended = true;
    stop_until_continued();
}

void resume_session() {
    if (curses_ended) {
        // The library takes its modes and the full-screen mode back on the
        // first refresh after it was ended.
        refresh();
        curses_ended = false;
    } else {
        reset_prog_mode();  // stopped from outside: whoever held the terminal may have changed its modes
    }
    take_program_modes();
    forget_pending_input();
    forget_terminal_screen();
}

bool start_terminal() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "vordalin: standard input and output must be a terminal\n");
        return false;
    }
    std::setlocale(LC_ALL, "");
    bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    // Before the terminal library starts, so that it leaves these signals to us.
    install_signal_handlers();
    curses_screen = newterm(nullptr, stdout, stdin);
    if (curses_screen != nullptr) set_term(curses_screen);
    // The writer needs at least to clear the screen and to move the cursor.
    if (curses_screen == nullptr || !read_terminal_codes(utf8)) {
        refuse_terminal();
        return false;
    }
    terminal_active = true;
    curses_ended = false;
    mouse_reporting = mouse_wanted();
    save_crash_reset_sequence();
    take_program_modes();
    // Sends what the library has kept back of its start (the full-screen mode
    // above all) before the writer's first byte; the library draws nothing after.
    refresh();
    forget_pending_input();
    ask_for_unambiguous_keys();
    save_crash_reset_sequence();
    static bool exit_hook_set = false;
    if (!exit_hook_set) exit_hook_set = std::atexit(stop_at_exit) == 0;
    use_key_source(&terminal_key_source());
    set_flush_presenter(present_console);
    return true;
}

void stop_terminal() {
    if (!terminal_active) return;
    end_curses();
    print_last_screen();
}
