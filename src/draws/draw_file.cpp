#include "draw_file.h"

#include "number_line.h"
#include "platform/core/file_io.h"

#include <algorithm>

namespace quorlin {

DrawFileContents parseDrawFile(std::string_view bytes, int balls) {
    DrawFileContents result{DrawTable(balls), {}, {}};
    std::vector<uint8_t> buffer(static_cast<size_t>(std::max(balls, 1)), 0);
    // At most one draw per line end, plus a last line without one: no regrowth while loading.
    const size_t lineEnds = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    result.draws.reserve(static_cast<int>(std::min<size_t>(lineEnds + 1, 1u << 26)));
    forEachLine(withoutByteOrderMark(bytes), [&](std::string_view line, size_t number) {
        if (!readDrawLine(line, balls, buffer.data())) {
            result.incorrectLines.push_back(number);
            if (result.faults.size() < kExplainedFaults)
                result.faults.push_back({number, drawLineFault(line, balls)});
            return;
        }
        SortNumbers(buffer.data(), balls - 1);
        result.draws.append(buffer.data());
    });
    std::reverse(result.incorrectLines.begin(), result.incorrectLines.end());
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

std::string incorrectLinesDetails(const DrawFileContents& contents) {
    std::string text;
    for (const LineFault& fault : contents.faults) {
        text += "line " + std::to_string(fault.line) + ": " + fault.reason + "\n";
    }
    const size_t more = contents.incorrectLines.size() - contents.faults.size();
    if (more > 0)
        text += "and " + std::to_string(more) + " more\n";
    return text;
}

std::string_view withoutByteOrderMark(std::string_view bytes) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (bytes.substr(0, kBom.size()) == kBom)
        bytes.remove_prefix(kBom.size());
    return bytes;
}

} // namespace quorlin
