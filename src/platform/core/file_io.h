#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

// True when something exists at the path (a directory too: reading it then reports why it fails).
bool FileExists(const std::string& path);
// The directory part of a path, ending with a separator; empty when there is none.
std::string ExtractFilePath(const std::string& path);
std::string ExtractFileName(const std::string& path);

// Reads a whole regular file; throws FileError naming the file otherwise.
std::string readFileBytes(const std::string& path);

// Writes through a temporary file beside the target and renames it into place, so a failure
// leaves any earlier file untouched; throws FileError naming the file. A character device or a
// FIFO (/dev/null, a pipe) is written directly, as there is no file to replace.
void writeFileAtomically(const std::string& path, std::string_view bytes);

// The same, for bytes written a block at a time: nothing replaces the target until commit(),
// and a writer dropped before it leaves no trace. Throws FileError naming the file.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const std::string& path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void write(std::string_view bytes);
    void commit();

private:
    [[noreturn]] void fail(int err);
    std::string path_;
    std::string tmpPath_; // empty when writing to a device or FIFO directly
    int fd_ = -1;
    unsigned mode_ = 0;
};

// Calls fn(line, lineNumber from 1) for each line: lines end at CR LF, CR or LF, the last line
// needs no terminator and a terminator at the very end adds no empty line.
void forEachLine(std::string_view text, const std::function<void(std::string_view, size_t)>& fn);
std::vector<std::string> splitLines(std::string_view text);

} // namespace quorlin
