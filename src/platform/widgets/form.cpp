// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include "qt_convert.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace quorlin {

std::optional<std::string> singleLocalFile(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return std::nullopt;
    const QString path = urls.front().toLocalFile();
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return path.toStdString();
}

TForm::TForm() : QWidget(nullptr) {
    qApp->installEventFilter(this);
}

TForm::~TForm() {
    if (qApp)
        qApp->removeEventFilter(this);
}

QMargins TForm::frameExtent() const {
    const QRect f = frameGeometry();
    const QRect g = geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

void TForm::placeFrame(QRect frame) {
    frame.setWidth(std::max(frame.width(), 1));
    frame.setHeight(std::max(frame.height(), 1));
    wantedFrame_ = frame;
    const TRect work = Application().environment().workArea();
    if (!work.isEmpty()) {
        frame.setWidth(std::min(frame.width(), work.width()));
        frame.setHeight(std::min(frame.height(), work.height()));
        frame.moveLeft(std::clamp(frame.left(), work.Left, work.Right - frame.width()));
        frame.moveTop(std::clamp(frame.top(), work.Top, work.Bottom - frame.height()));
    }
    const QMargins m = frameExtent();
    placedExtent_ = m;
    // move() places a window's frame; resize() sizes its client area.
    move(frame.topLeft());
    resize(std::max(frame.width() - m.left() - m.right(), 1),
           std::max(frame.height() - m.top() - m.bottom(), 1));
}

void TForm::setLeft(int v) {
    placeFrame(QRect(v, Top(), Width(), Height()));
}

void TForm::setTop(int v) {
    placeFrame(QRect(Left(), v, Width(), Height()));
}

void TForm::setWidth(int v) {
    placeFrame(QRect(Left(), Top(), v, Height()));
}

void TForm::setHeight(int v) {
    placeFrame(QRect(Left(), Top(), Width(), v));
}

void TForm::setBounds(int left, int top, int w, int h) {
    placeFrame(QRect(left, top, w, h));
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        extentChecks_ = 0;
        watchFrameExtent();
    }
}

void TForm::watchFrameExtent() {
    // The window manager frames a new window a moment after it is mapped; look for a while.
    constexpr int kChecks = 40;
    constexpr int kIntervalMs = 50;
    if (!isVisible() || ++extentChecks_ > kChecks)
        return;
    if (windowState() == Qt::WindowNoState && frameExtent() != placedExtent_ &&
        wantedFrame_.isValid())
        placeFrame(wantedFrame_);
    QTimer::singleShot(kIntervalMs, this, [this] {
        Application().guard([this] { watchFrameExtent(); }, TApplication::Deferred::Keep);
    });
}

void TForm::setCaption(const std::string& text) {
    setWindowTitle(toQString(text));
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

void TForm::AddShortCut(const std::string& keys, TNotifyEvent handler) {
    auto* shortcut = new QShortcut(QKeySequence(toQString(keys)), this);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, this,
                     [handler = std::move(handler)] { Application().guard(handler); });
}

void TForm::DragAcceptFiles(bool accept) {
    setAcceptDrops(accept);
}

void TForm::handleFileDrag(QDropEvent* event) {
    const std::optional<std::string> file = singleLocalFile(event->mimeData());
    // Copy, never move: a file manager deletes the source of an accepted move.
    if (!file || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (event->type() != QEvent::Drop)
        return;
    // Loaded once the drop is over, so a message box the load shows does not keep the file
    // manager's drag waiting.
    QMetaObject::invokeMethod(
        this,
        [this, name = *file] {
            if (OnDropFile)
                Application().guard([&] { OnDropFile(name); });
        },
        Qt::QueuedConnection);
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
    const QEvent::Type type = event->type();
    if ((type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) &&
        acceptsFiles()) {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* drop = static_cast<QDropEvent*>(event);
        // Drags that name files are ours wherever they are over the form, so the text box does
        // not paste a path; other drags over a control are that control's own business.
        if (widget && widget->window() == this && (widget == this || drop->mimeData()->hasUrls())) {
            handleFileDrag(drop);
            return true;
        }
    }
    if (KeyPreview && OnKeyDown && event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Each key press reaches the filter once per widget it is delivered to; take it once,
        // at the widget that has the focus (or the form itself).
        QWidget* focus = QApplication::focusWidget();
        if (widget && widget->window() == this && (widget == focus || (!focus && widget == this))) {
            auto* key = static_cast<QKeyEvent*>(event);
            const TShiftState shift = shiftStateOf(key->modifiers());
            const int vk = virtualKeyOf(key->key());
            Application().guard([&] { OnKeyDown(vk, shift); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quorlin
