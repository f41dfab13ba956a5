/*
 * Looks up environment variables; unset and empty ones read alike.
 */
#include <cstdlib>

#include "platform/environment.h"

std::string environment_value(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}
