// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/result.h"

#include <optional>
#include <string>

namespace quorlin {

// The ticket box kept between runs as a file in the user's data folder. A kept file that cannot
// be read is left alone and nothing is kept that run; a save that fails is told once and
// keeping stops, since every later save would fail the same way.
class TicketKeeper {
public:
    static constexpr const char* kFileName = "tickets.txt";

    // Nothing is kept without a data folder.
    explicit TicketKeeper(const std::string& dataDir);

    // Whether saves still write the file.
    bool keeping() const { return !path_.empty(); }
    // The file the tickets are kept in; empty once they are not kept.
    const std::string& path() const { return path_; }

    // The tickets kept from the last run, none when no file was kept, or why the file cannot
    // be read; after a failure nothing is kept this run.
    Result<std::optional<std::string>> restore();
    // Writes `text` when it differs from what was last read or written. The failure's message
    // is the one to show; every later save does nothing.
    Result<void> save(const std::string& text);

private:
    std::string dataDir_;
    std::string path_;
    std::string kept_; // as last read or written
};

} // namespace quorlin
