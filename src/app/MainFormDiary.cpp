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
    commitDiary(QStringLiteral("Tag eintragen"),
                project_->diaryChanges({{diary::DiaryGrid::index(date),
                                         diary::DiaryDay{KaloEd->value(), GewEd->value()}}}));
}

void TMainForm::BitBtn4Click() {
    commitEditing();
    const diary::DiaryDay* cell = project_->diary().find(DateTimePicker1->date());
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
    std::vector<std::pair<int, diary::DiaryDay>> cleared;
    for (const QDate& date : dates) {
        if (!diary::DiaryGrid::hasCell(date))
            continue;
        cleared.emplace_back(diary::DiaryGrid::index(date), diary::DiaryDay{});
    }
    std::vector<project::DiaryChange> changes = project_->diaryChanges(cleared);
    const int n = int(changes.size());
    commitDiary(n == 1 ? QStringLiteral("1 Tag löschen") : QStringLiteral("%1 Tage löschen").arg(n),
                std::move(changes));
}

void TMainForm::BitBtn6Click() {
    if (!werteListenForm)
        return;
    werteListenForm->fill(project_->diary());
    if (werteListenForm->exec() != QDialog::Accepted)
        return;
    // The taken day goes into the diary fields, each value through its
    // field's write: date, weight, calories, as far as they parse.
    const auto& taken = werteListenForm->takenRow();
    if (!taken)
        return;
    StepBatch step(*this, QStringLiteral("Werte übernehmen"));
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
    const std::vector<diary::DiaryGrid::Entry> entered = project_->diary().enteredDays();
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
    const std::vector<diary::DiaryGrid::Entry> entered = project_->diary().enteredDays();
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
    // The project says when its diary changed.
    if (!trendStale_)
        return;
    trend_ = diary::TrendSeries::compute(project_->diary());
    trendStale_ = false;
}

void TMainForm::updateTrendLabel() {
    refreshTrend();
    const diary::DiarySpan span =
        diary::DiarySpan::ofChart(DateTimePicker2->date(), AnzTag2Ed->value());
    const diary::NeedRange need{KalorienEd->value(), Kalorien2Ed->value()};
    const std::optional<diary::TrendStats> stats =
        diary::trendStats(project_->diary(), trend_, span, need, GewichtZielEd->value());
    TrendLabel->setText(stats ? diary::trendText(*stats) : diary::noTrendText());
}

} // namespace welmora
