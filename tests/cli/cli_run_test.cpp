// The command run in-process: each subcommand's main path, its errors and exit statuses.
#include "cli/options.h"
#include "cli_test_support.h"

#include <vector>

namespace quorlin::test {
namespace {

// Three draws with incorrect lines 3 and 5, and the same three draws alone.
constexpr const char* kDrawsWithFaults = "34 5 17 23 30 31 12\n"
                                         "1 2 3 4 5 6 7\n"
                                         "bad line\n"
                                         "7 7 12 20 21 30 31\n"
                                         "1 2 3\n";
constexpr const char* kDraws = "34 5 17 23 30 31 12\n1 2 3 4 5 6 7\n7 7 12 20 21 30 31\n";
// Cleaned to "1 2 3", "5 12 17" and "7 300 261"; 300 and 261 match nothing.
constexpr const char* kTickets = "1 2 3\r\n\r\n5, 12; 17\r\n--\r\n7 300 261\r\n";
constexpr const char* kRaw6of49Head = "1. 27.01.1957 8,12,31,39,43,45\r\n"
                                      "2. 03.02.1957 5,10,11,22,25,27\r\n"
                                      "3. 10.02.1957 18,19,20,26,45,49\r\n";
constexpr const char* kSummaryHeader = "ticket;draws;0;1;2;3;4;5;6;7;best;last best\r\n";

struct RunCase {
    const char* name;
    std::vector<std::string> args; // "@" stands for the test's folder
    std::string input;             // standard input
    int status;
    std::string out;
    // The whole of standard error; for status 2 only its first line, the usage follows.
    std::string err;
    std::string outputFile = {}; // when set, the file -o wrote, holding `out`
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

std::string expand(std::string text, const std::string& dir) {
    for (size_t pos = 0; (pos = text.find('@', pos)) != std::string::npos; pos += dir.size())
        text.replace(pos, 1, dir);
    return text;
}

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

class CliRun : public ::testing::TestWithParam<RunCase> {
protected:
    void SetUp() override {
        dir_.put("faults.txt", kDrawsWithFaults);
        dir_.put("draws.txt", kDraws);
        dir_.put("tickets.txt", kTickets);
        dir_.put("empty.txt", "");
        dir_.put("junk.txt", "x\n");
        dir_.put("d5.txt", "3 9 1 4 2\n10 20 30 40 50\n");
        dir_.put("d3.txt", "1 2 3\n4 5 6\n");
        dir_.put("pool.txt", "1 2 3 4 5 6 7 8 9 10 11 12\n20 21 22 23 24 25 26 27 28 29 7\n");
        dir_.put("raw.txt", kRaw6of49Head);
        std::filesystem::create_directory(dir_.path() / "folder");
    }
    TempDir dir_;
};

TEST_P(CliRun, GivesStatusOutputAndMessages) {
    const RunCase& c = GetParam();
    const std::string dir = dir_.path().string() + "/";
    std::vector<std::string> args;
    for (const auto& a : c.args)
        args.push_back(expand(a, dir));
    FakeConsole console;
    console.input = c.input;

    EXPECT_EQ(runCli(args, console), c.status);
    if (c.status == 2) {
        EXPECT_EQ(firstLine(console.err), c.err);
        EXPECT_NE(console.err.find(kUsage), std::string::npos);
    } else {
        EXPECT_EQ(console.err, expand(c.err, dir));
    }
    if (c.outputFile.empty()) {
        EXPECT_EQ(console.out, c.out);
    } else {
        EXPECT_EQ(console.out, "");
        EXPECT_EQ(readFile(dir_.file(c.outputFile)), c.out);
    }
}

const std::string kExportAll = "3;5;12;17;23;30;31;34;00;03;00;\r\n"
                               "2;1;2;3;4;5;6;7;03;01;01;\r\n"
                               "1;7;7;12;20;21;30;31;00;01;02;\r\n";
const std::string kExportHits = "00;03;00;\r\n03;01;01;\r\n00;01;02;\r\n";
const std::string kRawImported = "18 19 20 26 45 49\n5 10 11 22 25 27\n8 12 31 39 43 45\n";

INSTANTIATE_TEST_SUITE_P(
    Export, CliRun,
    ::testing::Values(
        RunCase{"HitsOnlyAndTheIncorrectLinesReport",
                {"export", "@faults.txt", "@tickets.txt"},
                "",
                0,
                kExportHits,
                "Error - incorrect lines: 5 3 \n"},
        RunCase{
            "AllColumns", {"export", "-a", "@draws.txt", "@tickets.txt"}, "", 0, kExportAll, ""},
        RunCase{"LongOptions",
                {"export", "--balls=7", "--pool", "35", "--all", "@draws.txt", "@tickets.txt"},
                "",
                0,
                kExportAll,
                ""},
        RunCase{"TicketsFromStandardInput",
                {"export", "@draws.txt", "-"},
                kTickets,
                0,
                kExportHits,
                ""},
        RunCase{
            "DrawsFromStandardInput", {"export", "-", "@tickets.txt"}, kDraws, 0, kExportHits, ""},
        RunCase{"DashOutputIsStandardOutput",
                {"export", "-o", "-", "@draws.txt", "@tickets.txt"},
                "",
                0,
                kExportHits,
                ""},
        RunCase{"NoTicketsLeavesEmptyHitFields",
                {"export", "@draws.txt", "@empty.txt"},
                "",
                0,
                ";\r\n;\r\n;\r\n",
                ""},
        RunCase{"NoValidDrawExportsTheBlankRow",
                {"export", "-a", "@junk.txt", "@tickets.txt"},
                "",
                0,
                ";\r\n",
                "Error - incorrect lines: 1 \n"},
        RunCase{"FiveBallsSkipTheEmptyColumns",
                {"export", "-b", "5", "-a", "@d5.txt", "@tickets.txt"},
                "",
                0,
                "2;1;2;3;4;9;03;00;00;\r\n1;10;20;30;40;50;00;00;00;\r\n",
                ""},
        RunCase{"PoolCutsLongTickets",
                {"export", "-p", "10", "@draws.txt", "@pool.txt"},
                "",
                0,
                "01;01;\r\n07;00;\r\n02;02;\r\n",
                ""},
        RunCase{"DefaultPoolPlaysTheEleventhNumber",
                {"export", "@draws.txt", "@pool.txt"},
                "",
                0,
                "02;01;\r\n07;01;\r\n03;04;\r\n",
                ""},
        RunCase{"OutputFile",
                {"export", "-o", "@out.csv", "@draws.txt", "@tickets.txt"},
                "",
                0,
                kExportHits,
                "",
                "out.csv"},
        RunCase{"MissingDrawFile",
                {"export", "@missing.txt", "@tickets.txt"},
                "",
                1,
                "",
                "quorlin-cli: Cannot open file \"@missing.txt\": No such file or directory\n"},
        RunCase{"TicketFileIsAFolder",
                {"export", "@draws.txt", "@folder"},
                "",
                1,
                "",
                "quorlin-cli: Cannot open file \"@folder\": it is a directory\n"},
        RunCase{"OutputFolderMissing",
                {"export", "-o", "@nowhere/out.csv", "@draws.txt", "@tickets.txt"},
                "",
                1,
                "",
                "quorlin-cli: Cannot create file \"@nowhere/out.csv\": No such file or "
                "directory\n"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Summary, CliRun,
    ::testing::Values(
        RunCase{"OneLinePerCleanedTicket",
                {"summary", "@faults.txt", "@tickets.txt"},
                "",
                0,
                std::string(kSummaryHeader) + "1 2 3;3;2;0;0;1;0;0;0;0;3;2\r\n"
                                              "5 12 17;3;0;2;0;1;0;0;0;0;3;3\r\n"
                                              "7 300 261;3;1;1;1;0;0;0;0;0;2;1\r\n",
                "Error - incorrect lines: 5 3 \n"},
        RunCase{"NoTicketsGivesTheHeader",
                {"summary", "@draws.txt", "@empty.txt"},
                "",
                0,
                kSummaryHeader,
                ""},
        RunCase{"NoDrawLeavesBestEmpty",
                {"summary", "@junk.txt", "@tickets.txt"},
                "",
                0,
                std::string(kSummaryHeader) + "1 2 3;0;0;0;0;0;0;0;0;0;;\r\n"
                                              "5 12 17;0;0;0;0;0;0;0;0;0;;\r\n"
                                              "7 300 261;0;0;0;0;0;0;0;0;0;;\r\n",
                "Error - incorrect lines: 1 \n"},
        RunCase{"HeaderFollowsTheWidth",
                {"summary", "-b", "3", "@d3.txt", "-"},
                "4 5 9\n1\n",
                0,
                "ticket;draws;0;1;2;3;best;last best\r\n4 5 9;2;1;0;1;0;2;1\r\n"
                "1;2;1;1;0;0;1;2\r\n",
                ""},
        RunCase{"OutputFile",
                {"summary", "-o", "@s.csv", "@draws.txt", "@empty.txt"},
                "",
                0,
                kSummaryHeader,
                "",
                "s.csv"},
        RunCase{"MissingTicketFile",
                {"summary", "@draws.txt", "@missing.txt"},
                "",
                1,
                "",
                "quorlin-cli: Cannot open file \"@missing.txt\": No such file or directory\n"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Import, CliRun,
    ::testing::Values(
        RunCase{"OldestFirstIsReversed",
                {"import", "-b", "6", "-p", "49", "--oldest-first", "@raw.txt"},
                "",
                0,
                kRawImported,
                ""},
        RunCase{"NewestFirstKeepsTheOrder",
                {"import", "-b", "6", "-p", "49", "-"},
                kRaw6of49Head,
                0,
                "8 12 31 39 43 45\n5 10 11 22 25 27\n18 19 20 26 45 49\n",
                ""},
        RunCase{"RejectedLinesAreReported",
                {"import", "-b", "6", "-p", "49", "-"},
                "Draw; Date; Numbers\n"
                "8,12,31,39\n"
                "\r\n"
                "2. 03.02.1957 5,10,11,22,25,50\n"
                "3. 10.02.1957 7,19,20,26,7,49\n"
                "4. 17.02.1957 2,11,14,37,40,45\n",
                0,
                "2 11 14 37 40 45\n",
                "line 1: no numbers, 6 needed\n"
                "line 2: only 4 numbers, 6 needed\n"
                "line 4: 50 is outside 1..49\n"
                "line 5: 7 appears twice\n"},
        RunCase{"DropLastSkipsSupplementaryNumbers",
                {"import", "-b", "6", "-p", "49", "--drop-last", "1", "-"},
                "1. 01.01.2000 1,2,3,4,5,6 + 7\n",
                0,
                "1 2 3 4 5 6\n",
                ""},
        RunCase{"OutputFile",
                {"import", "-b", "6", "-p", "49", "--oldest-first", "-o", "@6x49.txt", "@raw.txt"},
                "",
                0,
                kRawImported,
                "",
                "6x49.txt"},
        RunCase{"NoAcceptedLine",
                {"import", "-b", "6", "-p", "49", "@junk.txt"},
                "",
                1,
                "",
                "line 1: no numbers, 6 needed\n"
                "quorlin-cli: no draw accepted from \"@junk.txt\"\n"},
        RunCase{"MissingRawFile",
                {"import", "-b", "6", "@missing.txt"},
                "",
                1,
                "",
                "quorlin-cli: Cannot open file \"@missing.txt\": No such file or directory\n"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Usage, CliRun,
    ::testing::Values(
        RunCase{"Help", {"--help"}, "", 0, std::string(kUsage) + "\n" + kHelp, ""},
        RunCase{"HelpOfACommand", {"export", "-h"}, "", 0, std::string(kUsage) + "\n" + kHelp, ""},
        RunCase{"Version", {"--version"}, "", 0, "quorlin-cli 1.0.0\n", ""},
        RunCase{"NoArguments", {}, "", 2, "", "quorlin-cli: no command given"},
        RunCase{"UnknownCommand", {"frob"}, "", 2, "", "quorlin-cli: unknown command 'frob'"},
        RunCase{"NoFiles",
                {"export"},
                "",
                2,
                "",
                "quorlin-cli: export needs DRAWFILE and TICKETFILE, got 0 file names"},
        RunCase{"TooManyFiles",
                {"summary", "a", "b", "c"},
                "",
                2,
                "",
                "quorlin-cli: summary needs DRAWFILE and TICKETFILE, got 3 file names"},
        RunCase{"BallsTooMany",
                {"export", "-b", "8", "a", "b"},
                "",
                2,
                "",
                "quorlin-cli: -b needs a number from 3 to 7, not '8'"},
        RunCase{"BallsTooFew",
                {"export", "--balls=2", "a", "b"},
                "",
                2,
                "",
                "quorlin-cli: --balls needs a number from 3 to 7, not '2'"},
        RunCase{"PoolTooSmall",
                {"summary", "-p9", "a", "b"},
                "",
                2,
                "",
                "quorlin-cli: -p needs a number from 10 to 80, not '9'"},
        RunCase{"PoolTooLarge",
                {"summary", "-p", "81", "a", "b"},
                "",
                2,
                "",
                "quorlin-cli: -p needs a number from 10 to 80, not '81'"},
        RunCase{"BallsNotANumber",
                {"export", "-b", "+5", "a", "b"},
                "",
                2,
                "",
                "quorlin-cli: -b needs a number from 3 to 7, not '+5'"},
        RunCase{"ValueMissing",
                {"export", "a", "b", "-b"},
                "",
                2,
                "",
                "quorlin-cli: option '-b' needs a value"},
        RunCase{"UnknownOption",
                {"export", "-x", "a", "b"},
                "",
                2,
                "",
                "quorlin-cli: unknown option '-x' for export"},
        RunCase{"AllIsForExportOnly",
                {"summary", "-a", "a", "b"},
                "",
                2,
                "",
                "quorlin-cli: unknown option '-a' for summary"},
        RunCase{"FlagWithAValue",
                {"export", "--all=yes", "a", "b"},
                "",
                2,
                "",
                "quorlin-cli: option '--all' takes no value"},
        RunCase{"ImportNeedsBalls",
                {"import", "@raw.txt"},
                "",
                2,
                "",
                "quorlin-cli: import needs -b N"},
        RunCase{"NegativeDropLast",
                {"import", "-b", "6", "--drop-last", "-1", "@raw.txt"},
                "",
                2,
                "",
                "quorlin-cli: --drop-last needs a number from 0 to 99, not '-1'"},
        RunCase{"BothFromStandardInput",
                {"export", "-", "-"},
                "",
                2,
                "",
                "quorlin-cli: only one of DRAWFILE and TICKETFILE can be standard input"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliRun, FailedReadLeavesAnEarlierOutputFileIntact) {
    TempDir dir;
    const std::string out = dir.put("out.csv", "earlier\r\n");
    dir.put("draws.txt", kDraws);
    FakeConsole console;
    EXPECT_EQ(
        runCli({"export", "-o", out, dir.file("draws.txt"), dir.file("missing.txt")}, console), 1);
    EXPECT_EQ(readFile(out), "earlier\r\n");
}

TEST(CliRun, StandardOutputThatFailsIsExitStatusOne) {
    TempDir dir;
    dir.put("draws.txt", kDraws);
    dir.put("tickets.txt", kTickets);
    FakeConsole console;
    console.outputFails = true;
    EXPECT_EQ(runCli({"export", dir.file("draws.txt"), dir.file("tickets.txt")}, console), 1);
    EXPECT_EQ(console.err, "quorlin-cli: Cannot write standard output: No space left on device\n");
}

} // namespace
} // namespace quorlin::test
