#pragma once
// The window as a screen reader reaches it, for the accessibility tests: a
// control's accessible interface, its name and description as they are read,
// and the tabs and keys driven as a user drives them.
#include "app/window/MainForm.h"
#include "support/ModalHelper.h"
#include "widgets/PaintBox.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace welmora::test {

inline QAccessibleInterface* accessible(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

inline QString description(PaintBox* box) {
    return accessible(box)->text(QAccessible::Description);
}

inline QString nameOf(QObject* object) {
    return accessible(object)->text(QAccessible::Name);
}

// Shows a tab by a click on it, as a user does.
inline void showTab(TMainForm& w, int index) {
    QTabBar* bar = child<QTabWidget>(&w, "PageControl1")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QCoreApplication::processEvents();
}

// A key where the keyboard focus is.
inline void press(int key) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
}

} // namespace welmora::test
