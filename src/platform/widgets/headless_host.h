// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "modal_host.h"

#include <cstdio>

namespace quorlin {

// Answers for a user who is not there: every dialog is cancelled and every question answered
// No; a box's text goes to standard error when echo is on. The window runs under it with nobody
// at the screen: the benchmarks, the screenshot tool, random-use tests.
class HeadlessHost : public ModalHost {
public:
    explicit HeadlessHost(bool echo = true) : echo_(echo) {}

    int boxes = 0;
    int dialogs = 0;

    void showMessage(const std::string&, const std::string& text) override {
        ++boxes;
        if (echo_)
            std::fprintf(stderr, "message: %s\n", text.c_str());
    }
    void showError(const std::string&, const std::string& text) override {
        ++boxes;
        if (echo_)
            std::fprintf(stderr, "error: %s\n", text.c_str());
    }
    std::optional<std::string> openFile(const FileDialogRequest&) override {
        ++dialogs;
        return std::nullopt;
    }
    std::optional<std::string> saveFile(const FileDialogRequest&) override {
        ++dialogs;
        return std::nullopt;
    }
    bool confirm(const std::string&, const std::string&) override {
        ++dialogs;
        return false;
    }

private:
    bool echo_;
};

} // namespace quorlin
