/*
 * Runs read_typed_number over a table of texts, then types digits into type_number on the test
 * console and checks its result, the value and the cells left on the screen.
 */
#include <cstdint>
#include <string>

#include "support/screen_test.h"
#include "ui/typed_number.h"

TEST(TypedNumberTest, ANumberIsReadFromTheStartOfTheTextAsItsLow32Bits) {
    struct Case {
        const char* text;
        bool found;
        uint32_t value;
    };
    const Case cases[] = {
        {"42", true, 42},
        {"   7", true, 7},
        {"\t 12x", true, 12},
        {"+5", true, 5},
        {"-1", true, 4294967295u},
        {"-0", true, 0},
        {"4294967296", true, 0},     // 2^32 keeps its low 32 bits
        {"99999999999", true, 1215752191u},
        {"", false, 0},
        {"     ", false, 0},
        {"abc", false, 0},
        {"-", false, 0},
        {"+ 5", false, 0},
        {"x12", false, 0},
    };
    for (const Case& c : cases) {
        // The preset tells a number 0 that was read from no number at all. Where digits overflow,
        // whole multiples of 2^32 drop out: 99999999999 - 23 * 4294967296 = 1215752191.
        uint32_t value = 12345;
        EXPECT_EQ(read_typed_number(c.text, value), c.found) << '"' << c.text << '"';
        EXPECT_EQ(value, c.found ? c.value : 12345u) << '"' << c.text << "\": no number leaves the value alone";
    }
}

class TypeNumberTest : public ScreenTest {};

TEST_F(TypeNumberTest, TheNumberIsTypedAtTheFieldsPlace) {
    // Queued before the run, which takes its keys from here.
    keyboard.type("123").keys({KEY_ENTER_CODE});
    uint32_t value = 0;
    bool found = false;
    run_with_keys([&] { found = type_number(3, 20, 7, 4, value); });
    EXPECT_TRUE(found);
    EXPECT_EQ(value, 123u);
    EXPECT_EQ(screen_text(20, 7, 5), "123  ");
}
