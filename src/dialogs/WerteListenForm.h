#pragma once

#include <QDialog>

namespace welmora {

// TEMPORARY: the dialog's contents arrive with its feature.
class TWerteListenForm : public QDialog {
    Q_OBJECT
public:
    explicit TWerteListenForm(QWidget* parent = nullptr);
};

} // namespace welmora
