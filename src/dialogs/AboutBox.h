#pragma once

#include <QDialog>

namespace welmora {

// TEMPORARY: the dialog's contents arrive with its feature.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

} // namespace welmora
