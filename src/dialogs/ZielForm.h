#pragma once

#include <QDialog>

namespace welmora {

// TEMPORARY: the dialog's contents arrive with its feature.
class TZielForm : public QDialog {
    Q_OBJECT
public:
    explicit TZielForm(QWidget* parent = nullptr);
};

} // namespace welmora
