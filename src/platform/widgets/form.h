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
class TForm : public QWidget {
public:
    TForm();
    ~TForm() override;

    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void setLeft(int v) { move(v, y()); }
    void setTop(int v) { move(x(), v); }
    void setWidth(int v) { resize(std::max(v, 1), height()); }
    void setHeight(int v) { resize(width(), std::max(v, 1)); }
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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool acceptsFiles() const { return acceptDrops() && OnDropFile != nullptr; }
    void handleFileDrag(QDropEvent* event);
};

} // namespace quorlin
