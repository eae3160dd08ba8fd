#include "draw_file.h"

#include "number_line.h"
#include "platform/core/file_io.h"

#include <algorithm>

namespace quorlin {

DrawFileContents parseDrawFile(std::string_view bytes, int balls) {
    DrawFileContents result{DrawTable(balls), {}};
    std::vector<uint8_t> buffer(static_cast<size_t>(std::max(balls, 1)), 0);
    forEachLine(bytes, [&](std::string_view line, size_t number) {
        if (!IsDrawLine(line, balls)) {
            result.incorrectLines.push_back(number);
            return;
        }
        ParseNumbers(line, buffer.data(), balls - 1);
        SortNumbers(buffer.data(), balls - 1);
        result.draws.append(buffer.data());
    });
    std::reverse(result.incorrectLines.begin(), result.incorrectLines.end());
    result.draws.renew();
    return result;
}

std::string incorrectLinesMessage(const std::vector<size_t>& incorrectLines) {
    if (incorrectLines.empty())
        return {};
    std::string text = "Error - incorrect lines: ";
    for (size_t n : incorrectLines) {
        text += std::to_string(n);
        text += ' ';
    }
    return text;
}

} // namespace quorlin
