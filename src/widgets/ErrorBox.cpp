/*
 * Builds a critical message box on the stack and blocks in exec() until it is closed.
 */
#include "widgets/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

namespace welmora {

void showErrorBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, parent);
    box.exec();
}

} // namespace welmora
