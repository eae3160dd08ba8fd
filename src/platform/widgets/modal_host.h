#pragma once

#include "platform/core/geometry.h"

#include <optional>
#include <string>
#include <vector>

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
};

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
};

} // namespace quorlin
