// SPDX-License-Identifier: GPL-3.0-or-later
#include "export_name.h"

#include <algorithm>
#include <cctype>

namespace quorlin {

namespace {

bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::string exportFileName(const std::string& loadedFile, bool all) {
    const size_t slash = loadedFile.find_last_of('/');
    const std::string name = slash == std::string::npos ? loadedFile : loadedFile.substr(slash + 1);
    // The name without its last extension; a name that is all extension (".txt") keeps it.
    const size_t dot = name.find_last_of('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    if (stem.empty())
        return all ? "draws.csv" : "hits.csv";
    if (!all)
        return stem + "-hits.csv";
    const std::string table = stem + ".csv";
    return sameName(table, name) ? stem + "-table.csv" : table;
}

} // namespace quorlin
