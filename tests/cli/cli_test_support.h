#pragma once

#include "cli/cli.h"
#include "platform/core/errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace quorlin::test {

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string fixture(const std::string& name) {
    return readFile(std::filesystem::path(QUORLIN_CLI_FIXTURES) / name);
}

// A fresh folder per test, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("quorlin-cli-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::string put(const std::string& name, std::string_view bytes) const {
        writeFile(path_ / name, bytes);
        return file(name);
    }

private:
    std::filesystem::path path_;
};

// Standard streams held in memory.
class FakeConsole : public Console {
public:
    std::string input;
    std::string out;
    std::string err;
    bool outputFails = false;

    std::string readInput() override { return input; }
    void writeOutput(std::string_view bytes) override {
        if (outputFails)
            throw FileError("Cannot write standard output: No space left on device");
        out += bytes;
    }
    void writeError(std::string_view text) override { err += text; }
};

} // namespace quorlin::test
