// The lines of the scrolling menu: FFh scrolls at the edge, 0 is disabled,
// and any other byte (older game files) is shown as it is.
#include "integrator/scrolling_menu.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Line(const char* label, uint8_t value) {
    char out[51];
    ScrollingLine(out, label, value);
    return out;
}

TEST(ScrollingMenu, EachByteHasItsLineOfFiftyCharactersAtMost) {
    EXPECT_EQ(Line("   UP    :", 0xFF), "   UP    :when the character is at the edge.");
    EXPECT_EQ(Line("   RIGHT :", 0), "   RIGHT :disabled!                         ");
    EXPECT_EQ(Line("   LEFT  :", 0x7F), "   LEFT  :other value 7Fh (older game file).");
    EXPECT_EQ(Line("   DOWN  :", 1), "   DOWN  :other value 01h (older game file).");
    for (int v = 0; v < 256; ++v) EXPECT_LE(Line("   DOWN  :", static_cast<uint8_t>(v)).size(), 50u) << v;
}

}  // namespace
