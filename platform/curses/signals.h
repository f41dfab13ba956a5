// The signals the terminal presenter answers. The handlers only record what
// came, except the crash handler, which puts the terminal back at once; the
// presenter acts on the records while it waits for a key, when no file is
// open (see input.cpp), so a save is never cut off halfway.
#pragma once

#include <csignal>
#include <string>

// Signals that end the program: interrupt, quit, terminate, hang-up.
constexpr int LEAVING_SIGNALS[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

// Installs the handlers (before the terminal library starts, so that it leaves
// these signals alone) and puts the dispositions found back.
void install_signal_handlers();
void remove_signal_handlers();

// What a crash writes to the terminal before the modes are put back; copied
// into fixed storage, since the handler may not allocate.
void set_crash_reset_sequence(const std::string& bytes);

// The signals the records are made for, blocked while the records are checked.
sigset_t watched_signals();

// The records, each cleared by taking it. A leaving signal is its number, or 0.
int take_leaving_signal();
bool take_window_resized();
bool take_suspend_request();
bool take_continued();

// Ends the program by the signal, as its default action would, but without a
// core file; the terminal must already be given back.
[[noreturn]] void end_by_signal(int signal_number);

// While the terminal is given back for a stop: the suspend key stops the whole
// job, and a shell that ran the program from a script takes the terminal back
// as soon as the script has stopped, maybe before the program is done; with
// this on, the modes are put back all the same instead of the program being
// stopped halfway (and needing a second `fg`).
void allow_terminal_changes_in_background(bool allowed);

// Stops the program as the terminal's suspend key does, until it is continued;
// the continue is taken here, so take_continued does not report it again.
// Called with the watched signals blocked.
void stop_until_continued();
