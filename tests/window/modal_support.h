// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quorlin::test {

// While it lives, dialogs may reach the screen: for tests of the real host's own boxes and
// dialogs. The fixture's backstop fails a test at any dialog shown past the scripted host;
// this filter, installed after it and so asked first, hands a dialog's show to the dialog
// itself and keeps it from the backstop.
class RealDialogsAllowed : public QObject {
public:
    RealDialogsAllowed() { qApp->installEventFilter(this); }
    ~RealDialogsAllowed() override { qApp->removeEventFilter(this); }
    RealDialogsAllowed(const RealDialogsAllowed&) = delete;
    RealDialogsAllowed& operator=(const RealDialogsAllowed&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched)) {
            watched->event(event);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Ends a modal window that a test left open: its first button, or a reject.
inline void endModal(QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal); box && !box->buttons().isEmpty())
        box->buttons().first()->click();
    else if (auto* dialog = qobject_cast<QDialog*>(&modal))
        dialog->reject();
    else
        modal.close();
}

// Plays the user on the next modal window the real host shows, from inside its own event loop:
// `act` runs once it is on the screen. One never seen within ten seconds, or still open five
// seconds after `act`, fails the test and is ended, so that nothing waits for a person.
inline void whenModal(std::function<void(QWidget&)> act) {
    // The application's child: a test that ends first leaves no timer behind.
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(10);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, ticks, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            if (++*ticks > 1000) {
                ADD_FAILURE() << "no modal window was shown";
                timer->stop();
                timer->deleteLater();
            }
            return;
        }
        timer->stop();
        timer->deleteLater();
        QPointer<QWidget> shown(modal);
        act(*modal);
        QTimer::singleShot(5000, [shown] {
            if (shown && shown->isVisible()) {
                ADD_FAILURE() << "a modal window was left open";
                endModal(*shown);
            }
        });
    });
    timer->start();
}

// What endModalsFor saw; it watches until stopped or out of time.
struct ModalWatch {
    int seen = 0;
    bool stopped = false;
};

// For the next `ms` milliseconds, or until stopped, ends every modal window the host shows and
// counts them: for a test of something that must show none.
inline std::shared_ptr<ModalWatch> endModalsFor(int ms) {
    auto watch = std::make_shared<ModalWatch>();
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(10);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, ticks, watch, ms] {
        if (QWidget* modal = QApplication::activeModalWidget();
            !watch->stopped && modal && modal->isVisible()) {
            ++watch->seen;
            endModal(*modal);
        }
        if (watch->stopped || ++*ticks * 10 > ms) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
    return watch;
}

} // namespace quorlin::test
