// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/result.h"

#include <optional>
#include <string>

namespace quorlin {

// The ticket box kept between runs as a file in the user's data folder. A kept file that cannot
// be read is left alone and nothing is kept that run. A save that fails is tried again at the
// next one, since the disk may have been freed or the folder mended meanwhile.
class TicketKeeper {
public:
    static constexpr const char* kFileName = "tickets.txt";
    // A larger kept file is no ticket box's: it is refused and left alone.
    static constexpr size_t kMaxBytes = 10'000'000;

    // Nothing is kept without a data folder.
    explicit TicketKeeper(const std::string& dataDir);

    // Whether saves still write the file.
    bool keeping() const { return !path_.empty(); }
    // The file the tickets are kept in; empty once they are not kept.
    const std::string& path() const { return path_; }

    // The tickets kept from the last run, none when no file was kept, or why the file cannot
    // be read; after a failure nothing is kept this run.
    Result<std::optional<std::string>> restore();
    // Writes `text` when it differs from what was last read or written; a failure says why,
    // and the next save tries again. A text larger than kMaxBytes, which the next start would
    // refuse, is not written: that is a failure too, and the file keeps what it held.
    Result<void> save(const std::string& text);
    // What the kept file holds when another program (another window on the same data folder)
    // changed it since it was last read or written here; none when it did not, or when the
    // file is gone or cannot be read, as a save then takes nothing from anyone.
    std::optional<std::string> changedElsewhere() const;
    // The other program's text is taken: it is what the file holds, so nothing is to be saved.
    void adopt(std::string theirs);

    // Whether the last save failed, so that what the box holds may not be on the disk.
    bool failing() const { return failing_; }
    // Why the last save failed, naming the file or folder.
    const std::string& problem() const { return problem_; }

private:
    std::string dataDir_;
    std::string path_;
    std::string kept_; // as last read or written
    bool failing_ = false;
    std::string problem_;
};

} // namespace quorlin
