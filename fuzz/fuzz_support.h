// Shared pieces of the fuzz targets: a private working directory, whole-file
// reads and writes, a well-formed squadron set to start from, and running a
// screen on the in-memory console until its keys run out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Moves the process into a fresh temporary directory, once.
void enter_fuzz_directory();

void write_file(const std::string& name, const Bytes& bytes);
Bytes read_file(const std::string& name);
void remove_file(const std::string& name);

// Blanks the console, fixes the clock and sends printed reports to memory;
// each run makes a zero-filled Squadron of its own.
void reset_program_state();

// A squadron file (2760 bytes) and campaign file (11800 bytes) with 30
// plausible pilots and an inventory, and a name file for `names`.
Bytes template_squadron_file(uint8_t name_number);
Bytes template_campaign_file();
Bytes template_name_file(const std::vector<std::string>& names);

// Runs `body` with `keys` on the scripted keyboard; running out of keys ends it.
void run_with_keys(const std::vector<int>& keys, const std::function<void()>& body);

// Reads input bytes front to back; past the end everything is zero.
class InputReader {
public:
    InputReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t byte();
    uint16_t u16();
    Bytes take(size_t count);  // at most what is left
    Bytes rest();
    size_t left() const { return size_ - position_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

[[noreturn]] void fuzz_failure(const char* what);
