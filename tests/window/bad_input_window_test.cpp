// Bad draw files and targets through the window: what the user is told, and that the grid and
// the draws still agree afterwards.
#include "window_fixture.h"

#include <sys/stat.h>

using namespace quorlin;
using namespace quorlin::test;

namespace {

const std::string kGood = "1 2 3 4 5 6 7\n8 9 10 11 12 13 14\n";

struct FileCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> messages; // ShowMessage texts, in order
    int draws;
};

void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

} // namespace

class BadDrawFileThroughOpen : public WindowTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(BadDrawFileThroughOpen, ReportsAndKeepsGridAndDrawsInStep) {
    writeFile("7x35.txt", kGood);
    auto f = start();
    writeFile("case.txt", GetParam().bytes);
    host->openAnswers.push_back(path("case.txt"));
    Application().guard([&] { f->Button_OpenClick(); });
    EXPECT_EQ(host->messages(Shown::Message), GetParam().messages);
    EXPECT_TRUE(host->messages(Shown::Error).empty());
    EXPECT_EQ(f->Draws().size(), GetParam().draws);
    expectGridAgreesWithDraws(*f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadDrawFileThroughOpen,
    ::testing::Values(
        FileCase{"Empty", "", {}, 0},
        FileCase{"CrOnly", "1 2 3 4 5 6 7\r8 9 10 11 12 13 14\r", {}, 2},
        FileCase{"LfCr", "1 2 3 4 5 6 7\n\r8 9 10 11 12 13 14", {"Error - incorrect lines: 2 "}, 2},
        FileCase{"NulMidLine",
                 std::string("1 2 3 4 5 6 7\n1 2 3") + '\0' + " 4 5 6 7\n8 9 10 11 12 13 14",
                 {"Error - incorrect lines: 2 "},
                 2},
        FileCase{"HugeNumbers",
                 "2147483648 1 2 3 4 5 6\n1 2 3 4 5 6 99999999999999999999\n"
                 "255 1 2 3 4 5 6\n",
                 {"Error - incorrect lines: 2 1 "},
                 1},
        FileCase{"SignsAndHex",
                 "+5 1 2 3 4 5 6\n-0 1 2 3 4 5 6\n1e3 1 2 3 4 5\n0x10 1 2 3 4 5\n",
                 {"Error - incorrect lines: 4 3 2 1 "},
                 0},
        // A leading byte-order mark is skipped; a no-break space is not a blank.
        FileCase{"BomAndNoBreakSpace",
                 "\xEF\xBB\xBF"
                 "1 2 3 4 5 6 7\n1\xC2\xA0"
                 "2 3 4 5 6 7 8\n",
                 {"Error - incorrect lines: 2 "},
                 1},
        FileCase{"Binary",
                 std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                 {"Error - incorrect lines: 4 3 2 1 "},
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnreadableCase {
    const char* name;
    std::function<std::string(const std::filesystem::path&)> make; // returns the path to open
};

void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnreadableDrawFile : public WindowTest,
                           public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableDrawFile, GetsTheErrorBoxNamingItAndChangesNothing) {
    writeFile("7x35.txt", kGood);
    auto f = start();
    const std::string target = GetParam().make(dir);
    host->openAnswers.push_back(target);
    Application().guard([&] { f->Button_OpenClick(); });
    ASSERT_EQ(host->messages(Shown::Error).size(), 1u);
    EXPECT_NE(host->messages(Shown::Error)[0].find("\"" + target + "\""), std::string::npos)
        << host->messages(Shown::Error)[0];
    EXPECT_EQ(f->Draws().size(), 2);
    expectGridAgreesWithDraws(*f);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableDrawFile,
                         ::testing::Values(UnreadableCase{"Directory",
                                                          [](const std::filesystem::path& d) {
                                                              std::filesystem::create_directory(
                                                                  d / "folder.txt");
                                                              return (d / "folder.txt").string();
                                                          }},
                                           UnreadableCase{"Fifo",
                                                          [](const std::filesystem::path& d) {
                                                              ::mkfifo((d / "pipe.txt").c_str(),
                                                                       0600);
                                                              return (d / "pipe.txt").string();
                                                          }},
                                           UnreadableCase{"DevZero",
                                                          [](const std::filesystem::path&) {
                                                              return std::string("/dev/zero");
                                                          }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, FileThatVanishesAfterTheDialogIsReportedByName) {
    // At start-up the file chosen after the missing-default message is loaded unchecked.
    host->openAnswers.push_back(path("gone.txt"));
    auto f = start();
    ASSERT_EQ(host->messages(Shown::Error).size(), 1u);
    EXPECT_EQ(host->messages(Shown::Error)[0],
              "Cannot open file \"" + path("gone.txt") + "\": No such file or directory.");
    EXPECT_TRUE(f->Draws().empty());
    EXPECT_EQ(f->StringGrid1->RowCount(), 5) << "the grid keeps its design size";
}
