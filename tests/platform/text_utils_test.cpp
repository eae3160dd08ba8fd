// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/errors.h"
#include "platform/core/text_utils.h"

#include <gtest/gtest.h>

#include <string>

using namespace quorlin;
using namespace std::string_literals;

TEST(StrToInt, ConvertsSigned32BitTextAndNamesTheTextOtherwise) {
    const std::pair<const char*, int32_t> good[] = {
        {"0", 0}, {"007", 7}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}, {"+5", 5},
    };
    for (const auto& [text, value] : good)
        EXPECT_EQ(StrToInt(text), value) << text;
    for (const char* text : {"2147483648", "-2147483649", "99999999999999999999", "", "+", "1a"}) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "no failure for \"" << text << "\"";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.what(), "'"s + text + "' is not a valid integer value");
        }
    }
}

TEST(DigitRunValue, SaturatesInsteadOfOverflowing) {
    EXPECT_EQ(digitRunValue("0"), 0u);
    EXPECT_EQ(digitRunValue("000255"), 255u);
    EXPECT_EQ(digitRunValue("4294967295"), UINT32_MAX);
    EXPECT_EQ(digitRunValue("4294967296"), UINT32_MAX);
    EXPECT_EQ(digitRunValue(std::string(1000, '9')), UINT32_MAX);
}

TEST(WithThousands, GroupsDigitsInThrees) {
    const std::pair<unsigned long long, std::string> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {6334, "6,334"},
        {100000, "100,000"},
        {1000000, "1,000,000"},
        {12345678, "12,345,678"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(withThousands(value), text);
}

TEST(WithFullStop, EndsAMessageOnceWhateverItEndsIn) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"No space left on the device", "No space left on the device."},
        {"line 7", "line 7."},
        {"cannot write 'tickets.txt'", "cannot write 'tickets.txt'"},
        {"Done.", "Done."},
        {"Stop!", "Stop!"},
        {"(see above)", "(see above)"},
    };
    for (const auto& [message, ended] : cases)
        EXPECT_EQ(withFullStop(message), ended) << message;
}
