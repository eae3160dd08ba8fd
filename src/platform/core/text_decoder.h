// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace quorlin {

// Every reader takes its text as UTF-8. A file that opens with a UTF-16 byte-order mark (FF FE,
// little-endian, or FE FF, big-endian), as some editors save "Unicode" text, is converted here
// into UTF-8 without the mark, so that its digits read as the digits they are; a code unit that
// pairs with nothing, or an odd last byte, becomes U+FFFD. Anything else passes untouched, a
// UTF-8 mark too: the readers that care skip it themselves.
class TextDecoder {
public:
    // The next bytes of the input, as text; valid until the next call.
    std::string_view feed(std::string_view bytes);
    // What is left at the end of the input.
    std::string_view finish();

private:
    enum class Kind { Unknown, Plain, LittleEndian, BigEndian };
    void decode(std::string_view bytes);
    void unit(char16_t u);

    Kind kind_ = Kind::Unknown;
    std::string head_; // the first byte, until the second tells whether a mark opens the input
    std::string out_;
    int oddByte_ = -1;      // the first byte of a code unit split between two feeds
    char16_t highHalf_ = 0; // a high surrogate waiting for its low one
};

// A whole input as text, by the same rule.
std::string asText(std::string bytes);

} // namespace quorlin
