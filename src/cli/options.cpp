// SPDX-License-Identifier: GPL-3.0-or-later
#include "options.h"

#include "commands/commands.h"
#include "draws/game.h"
#include "platform/core/text_utils.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace quorlin {

namespace {

// A draw number's upper end is the history's, known once it is read.
constexpr int kNoLimit = 999999999;

// A command is one row here and its run function in a file of its own under commands/.
struct CommandInfo {
    std::string_view name;
    std::string_view files; // the file names it needs, as the usage shows them
    std::string_view takes; // the long names of the options it accepts besides -h and --version
    std::string_view needs; // those of them it cannot do without
    std::string_view help;  // a line break continues under the first line
    CommandRun run;
};

constexpr CommandInfo kCommands[] = {
    {"export", "DRAWFILE TICKETFILE", "balls pool extras extra-pool bonus all output", "",
     "the hit counts of every ticket in every draw, semicolon-separated, exactly as\n"
     "the window's Export writes them (with -a every column)",
     command::runExport},
    {"summary", "DRAWFILE TICKETFILE", "balls pool extras extra-pool bonus from to expected output",
     "", "per ticket: draws checked, draws with 0..B hits, best count, newest draw with it",
     command::runSummary},
    {"import", "RAWFILE", "balls pool extras extra-pool bonus oldest-first drop-last output",
     "balls", "a downloaded history (\"1. 27.01.1957 8,12,31,39,43,45\") as a draw file",
     command::runImport},
    {"stats", "DRAWFILE", "balls pool extras extra-pool bonus from to output", "",
     "per number 1..P: times drawn, expected, deviation in standard deviations,\n"
     "draws since it last came, longest gap, the last draw it came in",
     command::runStats},
    {"pairs", "DRAWFILE", "balls pool extras extra-pool bonus from to output", "",
     "every pair: draws together, expected, deviation; most frequent first", command::runPairs},
    // Two forms of one command, told apart by the option the second needs.
    {"rank", "DRAWFILE TICKETFILE", "balls pool extras extra-pool bonus from to output", "",
     "per ticket: draws with 0..B hits, then how many of all C(P,B) combinations\n"
     "rank above it and equal to it (itself included), and the percentage it beats;\n"
     "more draws with B hits rank first, then with B-1, and so on",
     command::runRank},
    {"rank", "DRAWFILE", "balls pool extras extra-pool bonus from to top output", "top",
     "the K best combinations in hindsight: rank; combination; draws with 0..B hits;\n"
     "equal tallies share a rank and are listed in ascending order of their numbers",
     command::runRank},
};

enum class ValueKind { Flag, Number, Text };

// What a setter is handed: the value as written, and its number when the option takes one.
struct OptionValue {
    std::string_view shownName; // "-b" or "--balls", as the command line has it
    std::string_view text;
    int number = 0;
};

struct OptionInfo {
    char shortName; // 0: long only
    std::string_view longName;
    ValueKind kind;
    std::string_view valueName; // as the usage shows it
    int low;                    // a number's range
    int high;
    bool endsParsing;      // what follows does not matter: -h and --version
    std::string_view help; // "{range}" stands for low..high
    void (*set)(CliOptions&, const OptionValue&);
};

// The order is the order of the usage lines and of the help.
constexpr OptionInfo kOptions[] = {
    {'b', "balls", ValueKind::Number, "N", 3, 7, false,
     "numbers per draw, {range} (default 7; import needs it)",
     [](CliOptions& o, const OptionValue& v) { o.balls = v.number; }},
    {'p', "pool", ValueKind::Number, "N", 10, 80, false, "pool size, {range} (default 35)",
     [](CliOptions& o, const OptionValue& v) { o.poolSize = v.number; }},
    {'e', "extras", ValueKind::Number, "E", 1, Game::kMaxExtras, false,
     "extra numbers per draw from a second drum, {range}",
     [](CliOptions& o, const OptionValue& v) { o.extras = v.number; }},
    {'q', "extra-pool", ValueKind::Number, "Q", Game::kMinExtraPool, Game::kMaxExtraPool, false,
     "the second drum's size, {range} (-q alone: -e 1)",
     [](CliOptions& o, const OptionValue& v) { o.extraPool = v.number; }},
    {0, "bonus", ValueKind::Flag, "", 0, 0, false, "one bonus number per draw from the same drum",
     [](CliOptions& o, const OptionValue&) { o.bonus = true; }},
    {'a', "all", ValueKind::Flag, "", 0, 0, false, "export every column, not only the hit counts",
     [](CliOptions& o, const OptionValue&) { o.all = true; }},
    {0, "oldest-first", ValueKind::Flag, "", 0, 0, false, "import: the input runs oldest to newest",
     [](CliOptions& o, const OptionValue&) { o.oldestFirst = true; }},
    {0, "drop-last", ValueKind::Number, "K", 0, 99, false,
     "import: ignore the last K numbers of a line (supplementary numbers)",
     [](CliOptions& o, const OptionValue& v) { o.dropLast = v.number; }},
    {0, "from", ValueKind::Number, "A", 1, kNoLimit, false,
     "first draw counted, 1 = the oldest (default 1)",
     [](CliOptions& o, const OptionValue& v) { o.from = v.number; }},
    {0, "to", ValueKind::Number, "B", 1, kNoLimit, false, "last draw counted (default the newest)",
     [](CliOptions& o, const OptionValue& v) { o.to = v.number; }},
    {0, "expected", ValueKind::Flag, "", 0, 0, false,
     "summary: also the draws chance expects per hit count, and a p-value",
     [](CliOptions& o, const OptionValue&) { o.expected = true; }},
    {0, "top", ValueKind::Number, "K", 1, 1000000, false,
     "rank: list the K best combinations instead of ranking tickets",
     [](CliOptions& o, const OptionValue& v) { o.top = v.number; }},
    {'o', "output", ValueKind::Text, "FILE", 0, 0, false,
     "write FILE, replaced as a whole, instead of standard output",
     [](CliOptions& o, const OptionValue& v) {
         if (v.text.empty())
             throw UsageError("option '" + std::string(v.shownName) + "' needs a file name");
         o.output = v.text == "-" ? std::string() : std::string(v.text);
     }},
    {'h', "help", ValueKind::Flag, "", 0, 0, true, "show this help",
     [](CliOptions& o, const OptionValue&) { o.command = CliCommand::Help; }},
    {0, "version", ValueKind::Flag, "", 0, 0, true, "show the version",
     [](CliOptions& o, const OptionValue&) { o.command = CliCommand::Version; }},
};

int parseNumber(std::string_view option, std::string_view text, int low, int high) {
    const bool ok = !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
    const long long value = ok ? static_cast<long long>(digitRunValue(text)) : -1;
    if (!ok || value < low || value > high)
        throw UsageError(std::string(option) + " needs a number " +
                         (high == kNoLimit
                              ? "of " + std::to_string(low) + " or more"
                              : "from " + std::to_string(low) + " to " + std::to_string(high)) +
                         ", not '" + std::string(text) + "'");
    return static_cast<int>(value);
}

const CommandInfo* findCommand(std::string_view name) {
    for (const auto& c : kCommands)
        if (c.name == name)
            return &c;
    return nullptr;
}

// Whether a space-separated list of names holds `name`.
bool listed(std::string_view list, std::string_view name) {
    while (!list.empty()) {
        const size_t end = std::min(list.find(' '), list.size());
        if (list.substr(0, end) == name)
            return true;
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return false;
}

bool takes(const CommandInfo& c, const OptionInfo& o) {
    return o.endsParsing || listed(c.takes, o.longName);
}

bool needs(const CommandInfo& c, const OptionInfo& o) {
    return listed(c.needs, o.longName);
}

size_t formCount(std::string_view name) {
    size_t n = 0;
    for (const auto& c : kCommands)
        n += c.name == name ? 1 : 0;
    return n;
}

bool takesInAnyForm(std::string_view name, const OptionInfo& o) {
    for (const auto& c : kCommands)
        if (c.name == name && takes(c, o))
            return true;
    return false;
}

const OptionInfo* findLong(std::string_view name) {
    for (const auto& o : kOptions)
        if (o.longName == name)
            return &o;
    return nullptr;
}

const OptionInfo* findShort(char name) {
    for (const auto& o : kOptions)
        if (o.shortName != 0 && o.shortName == name)
            return &o;
    return nullptr;
}

// "DRAWFILE TICKETFILE" as "DRAWFILE and TICKETFILE".
std::string joined(std::string_view files) {
    std::string text(files);
    for (size_t pos = 0; (pos = text.find(' ', pos)) != std::string::npos; pos += 5)
        text.replace(pos, 1, " and ");
    return text;
}

size_t fileCount(std::string_view files) {
    size_t n = files.empty() ? 0 : 1;
    for (char c : files)
        n += c == ' ' ? 1 : 0;
    return n;
}

// "-b N" or "--drop-last K".
std::string optionWithValue(const OptionInfo& o) {
    std::string text = o.shortName ? std::string{'-', o.shortName} : "--" + std::string(o.longName);
    if (o.kind != ValueKind::Flag)
        text.append(" ").append(o.valueName);
    return text;
}

std::string usageText() {
    // Wide enough for every command's line but the longest, which goes on under its options.
    constexpr size_t kWidth = 90;
    std::string text;
    for (const auto& c : kCommands) {
        std::string line = (text.empty() ? "Usage: " : "       ") + std::string("quorlin-cli ") +
                           std::string(c.name);
        const size_t indent = line.size();
        auto add = [&](const std::string& word) {
            if (line.size() + 1 + word.size() > kWidth) {
                text += line + "\n";
                line = std::string(indent, ' ');
            }
            line += " " + word;
        };
        for (const auto& o : kOptions) {
            if (o.endsParsing || !takes(c, o))
                continue;
            const std::string word = optionWithValue(o);
            add(needs(c, o) ? word : "[" + word + "]");
        }
        add(std::string(c.files));
        text += line + "\n";
    }
    text += "       quorlin-cli -h | --help | --version\n";
    return text;
}

std::string padded(std::string text, size_t width) {
    text.resize(std::max(width, text.size() + 2), ' ');
    return text;
}

std::string helpText() {
    std::string text = "Checks tickets against a draw history, and converts downloaded histories, "
                       "without a window.\n\n";
    constexpr size_t kCommandColumn = 11;
    for (const auto& c : kCommands) {
        text += padded("  " + std::string(c.name), kCommandColumn);
        for (char ch : c.help) {
            text += ch;
            if (ch == '\n')
                text.append(kCommandColumn, ' ');
        }
        text += '\n';
    }
    text += "\nOptions:\n";
    constexpr size_t kOptionColumn = 22;
    for (const auto& o : kOptions) {
        std::string names = o.shortName ? std::string("  -") + o.shortName + ", " : "      ";
        names += "--" + std::string(o.longName);
        if (o.kind != ValueKind::Flag)
            names.append(" ").append(o.valueName);
        std::string help(o.help);
        if (auto at = help.find("{range}"); at != std::string::npos)
            help.replace(at, 7, std::to_string(o.low) + ".." + std::to_string(o.high));
        text += padded(names, kOptionColumn) + help + "\n";
    }
    text +=
        "\n"
        "TICKETFILE holds one ticket per line. A file name \"-\" reads standard input; \"-o -\"\n"
        "writes standard output. With -e, -q or --bonus, draw lines and tickets hold the\n"
        "extra numbers after a '+' (\"8 27 35 50 68 + 20\"); the hits read as tiers, 5+1.\n"
        "stats and pairs tell on standard error what the table\n"
        "means: the uniformity test, and how many lie outside the band of a fair draw.\n"
        "rank counts a draw's numbers in the pool once each. Up to 50000000 combinations\n"
        "it counts every one exactly; above, a fixed-seed sample of them, and the table\n"
        "says \"sampled\" and adds the standard error of beats. On standard error it tells\n"
        "which, why a ticket has no rank, and with --top what chance alone gives the best.\n"
        "Exit status: 0 done; 1 a file could not be read or written, or import accepted no "
        "line;\n"
        "2 a bad option or value.\n";
    return text;
}

// Of a command's forms, the first whose needed options were all given (`given`: a bit per
// entry of kOptions), a form needing some before one needing none; else the first form.
const CommandInfo* chosenForm(std::string_view name, unsigned given) {
    const CommandInfo* plain = nullptr;
    for (const auto& c : kCommands) {
        if (c.name != name)
            continue;
        if (c.needs.empty()) {
            plain = plain ? plain : &c;
            continue;
        }
        bool all = true;
        for (const auto& o : kOptions)
            if (needs(c, o) && !(given & (1u << (&o - kOptions))))
                all = false;
        if (all)
            return &c;
    }
    return plain ? plain : findCommand(name);
}

// -e, -q and --bonus name one extra part, or none.
void checkExtraPart(CliOptions& o) {
    if (o.bonus && (o.extras > 0 || o.extraPool > 0))
        throw UsageError("--bonus draws from the same drum: it does not go with -e or -q");
    if (o.bonus) {
        o.extras = 1;
        return;
    }
    if (o.extraPool > 0 && o.extras == 0)
        o.extras = 1;
    if (o.extras > 0 && o.extraPool == 0)
        throw UsageError("-e " + std::to_string(o.extras) +
                         " needs -q Q, the second drum's size (or --bonus for the same drum)");
    if (o.extras > 0 && o.extras >= o.extraPool)
        throw UsageError("-e " + std::to_string(o.extras) + " needs a second drum of more than " +
                         std::to_string(o.extras) + " numbers, not -q " +
                         std::to_string(o.extraPool));
}

} // namespace

Game cliGame(const CliOptions& options) {
    return {options.balls, options.poolSize, options.extras, options.bonus ? 0 : options.extraPool};
}

const std::string kUsage = usageText();
const std::string kHelp = helpText();

CliOptions parseCommandLine(const std::vector<std::string>& args) {
    CliOptions options;
    if (args.empty())
        throw UsageError("no command given");
    size_t i = 0;
    const std::string& first = args[0];
    const CommandInfo* command = findCommand(first);
    if (command) {
        options.command = CliCommand::Run;
        options.run = command->run;
        ++i;
    } else if (first.empty() || first[0] != '-') {
        throw UsageError("unknown command '" + first + "'");
    }

    unsigned given = 0; // bit per entry of kOptions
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
            known = findLong(name);
            shownName = "--" + std::string(name);
        } else {
            known = findShort(arg[1]);
            shownName = arg.substr(0, 2);
            if (arg.size() > 2)
                value = arg.substr(2);
        }
        if (!known || (command && !takesInAnyForm(first, *known)))
            throw UsageError("unknown option '" + arg + "'" +
                             (command ? " for " + first : std::string()));
        if (known->kind == ValueKind::Flag && value)
            throw UsageError("option '" + shownName + "' takes no value");
        if (known->endsParsing) {
            known->set(options, {});
            return options;
        }
        if (!command)
            throw UsageError("no command given before '" + arg + "'");
        if (known->kind != ValueKind::Flag && !value) {
            if (i + 1 >= args.size())
                throw UsageError("option '" + shownName + "' needs a value");
            value = args[++i];
        }
        OptionValue v{shownName, value ? std::string_view(*value) : std::string_view(), 0};
        if (known->kind == ValueKind::Number)
            v.number = parseNumber(shownName, v.text, known->low, known->high);
        known->set(options, v);
        given |= 1u << (known - kOptions);
    }
    if (!command)
        throw UsageError("no command given");
    command = chosenForm(first, given);
    options.run = command->run;
    for (const auto& o : kOptions)
        if ((given & (1u << (&o - kOptions))) && !takes(*command, o))
            throw UsageError("option '--" + std::string(o.longName) + "' does not go with " +
                             joined(command->files) + " for " + first);
    // A form told apart by an option is named with it: "rank --top K".
    std::string shown = first;
    for (const auto& o : kOptions)
        if (needs(*command, o) && formCount(first) > 1) {
            shown += ' ';
            shown += optionWithValue(o);
        }

    const size_t wanted = fileCount(command->files);
    if (options.files.size() != wanted)
        throw UsageError(shown + " needs " + joined(command->files) + ", got " +
                         std::to_string(options.files.size()) + " file name" +
                         (options.files.size() == 1 ? "" : "s"));
    for (const auto& o : kOptions)
        if (needs(*command, o) && !(given & (1u << (&o - kOptions))))
            throw UsageError(first + " needs " + optionWithValue(o));
    checkExtraPart(options);
    if (options.from > 0 && options.to > 0 && options.from > options.to)
        throw UsageError("--from " + std::to_string(options.from) + " comes after --to " +
                         std::to_string(options.to));
    size_t fromInput = 0;
    for (const auto& f : options.files)
        fromInput += f == "-" ? 1 : 0;
    if (fromInput > 1)
        throw UsageError("only one of " + joined(command->files) + " can be standard input");
    return options;
}

} // namespace quorlin
