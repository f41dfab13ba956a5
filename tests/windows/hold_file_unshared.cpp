// hold_file_unshared FILE READY STOP: opens FILE without sharing it (share
// mode 0, as an editor or a backup tool may), makes the file READY, and keeps
// FILE open until the file STOP exists; for the end-to-end check of a save
// while another program holds the campaign file. Exits 1 when FILE cannot be
// opened.
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) return 2;
    HANDLE held = CreateFileW(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) return 1;
    HANDLE ready = CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready != INVALID_HANDLE_VALUE) CloseHandle(ready);
    for (int waited = 0; waited < 1200 && GetFileAttributesW(argv[3]) == INVALID_FILE_ATTRIBUTES; ++waited) Sleep(50);
    CloseHandle(held);
    return 0;
}
