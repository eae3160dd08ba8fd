// SPDX-License-Identifier: GPL-3.0-or-later
#include "draw_file.h"

#include "number_line.h"
#include "platform/core/file_io.h"
#include "platform/core/text_utils.h"

#include <algorithm>
#include <utility>

namespace quorlin {

DrawFileReader::DrawFileReader(int balls, size_t sizeHint)
    : DrawFileReader(Game{balls, Game::kMaxPool}, sizeHint) {}

DrawFileReader::DrawFileReader(const Game& game, size_t sizeHint)
    : balls_(game.balls), game_(game), result_{DrawTable(game.balls, game.extras), {}, {}},
      buffer_(static_cast<size_t>(std::max(game.balls, 1)), 0),
      extraBuffer_(static_cast<size_t>(game.extras), 0) {
    const int balls = balls_;
    // The shortest draw line is a digit and a blank per ball, so this bounds the draws; the
    // room not taken is never touched and costs no memory. Past 16 million draws (a file of
    // hundreds of megabytes) the table grows as it goes instead of asking for it all at once.
    const size_t bound = sizeHint / (2 * static_cast<size_t>(std::max(balls, 1))) + 1;
    result_.draws.reserve(static_cast<int>(std::min<size_t>(bound, 1u << 24)));
}

void DrawFileReader::feed(std::string_view block) {
    if (block.empty())
        return;
    if (started_) {
        feedLines(block);
        return;
    }
    // A byte-order mark may itself arrive split, so the first three bytes are gathered.
    if (pending_.empty() && block.size() >= 3) {
        start(block);
        return;
    }
    pending_ += block;
    if (pending_.size() >= 3)
        start(std::exchange(pending_, std::string()));
}

void DrawFileReader::start(std::string_view head) {
    started_ = true;
    feedLines(withoutByteOrderMark(head));
}

void DrawFileReader::feedLines(std::string_view block) {
    auto isEnd = [](char c) { return c == '\r' || c == '\n'; };
    size_t pos = 0;
    if (afterCr_ && !block.empty()) {
        afterCr_ = false;
        if (block[0] == '\n')
            pos = 1;
    }
    // Past the end of the line begun in an earlier block, or its end is later still.
    auto skipLineEnd = [&](size_t at) {
        if (block[at] == '\r' && at + 1 == block.size())
            afterCr_ = true;
        return at + (block[at] == '\r' && at + 1 < block.size() && block[at + 1] == '\n' ? 2 : 1);
    };
    if (!pending_.empty()) {
        size_t end = pos;
        while (end < block.size() && !isEnd(block[end]))
            ++end;
        pending_ += block.substr(pos, end - pos);
        if (end == block.size())
            return;
        readLine(pending_);
        pending_.clear();
        pos = skipLineEnd(end);
    }
    size_t last = block.size();
    while (last > pos && !isEnd(block[last - 1]))
        --last;
    if (last > pos) {
        forEachLine(block.substr(pos, last - pos),
                    [&](std::string_view line, size_t) { readLine(line); });
        if (block[last - 1] == '\r' && last == block.size())
            afterCr_ = true;
    }
    pending_.assign(block.substr(std::max(last, pos)));
}

void DrawFileReader::readLine(std::string_view line) {
    if (game_.hasExtra()) {
        readExtraLine(line);
        return;
    }
    const size_t number = ++lines_;
    const DrawLineCheck check = readDrawLine(line, balls_, buffer_.data());
    if (!check.ok()) {
        result_.incorrectLines.push_back(number);
        if (result_.faults.size() < kExplainedFaults)
            result_.faults.push_back({number, check.reason(balls_)});
        return;
    }
    SortNumbers(buffer_.data(), balls_ - 1);
    result_.draws.append(buffer_.data());
}

void DrawFileReader::readExtraLine(std::string_view line) {
    const size_t number = ++lines_;
    Result<void> read = readExtraDrawLine(line, game_, buffer_.data(), extraBuffer_.data());
    if (!read) {
        result_.incorrectLines.push_back(number);
        if (result_.faults.size() < kExplainedFaults)
            result_.faults.push_back({number, std::move(read).failure().message});
        return;
    }
    SortNumbers(buffer_.data(), balls_ - 1);
    SortNumbers(extraBuffer_.data(), game_.extras - 1);
    result_.draws.append(buffer_.data(), extraBuffer_.data());
}

DrawFileContents DrawFileReader::finish() {
    if (!started_)
        start(std::exchange(pending_, std::string()));
    if (!pending_.empty())
        readLine(pending_);
    pending_.clear();
    std::reverse(result_.incorrectLines.begin(), result_.incorrectLines.end());
    return std::move(result_);
}

DrawFileContents parseDrawFile(std::string_view bytes, int balls) {
    DrawFileReader reader(balls, bytes.size());
    reader.feed(bytes);
    return reader.finish();
}

DrawFileContents parseDrawFile(std::string_view bytes, const Game& game) {
    DrawFileReader reader(game, bytes.size());
    reader.feed(bytes);
    return reader.finish();
}

Result<DrawFileContents> readDrawFile(const std::string& path, int balls) {
    return readDrawFile(path, balls, {});
}

Result<DrawFileContents>
readDrawFile(const std::string& path, int balls,
             const std::function<void(size_t read, size_t size)>& progress) {
    return readDrawFile(path, Game{balls, Game::kMaxPool}, progress);
}

Result<DrawFileContents>
readDrawFile(const std::string& path, const Game& game,
             const std::function<void(size_t read, size_t size)>& progress) {
    QUORLIN_TRY(file, FileBlockReader::open(path));
    DrawFileReader reader(game, file.sizeHint());
    for (;;) {
        QUORLIN_TRY(block, file.next());
        if (block.empty())
            break;
        reader.feed(block);
        const size_t read = file.bytesRead();
        if (progress)
            progress(read, std::max(read, file.sizeHint()));
    }
    return reader.finish();
}

std::string incorrectLinesMessage(const std::vector<size_t>& incorrectLines) {
    if (incorrectLines.empty())
        return {};
    std::string text = "Error - incorrect lines: ";
    const size_t listed = std::min(incorrectLines.size(), kListedIncorrectLines);
    for (size_t i = 0; i < listed; ++i) {
        text += std::to_string(incorrectLines[i]);
        text += ' ';
    }
    if (listed < incorrectLines.size())
        text += "and " + withThousands(incorrectLines.size() - listed) + " more";
    return text;
}

std::string incorrectLinesDetails(const DrawFileContents& contents) {
    std::string text;
    for (const LineFault& fault : contents.faults) {
        text += "line " + std::to_string(fault.line) + ": " + fault.reason + "\n";
    }
    const size_t more = contents.incorrectLines.size() - contents.faults.size();
    if (more > 0)
        text += "and " + withThousands(more) + " more\n";
    return text;
}

std::string_view withoutByteOrderMark(std::string_view bytes) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (bytes.substr(0, kBom.size()) == kBom)
        bytes.remove_prefix(kBom.size());
    return bytes;
}

} // namespace quorlin
