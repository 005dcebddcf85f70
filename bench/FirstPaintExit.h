#pragma once
// Ends the process right after a window's first paint, as the program does
// with WELMORA_EXIT_AFTER_FIRST_PAINT set: the event posted from the first
// paint event comes after the paint of the whole window, ahead of anything
// else waiting. For the yardsticks of the start benchmark.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <cstdio>
#include <cstdlib>

class FirstPaintExit : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        }
        return QObject::eventFilter(watched, event);
    }

    bool event(QEvent* event) override {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        std::fflush(stdout);
        std::_Exit(0);
    }
};
