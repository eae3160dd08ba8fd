// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "draw_table.h"
#include "game.h"
#include "platform/core/result.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorlin {

struct LineFault {
    size_t line; // from 1
    std::string reason;
};

struct DrawFileContents {
    DrawTable draws;                    // the valid lines in file order, each sorted
    std::vector<size_t> incorrectLines; // file line numbers from 1, descending
    std::vector<LineFault> faults;      // why, for the first kExplainedFaults lines, ascending
};

constexpr size_t kExplainedFaults = 1000;

// Applies the draw-line rules to a file's bytes as they arrive, block by block: a line may be
// split anywhere between blocks (a CR LF too) and the result is the same as for the whole file.
class DrawFileReader {
public:
    // sizeHint, the file's size if known, reserves room for every draw it could hold at once.
    explicit DrawFileReader(int balls, size_t sizeHint = 0);
    // A game's draw lines: those of a game with an extra part hold its extra numbers after a
    // "+"; a game without one reads as by its ball count.
    explicit DrawFileReader(const Game& game, size_t sizeHint = 0);
    void feed(std::string_view block);
    // The last line, which needs no line end; the reader is spent afterwards.
    DrawFileContents finish();

private:
    // The first bytes, a byte-order mark and all.
    void start(std::string_view head);
    void feedLines(std::string_view block);
    void readLine(std::string_view line);
    void readExtraLine(std::string_view line);

    int balls_;
    Game game_;
    DrawFileContents result_;
    std::vector<uint8_t> buffer_;
    std::vector<uint8_t> extraBuffer_;
    std::string pending_; // bytes of a line not ended yet (before the first line: its start)
    size_t lines_ = 0;
    bool started_ = false; // a leading byte-order mark is dealt with
    bool afterCr_ = false; // the last block ended in CR: an LF opening the next one belongs to it
};

// Applies the draw-line rules to a whole file's bytes, in one pass.
DrawFileContents parseDrawFile(std::string_view bytes, int balls);
DrawFileContents parseDrawFile(std::string_view bytes, const Game& game);

// Reads a draw file a block at a time; a failure names the file that cannot be read.
Result<DrawFileContents> readDrawFile(const std::string& path, int balls);
// The same, telling `progress` the bytes read so far and the file's size after every block.
Result<DrawFileContents>
readDrawFile(const std::string& path, int balls,
             const std::function<void(size_t read, size_t size)>& progress);
// A game's file, its extra numbers and all.
Result<DrawFileContents>
readDrawFile(const std::string& path, const Game& game,
             const std::function<void(size_t read, size_t size)>& progress = {});

// The line numbers a report lists before it says how many more there are.
constexpr size_t kListedIncorrectLines = 1000;

// "Error - incorrect lines: 9 4 " for lines 9 and 4, as the command line and the window's report
// write them; past kListedIncorrectLines lines, the first ones and "and 2,500 more", so that a
// file of millions of bad lines gives a message of a few kilobytes. Empty when there is none.
std::string incorrectLinesMessage(const std::vector<size_t>& incorrectLines);

// One line per explained fault ("line 12: 6 numbers, 7 needed"), then how many more there are.
std::string incorrectLinesDetails(const DrawFileContents& contents);

// A leading UTF-8 byte-order mark, as some editors write, is no part of the first line.
std::string_view withoutByteOrderMark(std::string_view bytes);

} // namespace quorlin
