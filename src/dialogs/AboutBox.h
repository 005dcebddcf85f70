#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace welmora {

// "Info": the program's picture, name, notice line with the year of the start,
// a comment, a short description and the maker's web address.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // The address behind the web button (a build setting).
    static QString webAddress();

    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Copyright = nullptr; // the notice line
    QLabel* Comments = nullptr;
    QLabel* Description = nullptr;
    QPushButton* BitBtnXP1 = nullptr; // the web address
    QPushButton* BitBtn1 = nullptr;   // OK

    void BitBtnXP1Click();

protected:
    void changeEvent(QEvent* event) override;

private:
    // Sets every text in the current language.
    void retranslateUi();

    int year_; // the year of the start, in the notice line
};

} // namespace welmora
