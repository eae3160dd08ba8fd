// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace quorlin {

class Console;
struct CliOptions;

// A command's work: the exit status for the options parsed.
using CommandRun = int (*)(const CliOptions&, Console&);

enum class CliCommand { Help, Version, Run };

struct CliOptions {
    CliCommand command = CliCommand::Help;
    CommandRun run = nullptr; // the command's, with Run
    int balls = 7;
    int poolSize = 35;
    int extras = 0;     // -e: extra numbers from a second drum; 0: none
    int extraPool = 0;  // -q: that drum's size
    bool bonus = false; // --bonus: one bonus number from the same drum
    bool all = false;
    bool oldestFirst = false;
    int dropLast = 0;
    int from = 0; // the range's first and last draw in grid numbers; 0: not given
    int to = 0;
    bool expected = false;
    int top = 0;        // rank: the length of the best combinations' list; 0: rank the tickets
    std::string output; // empty: standard output
    std::vector<std::string> files; // DRAWFILE [TICKETFILE], or RAWFILE; "-" is standard input
};

// A command line that cannot be run; the message says what is wrong with it.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Game;

// The game the options name, its extra part and all.
Game cliGame(const CliOptions& options);

// args without the program name. Throws UsageError.
CliOptions parseCommandLine(const std::vector<std::string>& args);

// Both are made from the tables of commands and options, so they always list what is accepted.
extern const std::string kUsage;
extern const std::string kHelp;

} // namespace quorlin
