// SPDX-License-Identifier: GPL-3.0-or-later
#include "ticket_keeper.h"

#include "game_files.h"
#include "platform/core/file_io.h"

#include <exception>

namespace quorlin {

namespace {

std::string withFullStop(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

} // namespace

TicketKeeper::TicketKeeper(const std::string& dataDir)
    : dataDir_(dataDir), path_(dataDir.empty() ? std::string() : dataDir + kFileName) {}

Result<std::optional<std::string>> TicketKeeper::restore() {
    if (path_.empty() || !FileExists(path_))
        return std::optional<std::string>();
    try {
        kept_ = readFileBytes(path_);
    } catch (const std::exception& e) {
        // Saving over it would lose whatever it holds: the user may mend it by hand.
        path_.clear();
        return Failure{
            "The tickets kept from the last run cannot be read: " + withFullStop(e.what()) +
            "\nThe file is left as it is, and the tickets typed in this run are not "
            "kept."};
    }
    return std::optional<std::string>(kept_);
}

Result<void> TicketKeeper::save(const std::string& text) {
    if (path_.empty() || text == kept_)
        return {};
    std::string problem;
    if (Result<void> dir = makeDataDirFor(dataDir_, path_); !dir) {
        problem = dir.error();
    } else {
        try {
            writeFileAtomically(path_, text);
            kept_ = text;
            return {};
        } catch (const std::exception& e) {
            problem = e.what();
        }
    }
    path_.clear();
    return Failure{"The tickets cannot be kept: " + withFullStop(problem) +
                   " They are not kept for the rest of this run"};
}

} // namespace quorlin
