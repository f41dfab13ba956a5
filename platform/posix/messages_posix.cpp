/*
 * Makes shown_safely escape every byte outside printable ASCII on POSIX.
 */
#include "platform/shown_safely.h"

bool messages_show_unicode() { return false; }
