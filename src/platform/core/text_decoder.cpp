// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_decoder.h"

namespace quorlin {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool isHigh(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLow(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string_view TextDecoder::feed(std::string_view bytes) {
    if (kind_ == Kind::Plain)
        return bytes;
    if (kind_ == Kind::Unknown) {
        if (head_.empty() && bytes.size() < 2) {
            head_.assign(bytes);
            return {};
        }
        const std::string first = head_ + std::string(bytes.substr(0, 2 - head_.size()));
        if (first == "\xFF\xFE" || first == "\xFE\xFF") {
            kind_ = first[0] == '\xFF' ? Kind::LittleEndian : Kind::BigEndian;
            bytes.remove_prefix(2 - head_.size());
            head_.clear();
        } else {
            kind_ = Kind::Plain;
            if (head_.empty())
                return bytes;
            out_ = std::move(head_);
            out_ += bytes;
            head_.clear();
            return out_;
        }
    }
    out_.clear();
    decode(bytes);
    return out_;
}

std::string_view TextDecoder::finish() {
    out_.clear();
    if (kind_ == Kind::Unknown) {
        kind_ = Kind::Plain;
        out_ = std::move(head_);
        head_.clear();
        return out_;
    }
    if (kind_ == Kind::Plain)
        return {};
    if (highHalf_ != 0 || oddByte_ >= 0)
        out_ += kReplacement;
    highHalf_ = 0;
    oddByte_ = -1;
    return out_;
}

void TextDecoder::decode(std::string_view bytes) {
    // Two bytes of ASCII give one: room for the usual case at once.
    out_.reserve(bytes.size() / 2 + 4);
    size_t i = 0;
    auto byteAt = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    auto pair = [&](unsigned a, unsigned b) {
        return static_cast<char16_t>(kind_ == Kind::LittleEndian ? a | (b << 8) : (a << 8) | b);
    };
    if (oddByte_ >= 0 && !bytes.empty()) {
        unit(pair(static_cast<unsigned>(oddByte_), byteAt(0)));
        oddByte_ = -1;
        i = 1;
    }
    for (; i + 1 < bytes.size(); i += 2)
        unit(pair(byteAt(i), byteAt(i + 1)));
    if (i < bytes.size())
        oddByte_ = byteAt(i);
}

void TextDecoder::unit(char16_t u) {
    if (highHalf_ != 0) {
        const char16_t high = highHalf_;
        highHalf_ = 0;
        if (isLow(u)) {
            appendUtf8(out_, 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) +
                                 (static_cast<char32_t>(u) - 0xDC00));
            return;
        }
        out_ += kReplacement;
    }
    if (isHigh(u))
        highHalf_ = u;
    else if (isLow(u))
        out_ += kReplacement;
    else
        appendUtf8(out_, u);
}

std::string asText(std::string bytes) {
    if (bytes.size() < 2 || !(bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")))
        return bytes;
    TextDecoder decoder;
    std::string text(decoder.feed(bytes));
    text += decoder.finish();
    return text;
}

} // namespace quorlin
