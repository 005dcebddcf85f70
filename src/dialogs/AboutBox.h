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

    void FormCreate();
    void BitBtnXP1Click();
};

} // namespace welmora
