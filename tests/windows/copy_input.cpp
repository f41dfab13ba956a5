// A command for the printer tests under Windows: copies its standard input,
// byte for byte, into the file it is given. The shell's own filters are no
// such copy: `more` ends what it passes on with a line break of its own
// (Wine 10's does, as Windows' does).
#include <fcntl.h>
#include <io.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    _setmode(_fileno(stdin), _O_BINARY);
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) return 1;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        if (std::fwrite(buffer, 1, got, out) != got) return 1;
    }
    return std::fclose(out) == 0 && !std::ferror(stdin) ? 0 : 1;
}
