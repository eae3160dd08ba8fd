// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "platform/core/dialog_folder.h"
#include "platform/core/file_io.h"
#include "platform/core/text_utils.h"
#include "qt_host.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>

namespace quorlin {

TApplication::TApplication()
    : host_(std::make_shared<QtModalHost>()), environment_(std::make_shared<QtEnvironment>()) {}

void TApplication::setHost(std::shared_ptr<ModalHost> host) {
    host_ = host ? std::move(host) : std::make_shared<QtModalHost>();
}

void TApplication::setEnvironment(std::shared_ptr<Environment> environment) {
    environment_ = environment ? std::move(environment) : std::make_shared<QtEnvironment>();
    lastSavedFolder_.clear();
}

void TApplication::savedTo(const std::string& file) {
    const std::string folder = ExtractFilePath(file);
    if (!folder.empty())
        lastSavedFolder_ = folder;
}

void TApplication::guard(const std::function<void()>& handler, Deferred deferred) {
    if (deferred == Deferred::Show)
        showDeferredFailure();
    try {
        handler();
    } catch (...) {
        showException(currentExceptionMessage());
    }
}

void TApplication::deferFailure(const std::string& what, const std::string& message) {
    std::string line = Title() + ": " + what + " failed: " + message;
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    // The first failure is the one worth showing; repaints after it usually fail the same way.
    if (!deferred_)
        deferred_ = message;
}

void TApplication::showDeferredFailure() {
    if (!deferred_)
        return;
    // Taken before the box opens: the box runs events, and a handler among them must not show
    // the same failure again.
    const std::string message = std::move(*deferred_);
    deferred_.reset();
    showException(message);
}

void TApplication::showException(const std::string& message) {
    host_->showError(Title(), withFullStop(message));
}

std::string TApplication::Title() const {
    if (!title_.empty())
        return title_;
    std::vector<std::string> params = environment_->params();
    std::string exe = params.empty() ? std::string() : ExtractFileName(params.front());
    return exe.empty() ? "quorlin" : exe;
}

TApplication& Application() {
    static TApplication app;
    return app;
}

std::string currentExceptionMessage() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        // The library's own text names no work; the handlers that can name theirs do.
        return "Not enough memory for that";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "An unknown error occurred";
    }
}

FileDialogRequest placeFileDialog(FileDialogRequest request) {
    const Environment& env = Application().environment();
    const std::string preset = ExtractFilePath(request.fileName);
    request.initialDir =
        dialogStartFolder({preset, request.initialDir, Application().lastSavedFolder()},
                          {env.documentsDir(), env.homeDir()}, {ExtractFilePath(ParamStr(0))});
    request.fileName = ExtractFileName(request.fileName);
    return request;
}

void ShowMessage(const std::string& text) {
    Application().host().showMessage(Application().Title(), text);
}

void ShowMessage(const std::string& text, const std::string& details) {
    if (details.empty())
        ShowMessage(text);
    else
        Application().host().showMessageWithDetails(Application().Title(), text, details);
}

std::string ParamStr(int index) {
    std::vector<std::string> params = Application().environment().params();
    return index >= 0 && static_cast<size_t>(index) < params.size() ? params[index] : std::string();
}

int ParamCount() {
    return static_cast<int>(Application().environment().params().size()) - 1;
}

} // namespace quorlin
