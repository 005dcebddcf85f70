#pragma once

#include <QDialog>

namespace welmora {

// TEMPORARY: the dialog's contents arrive with its feature.
class TWasBerechnenForm : public QDialog {
    Q_OBJECT
public:
    explicit TWasBerechnenForm(QWidget* parent = nullptr);
};

} // namespace welmora
