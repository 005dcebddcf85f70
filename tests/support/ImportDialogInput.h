#pragma once
// What the import's tests do in its dialogs as a user does: a file chosen by
// typing its name, a column or unit chosen in a combo box with the mouse.
#include "support/FileDialogInput.h"
#include "support/ModalHelper.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

namespace welmora::test {

// Types the name into the next file dialog, in dir.
inline void answerFileDialog(const QString& dir, const QString& name) {
    onNextModal<QFileDialog>([dir, name](QFileDialog* d) {
        d->setDirectory(dir);
        typeFileName(d, name);
    });
}

// Opens the list with a click and clicks the item, as a user chooses.
inline void chooseByMouse(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    if (index < 0)
        qFatal("no item %s", qPrintable(text));
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* view = box->view();
    QTRY_VERIFY(view->isVisible());
    // The open list takes no release for a double-click's time, as a press
    // that opened it may still be held down.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QRect item = view->visualRect(view->model()->index(index, 0));
    QTest::mouseMove(view->viewport(), item.center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    QTRY_VERIFY(!view->isVisible());
}

} // namespace welmora::test
