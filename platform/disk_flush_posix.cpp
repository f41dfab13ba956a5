/*
 * Empties the stdio buffer first, as fsync stores only what the system already holds.
 */
#include <unistd.h>

#include "platform/disk_flush.h"

bool flush_to_disk(std::FILE* stream) { return std::fflush(stream) == 0 && fsync(fileno(stream)) == 0; }
