#include "dialogs/WerteListenForm.h"

namespace welmora {

TWerteListenForm::TWerteListenForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TWerteListenForm"));
    setWindowTitle(QStringLiteral("Eingetragene Werte"));
    setFixedSize(468, 337);
}

} // namespace welmora
