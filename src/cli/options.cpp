#include "options.h"

#include <optional>
#include <string_view>

namespace quorlin {

const char* const kUsage =
    "Usage: quorlin-cli export [-b N] [-p N] [-a] [-o FILE] DRAWFILE TICKETFILE\n"
    "       quorlin-cli summary [-b N] [-p N] [-o FILE] DRAWFILE TICKETFILE\n"
    "       quorlin-cli import -b N [-p N] [--oldest-first] [--drop-last K] [-o FILE] RAWFILE\n"
    "       quorlin-cli -h | --help | --version\n";

const char* const kHelp =
    "Checks tickets against a draw history, and converts downloaded histories, without a "
    "window.\n"
    "\n"
    "  export   the hit counts of every ticket in every draw, semicolon-separated, exactly as\n"
    "           the window's Export writes them (with -a every column)\n"
    "  summary  per ticket: draws checked, draws with 0..B hits, best count, newest draw with it\n"
    "  import   a downloaded history (\"1. 27.01.1957 8,12,31,39,43,45\") as a draw file\n"
    "\n"
    "Options:\n"
    "  -b, --balls N       numbers per draw, 3..7 (default 7; import needs it)\n"
    "  -p, --pool N        pool size, 10..80 (default 35)\n"
    "  -a, --all           export every column, not only the hit counts\n"
    "  -o, --output FILE   write FILE, replaced as a whole, instead of standard output\n"
    "      --oldest-first  import: the input runs oldest to newest\n"
    "      --drop-last K   import: ignore the last K numbers of a line (supplementary numbers)\n"
    "  -h, --help          show this help\n"
    "      --version       show the version\n"
    "\n"
    "TICKETFILE holds one ticket per line. A file name \"-\" reads standard input; \"-o -\"\n"
    "writes standard output.\n"
    "Exit status: 0 done; 1 a file could not be read or written, or import accepted no line;\n"
    "2 a bad option or value.\n";

namespace {

struct OptionInfo {
    char shortName; // 0: long only
    std::string_view longName;
    bool takesValue;
};

constexpr OptionInfo kOptions[] = {
    {'b', "balls", true},       {'p', "pool", true},    {'a', "all", false},  {'o', "output", true},
    {0, "oldest-first", false}, {0, "drop-last", true}, {'h', "help", false}, {0, "version", false},
};

int parseValue(std::string_view option, std::string_view text, int low, int high) {
    long long value = 0;
    bool ok = !text.empty() && text.size() <= 9;
    for (char c : text) {
        if (c < '0' || c > '9') {
            ok = false;
            break;
        }
        value = value * 10 + (c - '0');
    }
    if (!ok || value < low || value > high)
        throw UsageError(std::string(option) + " needs a number from " + std::to_string(low) +
                         " to " + std::to_string(high) + ", not '" + std::string(text) + "'");
    return static_cast<int>(value);
}

bool allowed(CliCommand command, std::string_view longName) {
    if (longName == "all")
        return command == CliCommand::Export;
    if (longName == "oldest-first" || longName == "drop-last")
        return command == CliCommand::Import;
    return true;
}

} // namespace

CliOptions parseCommandLine(const std::vector<std::string>& args) {
    CliOptions options;
    if (args.empty())
        throw UsageError("no command given");
    size_t i = 0;
    const std::string& first = args[0];
    if (first == "export") {
        options.command = CliCommand::Export;
        ++i;
    } else if (first == "summary") {
        options.command = CliCommand::Summary;
        ++i;
    } else if (first == "import") {
        options.command = CliCommand::Import;
        ++i;
    } else if (first.empty() || first[0] != '-') {
        throw UsageError("unknown command '" + first + "'");
    }
    const bool hasCommand = i == 1;

    bool ballsGiven = false;
    bool optionsEnded = false;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            options.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const OptionInfo* known = nullptr;
        std::optional<std::string> value;
        std::string shownName;
        if (arg.rfind("--", 0) == 0) {
            std::string_view name = std::string_view(arg).substr(2);
            if (auto eq = name.find('='); eq != std::string_view::npos) {
                value = std::string(name.substr(eq + 1));
                name = name.substr(0, eq);
            }
            for (const auto& s : kOptions)
                if (s.longName == name)
                    known = &s;
            shownName = "--" + std::string(name);
        } else {
            for (const auto& s : kOptions)
                if (s.shortName != 0 && s.shortName == arg[1])
                    known = &s;
            shownName = arg.substr(0, 2);
            if (arg.size() > 2)
                value = arg.substr(2);
        }
        if (!known || (hasCommand && !allowed(options.command, known->longName)))
            throw UsageError("unknown option '" + arg + "'" +
                             (hasCommand ? " for " + first : std::string()));
        if (known->longName == "help" && !value) {
            options.command = CliCommand::Help;
            return options;
        }
        if (known->longName == "version" && !value) {
            options.command = CliCommand::Version;
            return options;
        }
        if (!known->takesValue && value)
            throw UsageError("option '" + shownName + "' takes no value");
        if (!hasCommand)
            throw UsageError("no command given before '" + arg + "'");
        if (known->takesValue && !value) {
            if (i + 1 >= args.size())
                throw UsageError("option '" + shownName + "' needs a value");
            value = args[++i];
        }
        const std::string_view name = known->longName;
        if (name == "balls") {
            options.balls = parseValue(shownName, *value, 3, 7);
            ballsGiven = true;
        } else if (name == "pool") {
            options.poolSize = parseValue(shownName, *value, 10, 80);
        } else if (name == "drop-last") {
            options.dropLast = parseValue(shownName, *value, 0, 99);
        } else if (name == "output") {
            if (value->empty())
                throw UsageError("option '" + shownName + "' needs a file name");
            options.output = *value == "-" ? std::string() : *value;
        } else if (name == "all") {
            options.all = true;
        } else if (name == "oldest-first") {
            options.oldestFirst = true;
        }
    }
    if (!hasCommand)
        throw UsageError("no command given");

    const size_t wanted = options.command == CliCommand::Import ? 1 : 2;
    if (options.files.size() != wanted)
        throw UsageError(first + " needs " +
                         (wanted == 1 ? std::string("RAWFILE") : "DRAWFILE and TICKETFILE") +
                         ", got " + std::to_string(options.files.size()) + " file name" +
                         (options.files.size() == 1 ? "" : "s"));
    if (options.command == CliCommand::Import && !ballsGiven)
        throw UsageError("import needs -b N");
    if (wanted == 2 && options.files[0] == "-" && options.files[1] == "-")
        throw UsageError("only one of DRAWFILE and TICKETFILE can be standard input");
    return options;
}

} // namespace quorlin
