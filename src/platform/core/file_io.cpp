// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_io.h"

#include "errors.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorlin {

namespace {

std::string reason(int err) {
    return std::strerror(err);
}

// 0 or the errno of the failed call.
int writeAllOrErrno(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return 0;
}

int readAllOrErrno(int fd, std::string& out) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return 0;
        out.append(buffer, static_cast<size_t>(n));
    }
}

[[noreturn]] void failOpen(const std::string& path, const std::string& why) {
    throw FileError("Cannot open file \"" + path + "\": " + why);
}

[[noreturn]] void failCreate(const std::string& path, const std::string& why) {
    throw FileError("Cannot create file \"" + path + "\": " + why);
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

} // namespace

bool FileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

std::string ExtractFilePath(const std::string& path) {
    auto pos = path.find_last_of('/');
    return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

std::string ExtractFileName(const std::string& path) {
    auto pos = path.find_last_of('/');
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

namespace {

// Opens a regular file for reading; throws FileError naming the file otherwise.
int openRegularFile(const std::string& path, size_t& size) {
    // O_NONBLOCK so that a FIFO cannot hang the open; it is refused below as not a regular file.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        failOpen(path, reason(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        failOpen(path, reason(errno));
    if (S_ISDIR(st.st_mode))
        failOpen(path, "it is a directory");
    if (!S_ISREG(st.st_mode))
        failOpen(path, "it is not a regular file");
    size = static_cast<size_t>(st.st_size);
    return fd.release();
}

// Reads up to `room` bytes; 0 at the end of the file.
size_t readSome(int fd, const std::string& path, char* into, size_t room) {
    for (;;) {
        const ssize_t n = ::read(fd, into, room);
        if (n >= 0)
            return static_cast<size_t>(n);
        if (errno != EINTR)
            throw FileError("Cannot read file \"" + path + "\": " + reason(errno));
    }
}

} // namespace

std::string readFileBytes(const std::string& path) {
    size_t size = 0;
    Fd fd(openRegularFile(path, size));
    std::string bytes;
    // Read straight into the string: the file's size is known, and it may still grow.
    size_t used = 0;
    bytes.resize(size + 1);
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        const size_t n = readSome(fd.get(), path, bytes.data() + used, bytes.size() - used);
        if (n == 0)
            break;
        used += n;
    }
    bytes.resize(used);
    return bytes;
}

FileBlockReader::FileBlockReader(const std::string& path, size_t blockSize)
    : path_(path), buffer_(std::max<size_t>(blockSize, 1)) {
    fd_ = openRegularFile(path, size_);
}

FileBlockReader::~FileBlockReader() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::string_view FileBlockReader::next() {
    const size_t n = readSome(fd_, path_, buffer_.data(), buffer_.size());
    return {buffer_.data(), n};
}

Result<void> writeAll(int fd, std::string_view bytes) {
    if (const int err = writeAllOrErrno(fd, bytes))
        return Failure{reason(err)};
    return {};
}

Result<void> readAll(int fd, std::string& out) {
    if (const int err = readAllOrErrno(fd, out))
        return Failure{reason(err)};
    return {};
}

AtomicFileWriter::AtomicFileWriter(const std::string& path) : path_(path) {
    if (path.empty())
        failCreate(path, "no file name");
    struct stat target {};
    const bool exists = ::stat(path.c_str(), &target) == 0;
    if (exists && S_ISDIR(target.st_mode))
        failCreate(path, "it is a directory");
    if (exists && (S_ISCHR(target.st_mode) || S_ISFIFO(target.st_mode))) {
        // A character device or a FIFO has nothing to replace atomically: written directly.
        // O_NONBLOCK so that a FIFO nobody reads fails at once instead of hanging the open.
        fd_ = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0)
            failCreate(path, errno == ENXIO ? "no program is reading from it" : reason(errno));
        const int flags = ::fcntl(fd_, F_GETFL);
        if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0)
            fail(errno);
        return;
    }
    // A block device or a socket is never a place for an export.
    if (exists && !S_ISREG(target.st_mode))
        failCreate(path, "it is not a regular file");

    const std::string dir = ExtractFilePath(path);
    const std::string tmpl =
        (dir.empty() ? std::string("./") : dir) + "." + ExtractFileName(path) + ".XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0)
        failCreate(path, reason(errno));
    tmpPath_ = name.data();
    mode_ = exists ? (target.st_mode & 07777) : 0;
    if (!exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode_ = 0666 & ~mask;
    }
}

AtomicFileWriter::~AtomicFileWriter() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!tmpPath_.empty())
        ::unlink(tmpPath_.c_str());
}

void AtomicFileWriter::fail(int err) {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!tmpPath_.empty())
        ::unlink(tmpPath_.c_str());
    tmpPath_.clear();
    failCreate(path_, reason(err));
}

void AtomicFileWriter::write(std::string_view bytes) {
    if (fd_ < 0)
        failCreate(path_, "the file is closed");
    if (int err = writeAllOrErrno(fd_, bytes))
        fail(err);
}

void AtomicFileWriter::commit() {
    if (fd_ < 0)
        failCreate(path_, "the file is closed");
    if (tmpPath_.empty()) {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            failCreate(path_, reason(errno));
        return;
    }
    if (::fchmod(fd_, mode_) != 0 || ::fsync(fd_) != 0)
        fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        fail(errno);
    if (::rename(tmpPath_.c_str(), path_.c_str()) != 0)
        fail(errno);
    tmpPath_.clear();
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    AtomicFileWriter writer(path);
    writer.write(bytes);
    writer.commit();
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    forEachLine(text, [&](std::string_view line, size_t) { lines.emplace_back(line); });
    return lines;
}

} // namespace quorlin
