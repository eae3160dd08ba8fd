// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "modal_host.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quorlin {

// The application object: the modal seam, the environment, the title boxes carry, and the
// guard every event handler runs inside.
class TApplication {
public:
    TApplication();

    // Derived from the executable's file name unless set.
    std::string Title() const;
    void setTitle(std::string title) { title_ = std::move(title); }

    ModalHost& host() { return *host_; }
    const Environment& environment() const { return *environment_; }
    // Tests put scripted ones in; passing nullptr restores the real Qt ones. Another
    // environment forgets the folder last saved in.
    void setHost(std::shared_ptr<ModalHost> host);
    void setEnvironment(std::shared_ptr<Environment> environment);

    // A file the user chose in a save dialog was written: the next file dialog opens in its
    // folder.
    void savedTo(const std::string& file);
    const std::string& lastSavedFolder() const { return lastSavedFolder_; }

    // The user's actions show a failure kept by deferFailure; the toolkit's own slots (a timer,
    // a box's own button) run inside the guard too but leave it for the next action.
    enum class Deferred { Show, Keep };
    // Runs a handler; a failure escaping it is shown in the default error box. A failure kept
    // by deferFailure is shown first, once, unless told to keep it.
    void guard(const std::function<void()>& handler, Deferred deferred = Deferred::Show);
    void showException(const std::string& message);
    // For failures where no box may open (inside a paint): logs one line naming what failed
    // to standard error now, and keeps the first message for the next handler to show.
    void deferFailure(const std::string& what, const std::string& message);

private:
    void showDeferredFailure();

    std::string title_;
    std::shared_ptr<ModalHost> host_;
    std::shared_ptr<Environment> environment_;
    std::optional<std::string> deferred_;
    std::string lastSavedFolder_;
};

TApplication& Application();

// The message of the exception being handled; call only inside a catch block. Exceptions not
// derived from std::exception carry none, so they get a fixed one.
std::string currentExceptionMessage();

// The request with the folder its dialog opens in, never one of the kernel's (/proc, /sys,
// /dev) nor the program's own: the folder of a preset file name given with its path, else the
// request's own folder, else where the user last saved, else the documents folder, else home.
// The preset name keeps only its file name.
FileDialogRequest placeFileDialog(FileDialogRequest request);

void ShowMessage(const std::string& text);
// The message box with details the user can unfold; no details make it the plain box.
void ShowMessage(const std::string& text, const std::string& details);
std::string ParamStr(int index);
int ParamCount();

} // namespace quorlin
