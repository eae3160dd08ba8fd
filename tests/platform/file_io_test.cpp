// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/errors.h"
#include "platform/core/file_io.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace quorlin;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

class FileIo : public testing::Test {
protected:
    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string contents(const std::string& p) const {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> entries(const fs::path& where) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(where))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The failure must name the file it was about.
    template <typename Fn> std::string failureOf(Fn&& fn) {
        try {
            fn();
        } catch (const FileError& e) {
            return e.what();
        }
        ADD_FAILURE() << "no FileError";
        return {};
    }

    quorlin::test::TempDir folder;
    const fs::path dir = folder.path();
};

} // namespace

TEST_F(FileIo, WriteFileAtomicallyWritesTheBytesAndReplacesAnEarlierFile) {
    const std::string target = path("out.csv");
    const std::string bytes = "02;00;03;\r\n\0\xFF;\r\n"s;
    writeFileAtomically(target, bytes);
    EXPECT_EQ(contents(target), bytes);
    writeFileAtomically(target, "1;\r\n");
    EXPECT_EQ(contents(target), "1;\r\n");
    writeFileAtomically(target, "");
    EXPECT_EQ(contents(target), "");
    EXPECT_EQ(entries(dir), std::vector<std::string>{"out.csv"});
    EXPECT_EQ(readFileBytes(target), "");
}

TEST_F(FileIo, WriteFileAtomicallyFailsNamingTheFileAndLeavesNoTemporaryFile) {
    fs::create_directory(dir / "taken");
    writeFileAtomically(path("keep.txt"), "kept");
    const std::string targets[] = {path("taken"), path("missing/out.csv"),
                                   path("missing/deeper/out.csv")};
    for (const auto& target : targets) {
        SCOPED_TRACE(target);
        const std::string message = failureOf([&] { writeFileAtomically(target, "1;\r\n"); });
        EXPECT_NE(message.find(target), std::string::npos) << message;
        EXPECT_EQ(entries(dir), (std::vector<std::string>{"keep.txt", "taken"}));
        EXPECT_TRUE(fs::is_empty(dir / "taken"));
    }
    EXPECT_EQ(contents(path("keep.txt")), "kept");
}

TEST_F(FileIo, ReadFileBytesRefusesWhatIsNotARegularFileNamingIt) {
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    const std::string targets[] = {path("folder"), path("fifo"), "/dev/zero", path("absent.txt")};
    for (const auto& target : targets) {
        SCOPED_TRACE(target);
        const std::string message = failureOf([&] { readFileBytes(target); });
        EXPECT_NE(message.find(target), std::string::npos) << message;
    }
}

TEST_F(FileIo, ReadFileBytesReturnsEveryByte) {
    std::string bytes = "1 2 3\r\n4\0 5\r6\n"s;
    bytes += std::string(200000, '7');
    writeFileAtomically(path("draws.txt"), bytes);
    EXPECT_EQ(readFileBytes(path("draws.txt")), bytes);
    EXPECT_TRUE(FileExists(path("draws.txt")));
    EXPECT_TRUE(FileExists(dir.string()));
    EXPECT_FALSE(FileExists(path("absent.txt")));
}

TEST(SplitLines, EndsLinesAtCrLfCrAndLf) {
    using L = std::vector<std::string>;
    const std::pair<std::string, L> cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\n", {""}},
        {"\r\r\n\n", {"", "", ""}},
        {"a\0b\nc"s, {"a\0b"s, "c"}},
        {"a\r", {"a"}},
        {"\r", {""}},
        {"a\rb\rc", {"a", "b", "c"}},
        {"a\r\rb\nc\r\n", {"a", "", "b", "c"}},
    };
    for (const auto& [text, lines] : cases) {
        EXPECT_EQ(splitLines(text), lines);
    }
    std::vector<size_t> numbers;
    forEachLine("x\ny\r\nz", [&](std::string_view, size_t n) { numbers.push_back(n); });
    EXPECT_EQ(numbers, (std::vector<size_t>{1, 2, 3}));
}

TEST(FilePaths, SplitAtTheLastSlash) {
    struct Case {
        std::string path, dir, name;
    };
    const Case cases[] = {
        {"data/7x35.txt", "data/", "7x35.txt"},
        {"7x35.txt", "", "7x35.txt"},
        {"/a/b/", "/a/b/", ""},
        {"/x", "/", "x"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFilePath(c.path), c.dir) << c.path;
        EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
    }
    EXPECT_FALSE(FileExists(""));
}
