// SPDX-License-Identifier: GPL-3.0-or-later
// Every file the command reads comes in as text: one saved as UTF-16 gives what the same file in
// UTF-8 gives, whatever it holds (draws, tickets, a download, a prize table).
#include "cli_test_support.h"

namespace quorlin::test {
namespace {

using namespace std::string_literals;

std::string utf16(std::string_view ascii, bool little) {
    std::string bytes = little ? "\xFF\xFE"s : "\xFE\xFF"s;
    for (char c : ascii) {
        bytes += little ? c : '\0';
        bytes += little ? '\0' : c;
    }
    return bytes;
}

struct FilesCase {
    const char* name;
    std::vector<std::string> args; // "@name" is a file of `files`
    std::vector<std::pair<std::string, std::string>> files;
};

void PrintTo(const FilesCase& c, std::ostream* os) {
    *os << c.name;
}

class Utf16Files : public ::testing::TestWithParam<FilesCase> {};

struct Ran {
    int status;
    std::string out;
    std::string err;
};

Ran runWith(const FilesCase& c, const TempDir& dir, bool asUtf16, bool little) {
    std::vector<std::string> args;
    for (const std::string& a : c.args) {
        if (a.starts_with("@")) {
            const std::string name = a.substr(1);
            for (const auto& [file, text] : c.files)
                if (file == name)
                    writeFile(dir.path() / name, asUtf16 ? utf16(text, little) : text);
            args.push_back((dir.path() / name).string());
        } else {
            args.push_back(a);
        }
    }
    FakeConsole console;
    const int status = runCli(args, console);
    return {status, console.out, console.err};
}

TEST_P(Utf16Files, ReadAsTheSameFileInUtf8) {
    const FilesCase& c = GetParam();
    TempDir dir;
    const Ran plain = runWith(c, dir, false, true);
    ASSERT_FALSE(plain.out.empty()) << plain.err;
    for (bool little : {true, false}) {
        SCOPED_TRACE(little ? "FF FE" : "FE FF");
        const Ran converted = runWith(c, dir, true, little);
        EXPECT_EQ(converted.status, plain.status);
        EXPECT_EQ(converted.out, plain.out);
        EXPECT_EQ(converted.err, plain.err);
    }
}

const std::string kDraws = "10 23 34 45 16 27\r\n1 2 3 4 5 6\r\n7 8 9 10 11 12\r\n";
const std::string kTickets = "10,23,34,45,16,27\n1 2 3\n";

INSTANTIATE_TEST_SUITE_P(
    Commands, Utf16Files,
    ::testing::Values(
        FilesCase{
            "ImportedDownload",
            {"import", "-b", "6", "-p", "49", "@raw.txt"},
            {{"raw.txt", "1. 27.01.1957 10,23,34,45,16,27\r\n2. 03.02.1957 1,2,3,4,5,6\r\n"}}},
        FilesCase{"DrawsAndTicketsExported",
                  {"export", "-a", "-b", "6", "-p", "49", "@draws.txt", "@tickets.txt"},
                  {{"draws.txt", kDraws}, {"tickets.txt", kTickets}}},
        FilesCase{"PrizeTable",
                  {"summary", "-b", "6", "-p", "49", "--prizes", "@6x49.prizes", "@draws.txt",
                   "@tickets.txt"},
                  {{"draws.txt", kDraws},
                   {"tickets.txt", kTickets},
                   {"6x49.prizes", "# 6 of 49\r\ncost 1,20\r\n3 10\r\n6 1000000\r\n"}}},
        FilesCase{"TicketsChecked",
                  {"wheel", "-b", "6", "-p", "49", "--numbers", "1 2 3 4 5 6 7", "--guarantee", "3",
                   "--if", "3", "--check", "@tickets.txt"},
                  {{"tickets.txt", "1 2 3 4 5 6\n1 2 3 4 5 7\n"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Read as bytes, each digit of a UTF-16 line is a number of its own: the download would give
// 4 5 1 6 2 7, and the same file of tickets the ticket 1 0 2 3 3 4 4 5 1 6 2 7.
TEST(Utf16Files, KeepTheirNumbersWhole) {
    TempDir dir;
    writeFile(dir.path() / "raw.txt", utf16("10,23,34,45,16,27\r\n", true));
    FakeConsole imported;
    EXPECT_EQ(
        runCli({"import", "-b", "6", "-p", "49", (dir.path() / "raw.txt").string()}, imported), 0);
    EXPECT_EQ(imported.out, "10 23 34 45 16 27\n");
    writeFile(dir.path() / "draws.txt", "10 23 34 45 16 27\n");
    FakeConsole exported;
    EXPECT_EQ(runCli({"export", "-a", "-b", "6", "-p", "49", (dir.path() / "draws.txt").string(),
                      (dir.path() / "raw.txt").string()},
                     exported),
              0);
    EXPECT_EQ(exported.out, "1;10;16;23;27;34;45;06;\r\n");
}

} // namespace
} // namespace quorlin::test
