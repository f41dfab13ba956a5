/*
 * Forwards each call to one replaceable function pointer, doing nothing while it is null.
 */
#include "platform/waiting.h"

namespace {
void (*wait_attendant)() = nullptr;
}

void set_wait_attendant(void (*attend)()) { wait_attendant = attend; }

void attend_while_waiting() {
    if (wait_attendant != nullptr) wait_attendant();
}
