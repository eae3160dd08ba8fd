#pragma once

#include "controls.h"

#include <QWidget>

#include <functional>

namespace quorlin {

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMAXIMIZED = 3;

// Modifier keys held with a key.
struct TShiftState {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool empty() const { return !shift && !ctrl && !alt; }
};

constexpr int VK_ESCAPE = 27;

// Virtual key code of a Qt key: ASCII for letters and digits, the usual codes for the rest.
int virtualKeyOf(int qtKey);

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

    // Stretches alLeft and alRight children over the client height against their edges.
    void realign();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace quorlin
