// The diary commands of the third tab: enter a day, fetch a day, list every
// entered day, and the display controls of the diary chart with the trend's
// statistics line.
#include "app/MainForm.h"

#include "dialogs/WerteListenForm.h"
#include "widgets/DatePicker.h"
#include "widgets/NumericField.h"

#include <QLabel>
#include <QStatusBar>

#include <cstring>

namespace welmora {
namespace {

// How long a message of a diary command stays in the status bar.
constexpr int kStatusMessageMs = 10000;

} // namespace

void TMainForm::BitBtn3Click() {
    // A click moves the focus to the button first; a command started any other
    // way still has to see the clamped value of a field being edited.
    commitEditing();
    const QDate date = DateTimePicker1->date();
    if (!diary::DiaryGrid::hasCell(date))
        return;
    data.enter(date, KaloEd->value(), GewEd->value());
    markChanged();
    updateTrendLabel();
    PaintBox3Paint();
}

void TMainForm::BitBtn4Click() {
    commitEditing();
    const diary::DiaryDay* cell = data.find(DateTimePicker1->date());
    if (!cell)
        return;
    const diary::DiaryDay day = *cell;
    KaloEd->setValue(day.calories);
    GewEd->setValue(day.weight);
    // The fields then show 0 and the lowest weight, which are no values of
    // that day.
    if (!day.entered())
        statusBar()->showMessage(QStringLiteral("Für diesen Tag ist nichts eingetragen."),
                                 kStatusMessageMs);
    else
        statusBar()->clearMessage();
}

void TMainForm::deleteDiaryDays(const QList<QDate>& dates) {
    bool deleted = false;
    for (const QDate& date : dates) {
        if (diary::DiaryDay* cell = data.find(date); cell && cell->entered()) {
            *cell = diary::DiaryDay{};
            deleted = true;
        }
    }
    if (!deleted)
        return;
    markChanged();
    updateTrendLabel();
    PaintBox3Paint();
}

void TMainForm::BitBtn6Click() {
    if (!werteListenForm)
        return;
    werteListenForm->fill(data);
    if (werteListenForm->exec() != QDialog::Accepted)
        return;
    // The taken day goes into the diary fields, each value through its
    // field's write: date, weight, calories, as far as they parse.
    const auto& taken = werteListenForm->takenRow();
    if (!taken)
        return;
    DateTimePicker1->setDateSilently(taken->date);
    if (taken->weight)
        GewEd->setValue(*taken->weight);
    if (taken->calories)
        KaloEd->setValue(*taken->calories);
}

void TMainForm::DateTimePicker2Change() {
    updateTrendLabel();
    PaintBox3Paint();
}

void TMainForm::AnzTag2EdChange() {
    updateTrendLabel();
    PaintBox3Paint();
}

void TMainForm::ShowKaloCheckClick() {
    updateTrendLabel();
    PaintBox3Paint();
}

void TMainForm::TrendCheckClick() {
    PaintBox3Paint();
}

void TMainForm::LetzteBtnClick() {
    // The span's length is the days field's, which may still be being typed.
    commitEditing();
    const std::vector<diary::DiaryGrid::Entry> entered = data.enteredDays();
    if (entered.empty())
        return;
    showDiaryUpTo(entered.back().date);
}

void TMainForm::showDiaryUpTo(const QDate& last) {
    // The chart's own reading of the days field gives the span's length.
    const diary::DiarySpan span = diary::DiarySpan::ofChart(last, AnzTag2Ed->value());
    if (span.empty())
        return;
    DateTimePicker2->setDateSilently(last.addDays(-(span.last - span.first)));
    DateTimePicker2Change();
}

void TMainForm::showLastEntriesIfSpanEmpty() {
    const std::vector<diary::DiaryGrid::Entry> entered = data.enteredDays();
    const QDate first = DateTimePicker2->date();
    const diary::DiarySpan span = diary::DiarySpan::ofChart(first, AnzTag2Ed->value());
    if (entered.empty() || span.empty())
        return;
    const QDate last = first.addDays(span.last - span.first);
    for (const diary::DiaryGrid::Entry& e : entered)
        if (e.date >= first && e.date <= last)
            return;
    showDiaryUpTo(entered.back().date);
}

void TMainForm::refreshTrend() {
    const std::byte* cells = data.bytes();
    // memcmp (about 0.08 ms), not std::equal, which over std::byte goes byte
    // by byte and takes longer than recomputing the trend.
    if (trendCells_.size() == diary::DiaryGrid::kBytes &&
        std::memcmp(trendCells_.data(), cells, diary::DiaryGrid::kBytes) == 0)
        return;
    trend_ = diary::TrendSeries::compute(data);
    trendCells_.assign(cells, cells + diary::DiaryGrid::kBytes);
}

void TMainForm::updateTrendLabel() {
    refreshTrend();
    const diary::DiarySpan span =
        diary::DiarySpan::ofChart(DateTimePicker2->date(), AnzTag2Ed->value());
    const diary::NeedRange need{KalorienEd->value(), Kalorien2Ed->value()};
    const std::optional<diary::TrendStats> stats =
        diary::trendStats(data, trend_, span, need, GewichtZielEd->value());
    TrendLabel->setText(stats ? diary::trendText(*stats) : diary::noTrendText());
}

} // namespace welmora
