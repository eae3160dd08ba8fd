// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls.h"
#include "keys.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QDropEvent;
class QMimeData;

namespace quorlin {

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMAXIMIZED = 3;

using TDropFileEvent = std::function<void(const std::string& fileName)>;

// The dragged data when it names exactly one local regular file: that file's path.
std::optional<std::string> singleLocalFile(const QMimeData* data);

// A top-level form: place and size, caption, edge-aligned children and, with KeyPreview, every
// key pressed in it before the control with the focus sees it.
//
// Left, Top, Width and Height are the outer frame, title bar and borders included, and the frame
// is kept within the screen's work area. A window manager tells the frame's extent only once the
// window is shown, so the frame is placed again when it becomes known.
class TForm : public QWidget {
public:
    TForm();
    ~TForm() override;

    int Left() const { return frameGeometry().x(); }
    int Top() const { return frameGeometry().y(); }
    int Width() const { return frameGeometry().width(); }
    int Height() const { return frameGeometry().height(); }
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);
    void setHeight(int v);
    void setBounds(int left, int top, int w, int h);
    void setCaption(const std::string& text);
    std::string Caption() const;

    TWindowState WindowState() const;
    void ShowWindow(int command);

    bool KeyPreview = false;
    std::function<void(int key, TShiftState shift)> OnKeyDown;
    TNotifyEvent OnResize;

    // A key sequence such as "Ctrl+O" that runs handler wherever the focus is in the form.
    void AddShortCut(const std::string& keys, TNotifyEvent handler);

    // With files accepted, a drag from a file manager that carries exactly one local file can be
    // dropped anywhere on the form; OnDropFile then runs with its path. Every other drag that
    // names files is refused, on the form and on its controls alike.
    void DragAcceptFiles(bool accept);
    TDropFileEvent OnDropFile;

    // Stretches alLeft and alRight children over the client height against their edges.
    void realign();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Title bar and borders around the client area, as far as they are known yet.
    QMargins frameExtent() const;
    void placeFrame(QRect frame);
    void watchFrameExtent();
    QRect wantedFrame_;
    QMargins placedExtent_;
    int extentChecks_ = 0;

    bool acceptsFiles() const { return acceptDrops() && OnDropFile != nullptr; }
    void handleFileDrag(QDropEvent* event);
};

} // namespace quorlin
