#include "dialogs/WasBerechnenForm.h"

namespace welmora {

TWasBerechnenForm::TWasBerechnenForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TWasBerechnenForm"));
    setWindowTitle(QStringLiteral("Was wollen Sie berechnen?"));
    setFixedSize(428, 191);
}

} // namespace welmora
