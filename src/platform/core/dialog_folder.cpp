// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog_folder.h"

#include <filesystem>
#include <system_error>

namespace quorlin {

namespace {

namespace fs = std::filesystem;

// The folder as a clean absolute path, its links followed as far as they exist.
fs::path resolved(const std::string& folder) {
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(folder), ec);
    if (ec)
        p = fs::path(folder);
    fs::path real = fs::weakly_canonical(p, ec);
    if (ec)
        real = p.lexically_normal();
    // "/proc/" and "/proc" alike.
    if (!real.has_filename() && real.has_parent_path() && real != real.root_path())
        real = real.parent_path();
    return real;
}

bool within(const fs::path& path, const fs::path& tree) {
    auto p = path.begin();
    for (auto t = tree.begin(); t != tree.end(); ++t, ++p)
        if (p == path.end() || *p != *t)
            return false;
    return true;
}

bool systemTree(const fs::path& path) {
    for (const char* tree : {"/proc", "/sys", "/dev"})
        if (within(path, fs::path(tree)))
            return true;
    return false;
}

std::string withSeparator(std::string folder) {
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

bool isSystemFolder(const std::string& folder) {
    if (folder.empty())
        return false;
    // Lexically first: the kernel's trees are never looked at on the disk.
    std::error_code ec;
    fs::path plain = fs::absolute(fs::path(folder), ec);
    if (ec)
        plain = fs::path(folder);
    if (systemTree(plain.lexically_normal()))
        return true;
    return systemTree(resolved(folder));
}

std::string dialogStartFolder(const std::vector<std::string>& remembered,
                              const std::vector<std::string>& fallbacks,
                              const std::vector<std::string>& avoid) {
    const auto usable = [&](const std::string& folder) {
        if (folder.empty() || isSystemFolder(folder))
            return false;
        const fs::path here = resolved(folder);
        for (const std::string& a : avoid)
            if (!a.empty() && resolved(a) == here)
                return false;
        return true;
    };
    for (const std::string& folder : remembered) {
        std::error_code ec;
        if (usable(folder) && fs::is_directory(resolved(folder), ec))
            return withSeparator(folder);
    }
    for (const std::string& folder : fallbacks)
        if (usable(folder))
            return withSeparator(folder);
    return {};
}

} // namespace quorlin
