#include "form.h"

#include <QApplication>
#include <QKeyEvent>

namespace quorlin {

int virtualKeyOf(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    switch (qtKey) {
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Delete:
        return 46;
    default:
        if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
            return 112 + (qtKey - Qt::Key_F1);
        return 0;
    }
}

TForm::TForm() : QWidget(nullptr) {
    qApp->installEventFilter(this);
}

TForm::~TForm() {
    if (qApp)
        qApp->removeEventFilter(this);
}

void TForm::setBounds(int left, int top, int w, int h) {
    move(left, top);
    resize(std::max(w, 1), std::max(h, 1));
}

void TForm::setCaption(const std::string& text) {
    setWindowTitle(QString::fromStdString(text));
}

std::string TForm::Caption() const {
    return windowTitle().toStdString();
}

TWindowState TForm::WindowState() const {
    const Qt::WindowStates s = windowState();
    if (s & Qt::WindowMaximized)
        return TWindowState::wsMaximized;
    if (s & Qt::WindowMinimized)
        return TWindowState::wsMinimized;
    return TWindowState::wsNormal;
}

void TForm::ShowWindow(int command) {
    if (command == SW_SHOWMAXIMIZED)
        showMaximized();
    else
        showNormal();
}

void TForm::realign() {
    const int h = height();
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow())
            continue;
        // Only our controls carry an alignment (TControlOf::setAlign).
        const QVariant align = w->property("quorlinAlign");
        if (!align.isValid())
            continue;
        const auto a = static_cast<TAlign>(align.toInt());
        if (a == TAlign::alLeft)
            w->setGeometry(0, 0, w->width(), h);
        else if (a == TAlign::alRight)
            w->setGeometry(width() - w->width(), 0, w->width(), h);
    }
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    realign();
    if (OnResize)
        Application().guard(OnResize);
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (KeyPreview && OnKeyDown && event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Each key press reaches the filter once per widget it is delivered to; take it once,
        // at the widget that has the focus (or the form itself).
        QWidget* focus = QApplication::focusWidget();
        if (widget && widget->window() == this && (widget == focus || (!focus && widget == this))) {
            auto* key = static_cast<QKeyEvent*>(event);
            TShiftState shift{(key->modifiers() & Qt::ShiftModifier) != 0,
                              (key->modifiers() & Qt::ControlModifier) != 0,
                              (key->modifiers() & Qt::AltModifier) != 0};
            const int vk = virtualKeyOf(key->key());
            Application().guard([&] { OnKeyDown(vk, shift); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quorlin
