#pragma once

#include <QFileDialog>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace welmora::test {

// Types `name` into a file dialog's name field and presses Return, as a user
// does. The keys go in only once the field has the focus: until the window
// system has made the dialog the active window (on a loaded machine that comes
// after the dialog has read its folder) the dialog writes a file chosen in its
// list into the field, and typing "fehlt.wlm" next to f.wlm gave
// "f.wlmehlt.wlm". Qt's completion list of the folder's names is taken off the
// field as well, so that the name is the one typed. The dialog takes the name
// at Return or not at all; one that refused it is closed at once, so that the
// test fails on what follows instead of waiting. Returns whether the dialog
// took the name.
inline bool typeFileName(QFileDialog* dialog, const QString& name) {
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit)
        qFatal("The file dialog has no name field");
    edit->setCompleter(nullptr);
    edit->setFocus();
    if (!QTest::qWaitFor([edit] { return edit->hasFocus(); }, 60000))
        qWarning("The file dialog's name field never got the focus");
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
    if (!dialog->isVisible())
        return true;
    qWarning("The file dialog refused %s", qPrintable(name));
    dialog->reject();
    return false;
}

} // namespace welmora::test
