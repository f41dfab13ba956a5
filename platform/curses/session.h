// Taking the terminal and giving it back, for the start and end of the
// program and for the signals that stop or end it.
#pragma once

// Gives the terminal back as it was found and ends by the signal.
[[noreturn]] void leave_for_signal(int signal_number);
// Gives the terminal back and stops until continued, then takes it back.
void suspend_session();
// Takes the terminal back after the program was stopped and continued (by the
// suspend key or from outside); the whole screen is drawn next.
void resume_session();
// Gives the terminal back as it was found and ends the program with status
// 0, nothing saved: Esc or q in the notice of a window too small.
[[noreturn]] void leave_from_notice();
