#include "import_preview.h"

#include "draws/draw_file.h"
#include "draws/number_line.h"
#include "platform/core/file_io.h"

#include <algorithm>

namespace quorlin {

namespace {

bool isEmptyLine(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

std::optional<LineDate> asDate(std::string_view a, std::string_view b, std::string_view c) {
    // Runs this long could only be read as a date by accident.
    if (a.size() > 4 || b.size() > 2 || c.size() > 4)
        return std::nullopt;
    LineDate d;
    if (a.size() == 4 && c.size() <= 2)
        d = {static_cast<int>(digitRunValue(a)), static_cast<int>(digitRunValue(b)),
             static_cast<int>(digitRunValue(c))};
    else if (c.size() == 4 && a.size() <= 2)
        d = {static_cast<int>(digitRunValue(c)), static_cast<int>(digitRunValue(b)),
             static_cast<int>(digitRunValue(a))};
    else
        return std::nullopt;
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31)
        return std::nullopt;
    return d;
}

std::string joined(const std::vector<std::string>& runs) {
    std::string out;
    for (const auto& r : runs) {
        if (!out.empty())
            out += ' ';
        out += r;
    }
    return out.empty() ? std::string("none") : out;
}

} // namespace

std::optional<LineDate> lineDate(std::string_view line) {
    // Three runs of digits in a row, each pair joined by the same one separator.
    auto joinedBy = [&](std::string_view a, std::string_view b) -> char {
        const size_t end = static_cast<size_t>(a.data() + a.size() - line.data());
        const char c = line[end];
        const bool one = b.data() == a.data() + a.size() + 1;
        return one && (c == '.' || c == '-' || c == '/') ? c : '\0';
    };
    std::string_view a;
    std::string_view b;
    std::optional<LineDate> date;
    forEachNumber<Separators::AnyOther>(line, [&](std::string_view c) {
        if (!a.empty()) {
            const char sep = joinedBy(a, b);
            if (sep != '\0' && joinedBy(b, c) == sep)
                date = asDate(a, b, c);
        }
        a = b;
        b = c;
        return !date;
    });
    return date;
}

FoundOrder orderFromDates(std::string_view bytes, const RawImportResult& result) {
    if (result.firstAcceptedLine == 0 || result.firstAcceptedLine == result.lastAcceptedLine)
        return FoundOrder::Unknown;
    std::optional<LineDate> first;
    std::optional<LineDate> last;
    forEachLine(withoutByteOrderMark(bytes), [&](std::string_view line, size_t number) {
        if (number == result.firstAcceptedLine)
            first = lineDate(line);
        if (number == result.lastAcceptedLine)
            last = lineDate(line);
    });
    if (!first || !last || *first == *last)
        return FoundOrder::Unknown;
    return *first < *last ? FoundOrder::OldestFirst : FoundOrder::NewestFirst;
}

LineSplit splitFirstLine(std::string_view bytes, const RawImportOptions& options) {
    LineSplit split;
    forEachLine(withoutByteOrderMark(bytes), [&](std::string_view line, size_t number) {
        if (split.lineNumber != 0 || isEmptyLine(line))
            return;
        split.lineNumber = number;
        split.text = std::string(line);
    });
    const ImportLineSplit runs =
        splitImportLine(numberRuns(split.text), options.balls, options.dropLast);
    auto strings = [&](size_t from, size_t to) {
        return std::vector<std::string>(runs.runs.begin() + static_cast<std::ptrdiff_t>(from),
                                        runs.runs.begin() + static_cast<std::ptrdiff_t>(to));
    };
    split.skipped = strings(0, runs.drawStart);
    split.draw = strings(runs.drawStart, runs.dropStart);
    split.dropped = strings(runs.dropStart, runs.runs.size());
    return split;
}

ImportPreview previewImport(std::string_view bytes, const RawImportOptions& options) {
    ImportPreview preview;
    preview.result = importRawDraws(bytes, options);
    preview.foundOrder = orderFromDates(bytes, preview.result);
    preview.firstLine = splitFirstLine(bytes, options);
    const std::string& file = preview.result.drawFile;
    if (!file.empty()) {
        preview.newestDraw = file.substr(0, file.find('\n'));
        const size_t lastStart = file.rfind('\n', file.size() - 2);
        preview.oldestDraw = file.substr(lastStart == std::string::npos ? 0 : lastStart + 1);
        preview.oldestDraw.pop_back();
    }
    return preview;
}

std::string importSummary(const ImportPreview& preview) {
    const RawImportResult& r = preview.result;
    const size_t accepted = static_cast<size_t>(r.accepted);
    std::string text = withThousands(accepted) + (accepted == 1 ? " line" : " lines") +
                       " accepted, " + withThousands(r.rejections.size()) + " rejected.\n";
    if (accepted > 0)
        text +=
            "Newest draw: " + preview.newestDraw + "\nOldest draw: " + preview.oldestDraw + "\n";
    if (!r.rejections.empty()) {
        text += "Rejected:\n";
        const size_t shown = std::min(r.rejections.size(), kPreviewRejections);
        for (size_t i = 0; i < shown; ++i)
            text += "  " + r.rejections[i] + "\n";
        if (r.rejections.size() > shown)
            text += "  and " + withThousands(r.rejections.size() - shown) + " more\n";
    }
    return text;
}

std::string firstLineText(const LineSplit& split) {
    if (split.lineNumber == 0)
        return "The file holds no lines.";
    // A line of a million characters would make the window as wide as it.
    constexpr size_t kLongest = 120;
    std::string shown = split.text;
    if (shown.size() > kLongest) {
        size_t cut = kLongest;
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80)
            --cut;
        shown = shown.substr(0, cut) + "...";
    }
    std::string text = "Line " + std::to_string(split.lineNumber) + ": " + shown + "\n";
    if (split.draw.empty())
        return text + "too few numbers for a draw";
    return text + "skipped: " + joined(split.skipped) + "\ndraw: " + joined(split.draw) +
           "\ndropped: " + joined(split.dropped);
}

bool importReadsMost(const RawImportResult& result) {
    const size_t lines = static_cast<size_t>(result.accepted) + result.rejections.size();
    return result.accepted > 0 && static_cast<size_t>(result.accepted) * 2 > lines;
}

} // namespace quorlin
