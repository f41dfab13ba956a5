#include "platform/terminal.h"

bool start_terminal() { return false; }
void stop_terminal() {}
