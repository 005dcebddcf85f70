#include "dialogs/AboutBox.h"

namespace welmora {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TAboutBox"));
    setWindowTitle(QStringLiteral("Info"));
    setFixedSize(664, 453);
}

} // namespace welmora
