// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "modal_host.h"

#include <QStringList>

namespace quorlin {

class QtModalHost : public ModalHost {
public:
    void showMessage(const std::string& caption, const std::string& text) override;
    void showMessageWithDetails(const std::string& caption, const std::string& text,
                                const std::string& details) override;
    void showError(const std::string& caption, const std::string& text) override;
    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;
    bool confirm(const std::string& caption, const std::string& text) override;
    int choose(const std::string& caption, const std::string& text,
               const std::vector<std::string>& answers) override;
    int runDialog(QDialog& dialog) override;
};

class QtEnvironment : public Environment {
public:
    TSize screenSize() const override;
    TRect workArea() const override;
    std::vector<std::string> params() const override;
    std::string dataDir() const override;
    // The documents folder when it exists, else home.
    std::string documentsDir() const override;
    std::string homeDir() const override;
};

// The command line as the program got it, so that a file name that is not valid text in the
// locale (a byte 0xff) is opened by its own bytes; Qt's arguments() would have replaced them.
// Called after the application took its own options out of argv; without it params() takes
// Qt's.
void keepCommandLine(int argc, char** argv);

// A report taller than most of the screen would lose its end off the screen's edge; such text
// is shown whole in a scrolling box instead.
bool needsScrollingBox(const QString& text);

// "*.txt|*.txt|*.*|*.*" as Qt name filters.
QStringList toQtNameFilters(const std::string& filter);

} // namespace quorlin
