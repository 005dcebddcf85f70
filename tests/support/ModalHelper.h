#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace welmora::test {

// Runs action on the next modal widget of type T that appears, from inside its
// exec() loop. Gives up after a few seconds so a test cannot hang. The returned
// timer can be deleted to stop waiting.
template <typename T> QPointer<QTimer> onNextModal(std::function<void(T*)> action) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, action] {
        T* widget = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!widget && ++*tries < 1000)
            return;
        timer->stop();
        timer->deleteLater();
        if (widget)
            action(widget);
    });
    timer->start();
    return timer;
}

// A dialog's control by its object name; the test fails hard when it is
// missing.
template <typename T> T* child(QObject* parent, const char* name) {
    T* c = parent->findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qFatal("No control %s", name);
    return c;
}
template <typename T> T* child(QObject& parent, const char* name) {
    return child<T>(&parent, name);
}

// What a message box showed.
struct MessageSeen {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Records and confirms the next message box.
inline std::shared_ptr<MessageSeen> expectMessage() {
    auto seen = std::make_shared<MessageSeen>();
    onNextModal<QMessageBox>([seen](QMessageBox* box) {
        seen->shown = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        box->accept();
    });
    return seen;
}

} // namespace welmora::test
