#include "dialogs/ZielForm.h"

namespace welmora {

TZielForm::TZielForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TZielForm"));
    setWindowTitle(QStringLiteral("Zielgewicht"));
    setFixedSize(428, 147);
}

} // namespace welmora
