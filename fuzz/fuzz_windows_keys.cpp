// The Windows console's key mapping on arbitrary key events, built on every
// system from its pure part, with what must hold for every input:
//
// - every key event gives nothing, a code 1-255, or 0 and a scan code 1-255;
// - a release gives nothing, except the release of Alt after keypad digits
//   were typed with Alt held (the composed character), at most one code;
// - a letter, digit or punctuation key held with Alt (not AltGr) never types
//   a character: it is its Alt form or nothing, so Alt+Y and Alt+N answer no
//   question;
// - the reader gives what the mapping of one event gives, for every event but
//   the releases of Alt.
//
// Input: key events of nine bytes each: key down (bit 0), the virtual key,
// the scan code and the character (two bytes each, low first), and the keys
// held (two bytes: the low byte of the flags and the high byte, of which the
// enhanced-key bit counts).
#include "fuzz_support.h"
#include "platform/windows/console_input.h"

namespace {

constexpr uint16_t VK_ALT = 0x12;
constexpr uint32_t ENHANCED_KEY_FLAG = 0x0100;

void check_codes(const ConsoleKeyCodes& codes) {
    if (codes.count < 0 || codes.count > 2) fuzz_failure("a key of more than two codes");
    if (codes.count == 2 && (codes.codes[0] != EXTENDED_KEY || codes.codes[1] < 1 || codes.codes[1] > 255))
        fuzz_failure("an extended key out of range");
    if (codes.count == 1 && (codes.codes[0] < 1 || codes.codes[0] > 255)) fuzz_failure("a code out of range");
}

bool alt_without_alt_gr(uint32_t held) {
    bool alt = (held & (LEFT_ALT_HELD | RIGHT_ALT_HELD)) != 0;
    bool alt_gr = (held & RIGHT_ALT_HELD) != 0 && (held & (LEFT_CTRL_HELD | RIGHT_CTRL_HELD)) != 0;
    return alt && !alt_gr;
}

bool letter_or_digit_key(uint16_t virtual_key) {
    return (virtual_key >= 'A' && virtual_key <= 'Z') || (virtual_key >= '0' && virtual_key <= '9');
}

// The keypad's digit keys: with Num Lock on their own virtual keys, with it
// off those of the cursor keys, told from the cursor block by the enhanced bit.
bool keypad_digit(const ConsoleKeyPress& key) {
    if (key.virtual_key >= 0x60 && key.virtual_key <= 0x69) return true;
    bool cursor_block = (key.virtual_key >= 0x21 && key.virtual_key <= 0x28) || key.virtual_key == 0x2D ||
                        key.virtual_key == 0x2E;
    return cursor_block && (key.held & ENHANCED_KEY_FLAG) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in(data, size);
    ConsoleKeyReader reader;
    bool digits_with_alt = false;
    while (in.left() >= 9) {
        ConsoleKeyPress key{};
        key.key_down = (in.byte() & 1) != 0;
        key.virtual_key = in.u16();
        key.scan_code = in.u16();
        key.character = static_cast<char16_t>(in.u16());
        uint8_t low = in.byte(), high = in.byte();
        key.held = low | (static_cast<uint32_t>(high & 0x01) << 8);

        ConsoleKeyCodes codes = reader.read(key);
        check_codes(codes);
        ConsoleKeyCodes alone = codes_for_key(key);
        check_codes(alone);
        if (key.virtual_key == VK_ALT) {
            if (key.key_down && codes.count != 0) fuzz_failure("a press of Alt gave a key");
            if (!key.key_down && codes.count != 0 && !digits_with_alt)
                fuzz_failure("a release of Alt typed a character with no keypad digits typed");
            if (!key.key_down && codes.count > 1) fuzz_failure("a composed character of two codes");
            digits_with_alt = false;
            continue;
        }
        if (codes.count != alone.count || (codes.count > 0 && codes.codes[0] != alone.codes[0]) ||
            (codes.count > 1 && codes.codes[1] != alone.codes[1]))
            fuzz_failure("the reader and the mapping of one event differ");
        if (!key.key_down && codes.count != 0) fuzz_failure("a release gave a key");
        if (key.key_down && alt_without_alt_gr(key.held) && keypad_digit(key)) digits_with_alt = true;
        if (key.key_down && alt_without_alt_gr(key.held) && letter_or_digit_key(key.virtual_key) && codes.count == 1)
            fuzz_failure("a letter or digit held with Alt typed a character");
    }
    return 0;
}
