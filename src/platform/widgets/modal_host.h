// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/memory.h"
#include "platform/core/stop_control.h"

#include <optional>
#include <string>
#include <vector>

class QDialog;

namespace quorlin {

struct FileDialogRequest {
    std::string filter;     // pairs of display text and pattern: "*.txt|*.txt|*.*|*.*"
    std::string fileName;   // preset name
    std::string initialDir; // empty: the dialog's own choice
    std::string defaultExt; // save only, without the dot
    bool overwritePrompt = false;
};

// Every modal thing the program shows goes through here, so tests can answer for the user.
class ModalHost {
public:
    virtual ~ModalHost() = default;
    // ShowMessage: OK button, no icon.
    virtual void showMessage(const std::string& caption, const std::string& text) = 0;
    // The same box with a "Show Details..." part that holds details.
    virtual void showMessageWithDetails(const std::string& caption, const std::string& text,
                                        const std::string& details) {
        (void)details;
        showMessage(caption, text);
    }
    // The default error box: stop icon, OK button.
    virtual void showError(const std::string& caption, const std::string& text) = 0;
    virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;
    // A question box with Yes and No; true for Yes. A host that cannot ask answers No.
    virtual bool confirm(const std::string& caption, const std::string& text) {
        (void)caption;
        (void)text;
        return false;
    }
    // A question with answers of the program's own, one button each, the first the default;
    // returns the index of the one pressed. An answer "Cancel" is also what Escape and closing
    // the box give; a question without one has no such way out. A host that cannot ask
    // answers -1.
    virtual int choose(const std::string& caption, const std::string& text,
                       const std::vector<std::string>& answers) {
        (void)caption;
        (void)text;
        (void)answers;
        return -1;
    }
    // A dialog of the program's own, run modally; returns its QDialog result code. A host that
    // cannot run it cancels it.
    virtual int runDialog(QDialog& dialog) {
        (void)dialog;
        return 0;
    }
};

// Whether an answer of choose() is the one that cancels the question.
inline bool isCancelAnswer(const std::string& answer) {
    return answer == "Cancel";
}

// What the program learns of the machine it runs on.
class Environment {
public:
    virtual ~Environment() = default;
    virtual TSize screenSize() const = 0;
    // The part of the screen a window may take: the screen less panels and task bars.
    virtual TRect workArea() const {
        const TSize s = screenSize();
        return {0, 0, s.Width, s.Height};
    }
    // ParamStr(0) is the executable's full path; the rest are the command-line arguments.
    virtual std::vector<std::string> params() const = 0;
    // The user's own folder for the program's files, ending with a separator; it need not
    // exist yet. Empty when there is none.
    virtual std::string dataDir() const { return {}; }
    // The bytes a count's hit table may take.
    virtual size_t memoryForCounts() const { return memoryForWork(availableMemory()); }
    // The user's documents folder, ending with a separator, where files they save go first.
    // Empty when there is none.
    virtual std::string documentsDir() const { return {}; }
    // The clock the time bounds of long work run on.
    virtual StopControl::Clock clock() const { return steadySeconds; }
    // The user's home folder, ending with a separator; empty when there is none.
    virtual std::string homeDir() const { return {}; }
};

} // namespace quorlin
