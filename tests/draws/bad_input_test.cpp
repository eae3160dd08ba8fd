// SPDX-License-Identifier: GPL-3.0-or-later
// Bad input for the draw file and the files around it, each case with what a user should get:
// the draws that are there, the lines that are not, or a message naming the file, and never a
// half-written file. The large cases must finish quickly, so the rules must stay linear.
#include "draws/draws.h"
#include "history/loaded_history.h"
#include "platform/core/errors.h"
#include "platform/core/file_io.h"
#include "session/history_grid.h"
#include "support/grid_agrees.h"
#include "support/result_text.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace quorlin;
using quorlin::test::failureText;
using quorlin::test::gridDisagreement;
using quorlin::test::TempDir;

namespace {

using Draw = std::vector<int>;

void writeRaw(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string repeat(const std::string& piece, size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

std::vector<Draw> drawsOf(const DrawTable& table) {
    std::vector<Draw> out;
    for (int i = 0; i < table.size(); ++i)
        out.emplace_back(table.row(i), table.row(i) + table.width());
    return out;
}

// The grid after this load, over an earlier load of a 7-ball game with hits in its first row,
// shows exactly the loaded draws and nothing of the earlier one.
void expectGridShows(const DrawTable& draws) {
    GridState grid;
    LoadedHistory history;
    HistoryGrid view(history);
    history.load(parseDrawFile("1 2 3 4 5 6 7\n8 9 10 11 12 13 14\n", 7).draws);
    history.count({"1 2 3"}, 35);
    view.show(grid);
    history.load(DrawTable(draws));
    view.show(grid);

    EXPECT_EQ(gridDisagreement(grid, draws, true), "");
}

// Reads the file as the window does, then checks draws, report and grid.
void expectLoad(const std::string& bytes, int balls, const std::vector<size_t>& incorrect,
                const std::vector<Draw>& draws) {
    TempDir dir;
    const std::string path = dir.file("draws.txt");
    writeRaw(path, bytes);
    // Every byte reaches the reader, NULs and invalid UTF-8 too.
    const std::string read = orThrow(readFileBytes(path));
    ASSERT_EQ(read.size(), bytes.size());
    ASSERT_TRUE(read == bytes);

    // The window and quorlin-cli read a draw file block by block.
    const DrawFileContents got = orThrow(readDrawFile(path, balls));
    EXPECT_EQ(got.incorrectLines, incorrect);
    EXPECT_EQ(got.draws.width(), balls);
    EXPECT_TRUE(drawsOf(got.draws) == draws);
    expectGridShows(got.draws);
}

const std::string kA = "5 12 17 23 30 31 34";
const Draw kDrawA = {5, 12, 17, 23, 30, 31, 34};
const std::string kB = "7 6 5 4 3 2 1";
const Draw kDrawB = {1, 2, 3, 4, 5, 6, 7};

struct LoadCase {
    const char* name;
    std::string bytes;
    int balls;
    std::vector<size_t> incorrect;
    std::vector<Draw> draws;
};

const LoadCase kLoadCases[] = {
    {"EmptyFile", "", 7, {}, {}},
    {"NoFinalLineEnd", kA + "\n" + kB, 7, {}, {kDrawA, kDrawB}},
    {"CrLf", kA + "\r\n" + kB + "\r\n", 7, {}, {kDrawA, kDrawB}},
    {"CrOnly", kA + "\r" + kB + "\r", 7, {}, {kDrawA, kDrawB}},
    {"LfThenCrIsAnEmptyLine", kA + "\n\r" + kB + "\n", 7, {2}, {kDrawA, kDrawB}},
    {"TrailingCrAtTheEnd", kA + "\n" + kB + "\r", 7, {}, {kDrawA, kDrawB}},
    {"FinalEmptyLine", kA + "\n\n", 7, {2}, {kDrawA}},
    // A NUL is an invalid character like any other: its line is reported, reading goes on.
    {"NulMidLine", std::string("5 12 17\0 23 30 31 34\n", 21) + kB + "\n", 7, {1}, {kDrawB}},
    {"NulLineThenMore",
     std::string("\0\n", 2) + kA + "\n" + std::string("\0", 1),
     7,
     {3, 1},
     {kDrawA}},
    // Numbers must fit the grid's byte cells; bigger ones make the line incorrect, never a
    // wrapped value or a failed load.
    {"NumbersTooBigForAByte",
     "2147483647 1 2 3 4 5 6\n2147483648 1 2 3 4 5 6\n4294967296 1 2 3 4 5 6\n"
     "12345678901234567890 1 2 3 4 5 6\n300 1 2 3 4 5 6\n256 1 2 3 4 5 6\n255 0 2 3 4 5 6\n",
     7,
     {6, 5, 4, 3, 2, 1},
     {{0, 2, 3, 4, 5, 6, 255}}},
    {"LeadingZeros",
     "07 007 7 1 2 3 4\n" + std::string(40, '0') +
         "5 0 00 1 2 3 4\n0255 0 1 2 3 4 5\n"
         "0256 0 1 2 3 4 5\n",
     7,
     {4},
     {{1, 2, 3, 4, 7, 7, 7}, {0, 0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5, 255}}},
    {"SignsExponentAndHex",
     "+5 1 2 3 4 5 6\n-0 1 2 3 4 5 6\n1e3 1 2 3 4 5 6\n0x10 1 2 3 4 5 6\n" + kB,
     7,
     {4, 3, 2, 1},
     {kDrawB}},
    {"Tab", "5\t12 17 23 30 31 34\n" + kB + "\t\n\t\n" + kB, 7, {3, 2, 1}, {kDrawB}},
    // A leading BOM, as Notepad writes, is no part of line 1; anywhere else it is a character
    // like any other.
    {"Utf8Bom", "\xEF\xBB\xBF" + kA + "\n" + kB + "\n", 7, {}, {kDrawA, kDrawB}},
    {"Utf8BomOnASecondLine", kA + "\n\xEF\xBB\xBF" + kB + "\n", 7, {2}, {kDrawA}},
    {"Utf8BomTwiceAtTheStart", "\xEF\xBB\xBF\xEF\xBB\xBF" + kA + "\n" + kB, 7, {1}, {kDrawB}},
    {"NoBreakSpace",
     "5\xA0"
     "12 17 23 30 31 34\n5\xC2\xA0"
     "12 17 23 30 31 34\n" +
         kB,
     7,
     {2, 1},
     {kDrawB}},
    {"Latin1AndUtf8Letters",
     "caf\xE9 1 2 3 4 5 6\ncaf\xC3\xA9 1 2 3 4 5 6\n\xD0\x96 1 2 3 4 5 6\n" + kA,
     7,
     {3, 2, 1},
     {kDrawA}},
    {"FewerBallsGame",
     "1 2 3 4 5\n" + kA + "\n   9  8 7 6 5   \n",
     5,
     {2},
     {{1, 2, 3, 4, 5}, {5, 6, 7, 8, 9}}},
    {"EveryLineIncorrect", "x\n1 2 3\n\n", 7, {3, 2, 1}, {}},
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class BadDrawFile : public testing::TestWithParam<LoadCase> {};

TEST_P(BadDrawFile, LoadsWhatIsValidAndReportsTheRest) {
    const LoadCase& c = GetParam();
    expectLoad(c.bytes, c.balls, c.incorrect, c.draws);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadDrawFile, testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Large inputs are built only by the case that runs.
struct LargeCase {
    const char* name;
    void (*run)();
};

constexpr size_t kTenMegabytes = 10u << 20;

const LargeCase kLargeCases[] = {
    {"TenMegabyteLineOfBlanks",
     [] { expectLoad(std::string(kTenMegabytes, ' ') + "\n" + kB, 7, {1}, {kDrawB}); }},
    {"TenMegabyteLineOfDigits",
     [] { expectLoad(kA + "\n" + std::string(kTenMegabytes, '7'), 7, {2}, {kDrawA}); }},
    {"TenMegabytesOfBlanksBetweenTheNumbers",
     [] {
         expectLoad("5" + std::string(kTenMegabytes, ' ') + "12 17 23 30 31 34", 7, {}, {kDrawA});
     }},
    {"TenMegabytesOfLeadingZeros",
     [] { expectLoad(std::string(kTenMegabytes, '0') + kA, 7, {}, {kDrawA}); }},
    {"AMillionShortLines",
     [] {
         // Valid and invalid lines in turn: half a million of each.
         const size_t pairs = 500000;
         std::vector<size_t> incorrect;
         for (size_t n = 2 * pairs; n >= 2; n -= 2)
             incorrect.push_back(n);
         expectLoad(repeat(kB + "\n-\n", pairs), 7, incorrect, std::vector<Draw>(pairs, kDrawB));
     }},
    {"RandomBinary",
     [] {
         std::mt19937 gen(20240601);
         std::string bytes(1u << 20, '\0');
         for (char& b : bytes)
             b = static_cast<char>(gen() & 0xFF);
         size_t lines = 0;
         forEachLine(bytes, [&](std::string_view, size_t) { ++lines; });
         std::vector<size_t> incorrect;
         for (size_t n = lines; n >= 1; --n)
             incorrect.push_back(n);
         expectLoad(bytes, 7, incorrect, {});
     }},
};

void PrintTo(const LargeCase& c, std::ostream* os) {
    *os << c.name;
}

class BadDrawFileLarge : public testing::TestWithParam<LargeCase> {};

TEST_P(BadDrawFileLarge, LoadsWhatIsValidAndReportsTheRest) {
    GetParam().run();
}

INSTANTIATE_TEST_SUITE_P(Cases, BadDrawFileLarge, testing::ValuesIn(kLargeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A draw file that cannot be read fails with a message naming it, before anything is loaded.
struct UnreadableCase {
    const char* name;
    std::string (*make)(const TempDir& dir);
};

const UnreadableCase kUnreadableCases[] = {
    {"Directory",
     [](const TempDir& dir) {
         fs::create_directory(dir.file("7x35.txt"));
         return dir.file("7x35.txt");
     }},
    {"Fifo",
     [](const TempDir& dir) {
         // Nobody writes to it: opening it must not wait for a writer.
         if (::mkfifo(dir.file("7x35.txt").c_str(), 0600) != 0)
             throw std::runtime_error("mkfifo failed");
         return dir.file("7x35.txt");
     }},
    {"DevZero", [](const TempDir&) { return std::string("/dev/zero"); }},
    {"RemovedBeforeTheRead",
     [](const TempDir& dir) {
         // Chosen in the dialog, then gone when the load reads it.
         writeRaw(dir.file("7x35.txt"), kA + "\n");
         fs::remove(dir.file("7x35.txt"));
         return dir.file("7x35.txt");
     }},
};

void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnreadableDrawFile : public testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableDrawFile, FailsWithAMessageNamingTheFile) {
    TempDir dir;
    const std::string path = GetParam().make(dir);
    // Both ways a file is read: whole (tickets, imports) and block by block (draw files).
    for (const bool blocks : {false, true}) {
        const std::string failure =
            blocks ? failureText(readDrawFile(path, 7)) : failureText(readFileBytes(path));
        EXPECT_NE(failure.find("\"" + path + "\""), std::string::npos)
            << (blocks ? "in blocks: " : "whole: ") << failure;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableDrawFile, testing::ValuesIn(kUnreadableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Files larger than the limit cannot be written, root or not, so a write fails half-way.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// An export that cannot be written fails naming the file and leaves the folder as it was: any
// earlier file whole, no new file and no temporary file.
struct WriteCase {
    const char* name;
    // Returns the target; the folder's state after it is what must survive.
    std::string (*make)(const TempDir& dir);
    Result<void> (*write)(const std::string& path);
};

const std::string kOldExport = "1;2;3;4;5;6;7;03;\r\n";

Result<void> writeExport(const std::string& path) {
    return writeFileAtomically(path, "8;9;\r\n");
}

const WriteCase kWriteCases[] = {
    {"ToADirectory",
     [](const TempDir& dir) {
         fs::create_directory(dir.file("export.csv"));
         writeRaw(dir.file("export.csv/inside.txt"), "kept");
         return dir.file("export.csv");
     },
     writeExport},
    {"ToAMissingFolder", [](const TempDir& dir) { return dir.file("missing/export.csv"); },
     writeExport},
    {"ToAFifoNobodyReads",
     [](const TempDir& dir) {
         if (::mkfifo(dir.file("export.csv").c_str(), 0600) != 0)
             throw std::runtime_error("mkfifo failed");
         return dir.file("export.csv");
     },
     writeExport},
    {"OverAnExistingFileWhenTheWriteFails",
     [](const TempDir& dir) {
         writeRaw(dir.file("export.csv"), kOldExport);
         return dir.file("export.csv");
     },
     [](const std::string& path) {
         FileSizeLimit limit(4096);
         return writeFileAtomically(path, std::string(1 << 20, ';'));
     }},
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class FailedExportWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(FailedExportWrite, FailsNamingTheFileAndLeavesEverythingAsItWas) {
    TempDir dir;
    const std::string path = GetParam().make(dir);
    const std::set<std::string> before = dir.entries();
    const bool hadFile = fs::is_regular_file(path);
    const std::string old = hadFile ? readRaw(path) : "";
    const Result<void> written = GetParam().write(path);
    ASSERT_FALSE(written) << "wrote " << path;
    EXPECT_NE(written.error().find("\"" + path + "\""), std::string::npos) << written.error();
    EXPECT_EQ(dir.entries(), before);
    if (hadFile) {
        EXPECT_EQ(readRaw(path), old);
    }
    if (fs::is_directory(path)) {
        EXPECT_EQ(readRaw(path + "/inside.txt"), "kept");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedExportWrite, testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExportWrite, AWriteThatFitsReplacesTheOldFileWhole) {
    TempDir dir;
    const std::string path = dir.file("export.csv");
    writeRaw(path, kOldExport);
    ASSERT_TRUE(writeExport(path));
    EXPECT_EQ(readRaw(path), "8;9;\r\n");
    EXPECT_EQ(dir.entries(), std::set<std::string>{"export.csv"});
}

TEST(ExportWrite, ADeviceOrAFifoBeingReadIsWrittenDirectly) {
    EXPECT_TRUE(writeExport("/dev/null"));
    TempDir dir;
    const std::string fifo = dir.file("export.csv");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(writeExport(fifo));
    char buffer[64] = {};
    const ssize_t n = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0), "8;9;\r\n");
    EXPECT_EQ(dir.entries(), std::set<std::string>{"export.csv"});
}

} // namespace
