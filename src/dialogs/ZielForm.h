#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QFrame;
class QPushButton;
class QRadioButton;

namespace welmora {

class NumericField;

// "Zielgewicht": the target weight and which of the three searches to run.
// Created once and reused, so the search chosen last stays chosen.
class TZielForm : public QDialog {
    Q_OBJECT
public:
    explicit TZielForm(QWidget* parent = nullptr);

    // The searches the dialog offers.
    enum class Search { Keep, Period, Duration };

    // The weight the dialog starts with.
    void setTargetWeight(double weight);
    // What the user chose, read after exec() returned Accepted.
    double targetWeight() const;
    std::optional<Search> search() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    // Sets every text in the current language, and the size they need.
    void retranslateUi();

    QLabel* Label7 = nullptr;
    NumericField* ZielGewichtEd = nullptr;
    QRadioButton* RadioButton1 = nullptr; // keep the target weight
    QRadioButton* RadioButton2 = nullptr; // reach it within the set days
    QRadioButton* RadioButton3 = nullptr; // how many days the set intake takes
    QFrame* Bevel1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
};

} // namespace welmora
