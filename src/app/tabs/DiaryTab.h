#pragma once
// The third tab, the diary: enter a day, fetch a day, list every entered
// day, and the diary chart over a span with its display controls, the trend
// line and the trend's statistics line.
#include "app/tabs/TabContext.h"
#include "widgets/TranslatedTexts.h"
#include "diary/DiaryGrid.h"
#include "diary/Trend.h"

#include <QDate>
#include <QWidget>

#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace welmora {

namespace charts {
class Canvas;
struct DiaryChartInput;
} // namespace charts

class DatePicker;
class NumericField;
class PaintBox;
class TWerteListenForm;

class DiaryTab : public QWidget, public ChartView {
    Q_OBJECT
public:
    DiaryTab(WindowState& state, TabHost& host, project::Document& document,
             QWidget* parent = nullptr);

    void setDialog(TWerteListenForm* werte);

    PaintBox* chart() const override { return PaintBox3; }
    void drawChart(charts::Canvas& canvas, int width, int height) override;
    QList<QWidget*> tabOrder() const;

public slots:
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn6Click();
    void DateTimePicker2Change();
    void AnzTag2EdChange();
    void ShowKaloCheckClick();
    void TrendCheckClick();
    void PlanZeigenCheckClick();
    void FettZeigenCheckClick();
    void LetzteBtnClick();
    // Moves the diary's span so that it ends on last (the span's length as
    // the days field gives it).
    void showDiaryUpTo(const QDate& last);
    // After opening: a span without any entered day moves to the last entries.
    void showLastEntriesIfSpanEmpty();
    // Rows deleted in the values list leave the diary.
    void deleteDiaryDays(const QList<QDate>& dates);

    void PaintBox3Paint();
    void PaintBox3MouseMove(int x, int y);
    void DrawKurve3(charts::Canvas& canvas, int width, int height, int r, int l1, int l2, int l3,
                    bool mouse);
    // Rewrites TrendLabel from the diary, the shown span, the need range and
    // the weight after the diet. Called when one of those changes, never on a
    // mouse move.
    void updateTrendLabel();
    void showProject(welmora::project::Parts parts);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    WindowState& state_;
    TranslatedTexts texts_{"welmora::DiaryTab"};
    TabHost& host_;
    project::Document& doc_;
    HeldBack heldBack_;
    // The view as the chart and its line last showed it.
    project::View shownView_;
    const project::Project& project_;
    const project::Results& results_;
    TWerteListenForm* werteListenForm = nullptr;

    NumericField* GewEd = nullptr;
    NumericField* KaloEd = nullptr;
    NumericField* FettTagEd = nullptr; // Körperfett in %, 0 for none
    QPushButton* BitBtn6 = nullptr; // Alle eingetragenen Werte auflisten...
    DatePicker* DateTimePicker1 = nullptr;
    QPushButton* BitBtn3 = nullptr; // Eintragen...
    QPushButton* BitBtn4 = nullptr; // Werte für diesen Tag abrufen...
    DatePicker* DateTimePicker2 = nullptr;
    NumericField* AnzTag2Ed = nullptr;
    QCheckBox* ShowKaloCheck = nullptr;
    // The trend line's switch, the button that shows the last entered days,
    // and the trend's statistics line.
    QCheckBox* TrendCheck = nullptr;
    QCheckBox* PlanZeigenCheck = nullptr;
    QCheckBox* FettZeigenCheck = nullptr;
    QPushButton* LetzteBtn = nullptr;
    QLabel* TrendLabel = nullptr;
    // What the diary holds for the entry day, so that an overwrite is seen
    // before it happens.
    QLabel* TagInfoLabel = nullptr;
    void showEntryDay();
    // False, with a message, while the entry date's text is no date.
    bool entryDateIsADate();
    PaintBox* PaintBox3 = nullptr;
    // Set once the constructor has shown the project: a tab being built draws
    // no chart, its first paint does.
    bool built_ = false;

    // What the chart draws, all of it read from the results: the span's
    // values and, switched on, the plan over the span and the trend.
    charts::DiaryChartInput chartInput() const;
    // Where the trend stands against the plan of a diet with a date.
    QString planLine() const;
    void edit(QObject* source, const char* step,
              const std::function<void(project::Values&)>& rule);
};

} // namespace welmora
