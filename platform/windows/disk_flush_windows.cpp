#include <io.h>

#include "platform/disk_flush.h"

// _commit asks Windows to write the file's buffers to the disk (FlushFileBuffers).
bool flush_to_disk(std::FILE* stream) { return std::fflush(stream) == 0 && _commit(_fileno(stream)) == 0; }
