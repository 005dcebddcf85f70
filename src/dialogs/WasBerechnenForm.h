#pragma once

#include <QDialog>

class QFrame;
class QPushButton;
class QRadioButton;

namespace welmora {

// "Was wollen Sie berechnen?": asked when a weight was typed into the field of
// the weight after the diet. Created once and reused.
class TWasBerechnenForm : public QDialog {
    Q_OBJECT
public:
    explicit TWasBerechnenForm(QWidget* parent = nullptr);

    // What the user chose, read after exec() returned Accepted: the number of
    // days the set intake takes, or the intake that reaches the target in the
    // set days.
    bool durationChosen() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    // Sets every text in the current language, and the size they need.
    void retranslateUi();

    QRadioButton* RadioButton1 = nullptr; // how long the set intake takes
    QRadioButton* RadioButton2 = nullptr; // the intake that reaches it in the set days
    QFrame* Bevel1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
};

} // namespace welmora
