// The terminal key decoder on arbitrary bytes, with what must hold for every
// input, not only that nothing crashes:
//
// - once the input has paused, every step takes at least one byte, and never
//   more than there is;
// - every key is one the screens know: a code 1-255, 0 and a scan code 1-255,
//   a mouse report on a cell, a signal's key, or nothing;
// - a key decided before more bytes came is the same key once they have come;
// - the bytes split between two reads decode as they do in one, unless the
//   split falls right after an Esc (which makes it an Esc pressed alone).
//
// Input: a byte of settings (bit 0: a UTF-8 terminal), a byte that places the
// split, a byte for where the first read ends, then the terminal's bytes.
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/curses/keys.h"

namespace {

// No longer than the presenter's buffer holds at once.
constexpr size_t MOST_BYTES = 200;
// Keys from the start whose decisions are checked against every shorter input.
constexpr int KEYS_CHECKED_FOR_DECISIONS = 8;

void check_key_is_known(const DecodedKey& key) {
    if (key.count < 0 || key.count > 2) fuzz_failure("a key of more than two codes");
    if (key.count == 2 && (key.codes[0] != EXTENDED_KEY || key.codes[1] < 1 || key.codes[1] > 255))
        fuzz_failure("an extended key out of range");
    if (key.count == 1 && key.codes[0] == MOUSE_INPUT && (key.mouse.column < 1 || key.mouse.row < 1))
        fuzz_failure("a mouse report off the screen");
    if (key.count == 1 && key.codes[0] != MOUSE_INPUT && (key.codes[0] < 1 || key.codes[0] > 255))
        fuzz_failure("a code out of range");
    if (key.signal_number != 0 && key.signal_number != SIGINT && key.signal_number != SIGQUIT &&
        key.signal_number != SIGTSTP)
        fuzz_failure("a key standing for another signal");
    if (key.signal_number != 0 && key.count != 0) fuzz_failure("a signal's key with codes");
}

bool same_key(const DecodedKey& a, const DecodedKey& b) {
    if (a.consumed != b.consumed || a.count != b.count || a.signal_number != b.signal_number ||
        a.reply != b.reply || a.sequence_continues != b.sequence_continues)
        return false;
    for (int i = 0; i < a.count; ++i)
        if (a.codes[i] != b.codes[i]) return false;
    bool a_mouse = a.count == 1 && a.codes[0] == MOUSE_INPUT;
    return !a_mouse || (a.mouse.action == b.mouse.action && a.mouse.column == b.mouse.column &&
                        a.mouse.row == b.mouse.row);
}

void append_key(std::vector<int>& codes, const DecodedKey& key) {
    check_key_is_known(key);
    // Dropped bytes leave nothing: how many steps dropped them does not count.
    if (key.count == 0 && key.signal_number == 0 && key.reply == TerminalReply::NONE) return;
    codes.push_back(key.count);
    for (int i = 0; i < key.count; ++i) codes.push_back(key.codes[i]);
    if (key.count == 1 && key.codes[0] == MOUSE_INPUT)
        codes.insert(codes.end(), {static_cast<int>(key.mouse.action), key.mouse.column, key.mouse.row});
    codes.push_back(-key.signal_number);
    codes.push_back(-100 - static_cast<int>(key.reply));
}

// The keys of the reads as the presenter takes them: whole keys after each
// read, and after the last the input pauses.
std::vector<int> decode_reads(const std::vector<std::string>& reads, const KeyDecoding& how) {
    TerminalBytes input;
    std::vector<int> codes;
    for (size_t r = 0; r <= reads.size(); ++r) {
        bool paused = r == reads.size();
        if (!paused) input.append(reinterpret_cast<const unsigned char*>(reads[r].data()), reads[r].size());
        while (input.length() > 0) {
            size_t before = input.length();
            DecodedKey key = input.take_key(paused, how);
            if (key.consumed > before) fuzz_failure("a key took more bytes than there were");
            if (key.consumed == 0) {
                if (paused) fuzz_failure("no progress once the input paused");
                break;
            }
            append_key(codes, key);
        }
    }
    return codes;
}

// Every decision made on the first `length` bytes stands with all of them.
void check_decisions_stand(const unsigned char* bytes, size_t size, size_t together, const KeyDecoding& how) {
    size_t from = 0;
    for (int k = 0; k < KEYS_CHECKED_FOR_DECISIONS && from < size; ++k) {
        size_t left = size - from;
        size_t first_read = together > from ? together - from : 1;
        for (size_t length = 1; length < left; ++length) {
            // What had come by then: the first read as far as it had come.
            size_t read_so_far = first_read < length ? first_read : length;
            DecodedKey decided = decode_terminal_key(TerminalInput{bytes + from, length, read_so_far, false, false}, how);
            if (decided.consumed > length) fuzz_failure("a key took more bytes than there were");
            if (decided.consumed == 0) continue;
            check_key_is_known(decided);
            // The rest comes in later reads.
            DecodedKey with_all = decode_terminal_key(TerminalInput{bytes + from, left, read_so_far, false, false}, how);
            if (!same_key(decided, with_all)) fuzz_failure("a decided key changed when more bytes came");
            break;
        }
        DecodedKey paused = decode_terminal_key(TerminalInput{bytes + from, left, first_read, true, false}, how);
        if (paused.consumed == 0 || paused.consumed > left) fuzz_failure("a paused step took no bytes or too many");
        check_key_is_known(paused);
        from += paused.consumed;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in(data, size);
    KeyDecoding how{(in.byte() & 1) != 0};
    uint8_t split_place = in.byte();
    uint8_t first_read_place = in.byte();
    Bytes rest = in.take(MOST_BYTES);
    if (rest.empty()) return 0;
    std::string bytes(rest.begin(), rest.end());
    const unsigned char* raw = reinterpret_cast<const unsigned char*>(bytes.data());

    check_decisions_stand(raw, bytes.size(), 1 + first_read_place % bytes.size(), how);

    std::vector<int> whole = decode_reads({bytes}, how);
    size_t cut = 1 + split_place % bytes.size();
    if (cut < bytes.size() && raw[cut - 1] != 27) {
        if (decode_reads({bytes.substr(0, cut), bytes.substr(cut)}, how) != whole)
            fuzz_failure("a split decoded otherwise than the whole");
    }
    return 0;
}
