// Handing a written file's data to the disk, with the system's own call.
#pragma once

#include <cstdio>

// Flushes the stream's buffer and asks the system to store the file's data
// on the disk before returning; false when either fails.
bool flush_to_disk(std::FILE* stream);
