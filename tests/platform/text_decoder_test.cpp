// SPDX-License-Identifier: GPL-3.0-or-later
// Files saved as UTF-16 read as the text they hold, whole or a block at a time.
#include "platform/core/file_io.h"
#include "platform/core/text_decoder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

using namespace quorlin;
using namespace std::string_literals;

namespace {

// The text in UTF-16 of either byte order, its mark first.
std::string utf16(std::u16string_view text, bool little) {
    std::string bytes = little ? "\xFF\xFE"s : "\xFE\xFF"s;
    for (char16_t u : text) {
        const char lo = static_cast<char>(u & 0xFF);
        const char hi = static_cast<char>(u >> 8);
        bytes += little ? lo : hi;
        bytes += little ? hi : lo;
    }
    return bytes;
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string text;
};

const DecodeCase kCases[] = {
    {"little-endian", utf16(u"10,23,34,45,16,27\r\n", true), "10,23,34,45,16,27\r\n"},
    {"big-endian", utf16(u"10,23,34,45,16,27\n", false), "10,23,34,45,16,27\n"},
    {"beyond ASCII", utf16(u"Ziehung \u2013 \u00FC \U0001F600", true),
     "Ziehung \xE2\x80\x93 \xC3\xBC \xF0\x9F\x98\x80"},
    {"a NUL stays a NUL", utf16(u"1\0 2"s, true), "1\0 2"s},
    {"a low half alone",
     utf16(u"1\xDC00"
           "2",
           true),
     "1\xEF\xBF\xBD"
     "2"},
    {"a high half alone, then a digit",
     utf16(u"1\xD800"
           "2",
           true),
     "1\xEF\xBF\xBD"
     "2"},
    {"a high half at the end", utf16(u"1\xD800", false), "1\xEF\xBF\xBD"},
    {"an odd last byte", utf16(u"12", true) + "3", "12\xEF\xBF\xBD"},
    {"the mark alone", "\xFF\xFE", ""},
    {"UTF-8 with its mark is left as it is",
     "\xEF\xBB\xBF"
     "1 2 3\n",
     "\xEF\xBB\xBF"
     "1 2 3\n"},
    {"plain bytes are left as they are", "1 2 3\n\xFF\xFE", "1 2 3\n\xFF\xFE"},
    {"one byte", "\xFF", "\xFF"},
    {"nothing", "", ""},
};

TEST(TextDecoder, ConvertsUtf16WithItsMarkAndPassesEverythingElse) {
    for (const DecodeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(asText(c.bytes), c.text);
    }
}

// However the input is cut into blocks (a code unit, a pair or the mark split between two),
// the text is the same.
TEST(TextDecoder, GivesTheSameTextForEveryCutIntoBlocks) {
    for (const DecodeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        for (size_t block = 1; block <= c.bytes.size() + 1; ++block) {
            TextDecoder decoder;
            std::string text;
            for (size_t at = 0; at < c.bytes.size(); at += block)
                text += decoder.feed(std::string_view(c.bytes).substr(at, block));
            text += decoder.finish();
            EXPECT_EQ(text, c.text) << "blocks of " << block;
        }
    }
}

TEST(TextDecoder, FilesReadWholeOrByBlocksGiveTheText) {
    test::TempDir dir;
    std::u16string lines;
    for (int i = 0; i < 1000; ++i)
        lines += u"10 23 34 45 16 27\r\n";
    const std::string text = asText(utf16(lines, true));
    ASSERT_EQ(text.substr(0, 19), "10 23 34 45 16 27\r\n");
    for (bool little : {true, false}) {
        SCOPED_TRACE(little ? "little-endian" : "big-endian");
        const std::string path = (dir.path() / "draws.txt").string();
        const std::string bytes = utf16(lines, little);
        ASSERT_TRUE(writeFileAtomically(path, bytes).ok());
        EXPECT_EQ(readFileBytes(path).value(), text);
        for (size_t block : {1u, 3u, 4096u}) {
            Result<FileBlockReader> opened = FileBlockReader::open(path, block);
            ASSERT_TRUE(opened.ok());
            FileBlockReader& reader = opened.value();
            std::string read;
            for (std::string_view b = reader.next().value(); !b.empty(); b = reader.next().value())
                read += b;
            EXPECT_EQ(read, text) << "blocks of " << block;
            EXPECT_EQ(reader.bytesRead(), bytes.size()) << "progress counts the file's bytes";
        }
    }
}

} // namespace
