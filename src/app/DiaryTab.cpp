/*
 * Records weight and calories per day in the project's diary and shows a span of days as a chart
 * with a line of statistics. The entry and delete commands do not write the diary themselves: they
 * have the project turn pairs of index and day into a list of changes and hand it to the host. The
 * project's diaryChanged signal marks the trend stale, and showDiaryChange() brings line, chart
 * and open list up to date. The span comes from DateTimePicker2 and AnzTag2Ed, while the energy
 * tab, read but not changed, supplies need range, intake and weights.
 */
#include "app/DiaryTab.h"

#include "app/EnergyTab.h"
#include "app/TabWidgets.h"
#include "calc/StartValues.h"
#include "charts/ChartLayout.h"
#include "charts/DiaryChart.h"
#include "dialogs/WerteListenForm.h"
#include "diary/SpanSeries.h"
#include "text/Format.h"
#include "widgets/DatePicker.h"
#include "widgets/NumericField.h"
#include "widgets/PaintBox.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace welmora {
namespace {

// How long a message of a diary command stays in the status bar.
constexpr int kStatusMessageMs = 10000;

} // namespace

using namespace tabs;

// Keeps references to all four partners, so they have to outlive the tab. The energy tab has to
// exist first, as the line and the chart read it.
DiaryTab::DiaryTab(WindowState& state, TabHost& host, project::Project& project,
                   const EnergyTab& energy, QWidget* parent)
    : QWidget(parent), state_(state), host_(host), project_(project), energy_(energy) {
    setObjectName(QStringLiteral("TabSheet3"));
    QVBoxLayout* v = pageLayout(this);

    QWidget* top = panel(this, "Panel4");
    auto* grid = new QGridLayout(top);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(1);
    GewEd = makeField(top, "GewEd", NumericField::Type::Float, 4, 1000, 1,
                      calc::start::kEntryWeight, false);
    KaloEd = makeField(top, "KaloEd", NumericField::Type::Integer, 0, 10000, 1,
                       calc::start::kEntryCalories, false);
    AnzTag2Ed = makeField(top, "AnzTag2Ed", NumericField::Type::Integer, 1, 30000, 1,
                          calc::start::kShownDays, false);
    BitBtn6 =
        texts_.add(button(top, "BitBtn6"), QT_TR_NOOP("Alle eingetragenen Werte auflisten..."));
    BitBtn3 = texts_.add(button(top, "BitBtn3"), QT_TR_NOOP("Eintragen..."));
    BitBtn4 = texts_.add(button(top, "BitBtn4"), QT_TR_NOOP("Werte für diesen Tag abrufen..."));
    // DateTimePicker1 is the day that is entered or looked up, DateTimePicker2 the first day of
    // the span shown. No handler is connected to the first here: its date is read when a command
    // runs.
    DateTimePicker1 = new DatePicker(top);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = new DatePicker(top);
    DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
    ShowKaloCheck = texts_.add(new QCheckBox(top), QT_TR_NOOP("Zeige Kalorien"));
    ShowKaloCheck->setObjectName(QStringLiteral("ShowKaloCheck"));
    // Off at start, so that the chart starts as the plain weight curve; not
    // kept in the project file, whose layout has no place for it.
    TrendCheck = texts_.add(new QCheckBox(top), QT_TR_NOOP("Trend zeigen"));
    TrendCheck->setObjectName(QStringLiteral("TrendCheck"));
    LetzteBtn = texts_.add(button(top, "LetzteBtn"), QT_TR_NOOP("Letzte Einträge"));
    TrendLabel = new QLabel(top);
    TrendLabel->setObjectName(QStringLiteral("TrendLabel"));
    // The longest statistics line takes two lines at the chart's width; the
    // room for both is kept, so the chart does not move as the text changes.
    TrendLabel->setWordWrap(true);
    TrendLabel->setMinimumHeight(2 * TrendLabel->fontMetrics().lineSpacing());
    TrendLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    grid->addWidget(texts_.add(label(top, GewEd), QT_TR_NOOP("Gewicht in Kg:")), 0, 0);
    grid->addWidget(GewEd, 0, 1);
    grid->addWidget(texts_.add(label(top, KaloEd), QT_TR_NOOP("Kalorien:")), 0, 2);
    grid->addWidget(KaloEd, 0, 3);
    grid->addWidget(BitBtn6, 0, 4);
    grid->addWidget(texts_.add(label(top, DateTimePicker1), QT_TR_NOOP("Datum:")), 1, 0);
    grid->addWidget(DateTimePicker1, 1, 1);
    grid->addWidget(BitBtn3, 1, 3);
    grid->addWidget(BitBtn4, 1, 4);
    auto* hint = texts_.add(new QLabel(top),
                            QT_TR_NOOP("Sie können hier für jeden Tag oder auch nur aller paar "
                                       "Tage Ihr Gewicht und wenn Sie wollen Ihre Kalorien "
                                       "eintragen."));
    hint->setObjectName(QStringLiteral("Label20"));
    grid->addWidget(hint, 2, 0, 1, 6);
    grid->addWidget(texts_.add(label(top, DateTimePicker2), QT_TR_NOOP("Anzeigedatum:")), 3, 0);
    grid->addWidget(DateTimePicker2, 3, 1);
    grid->addWidget(texts_.add(label(top, AnzTag2Ed), QT_TR_NOOP("Anzahl der Tage:")), 3, 2);
    grid->addWidget(AnzTag2Ed, 3, 3);
    grid->addWidget(ShowKaloCheck, 3, 4);
    grid->addWidget(LetzteBtn, 4, 1);
    grid->addWidget(TrendCheck, 4, 4);
    grid->addWidget(TrendLabel, 5, 0, 1, 6);
    grid->setColumnStretch(5, 1);
    v->addWidget(top);

    PaintBox3 = new PaintBox(this);
    PaintBox3->setObjectName(QStringLiteral("PaintBox3"));
    PaintBox3->setDesignSize(charts::kDiaryDesignSize);
    addChart(v, PaintBox3);

    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(DateTimePicker2, &DatePicker::userChanged, this, [this] { DateTimePicker2Change(); });
    connect(AnzTag2Ed, &NumericField::changed, this, [this] { AnzTag2EdChange(); });
    connect(ShowKaloCheck, &QCheckBox::toggled, this, [this] { ShowKaloCheckClick(); });
    connect(TrendCheck, &QCheckBox::toggled, this, [this] { TrendCheckClick(); });
    connect(LetzteBtn, &QPushButton::clicked, this, [this] { LetzteBtnClick(); });
    PaintBox3->setPaintHandler([this] { PaintBox3Paint(); });
    PaintBox3->setMouseMoveHandler([this](int x, int y) { PaintBox3MouseMove(x, y); });
    // The project says when its diary changed; the trend follows at its next use.
    connect(&project_, &project::Project::diaryChanged, this, [this] { trendStale_ = true; });
    texts_.apply();
}

void DiaryTab::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        texts_.apply();
        // The statistics line and the chart's texts anew, once the fields
        // (which hear of the change after their tab) show their numbers in
        // the new locale.
        QMetaObject::invokeMethod(
            this,
            [this] {
                updateTrendLabel();
                PaintBox3->invalidate();
                PaintBox3Paint();
            },
            Qt::QueuedConnection);
    }
    QWidget::changeEvent(event);
}

// The dialogs are made after the tab, so the tab has none to work with until this call. A second
// call with the same dialog would connect the signal again and run each deletion twice.
void DiaryTab::setDialog(TWerteListenForm* werte) {
    werteListenForm = werte;
    if (werte)
        connect(werte, &TWerteListenForm::deleteRequested, this, &DiaryTab::deleteDiaryDays);
}

void DiaryTab::startAt(const QDate& today) {
    // Both dates are set without a notification and before the count, so a redraw that the count
    // sets off already finds the new start. For 31 March the span starts on 1 March.
    DateTimePicker1->setDateSilently(today);
    DateTimePicker2->setDateSilently(today.addDays(-30));
    AnzTag2Ed->setValue(30);
}

QDate DiaryTab::spanStart() const {
    return DateTimePicker2->date();
}

diary::DiarySpan DiaryTab::shownSpan() const {
    // The line, the chart and the search for entries read the span here, so they agree on its
    // days; first and last both belong to it.
    return diary::DiarySpan::ofChart(DateTimePicker2->date(), AnzTag2Ed->value());
}

void DiaryTab::readValues(project::Values& v) const {
    v.view.spanStart = DateTimePicker2->date();
    v.view.shownDays = AnzTag2Ed->value();
    v.view.showCalories = ShowKaloCheck->isChecked();
    v.view.trend = TrendCheck->isChecked();
    v.view.entryWeight = GewEd->value();
    v.view.entryCalories = KaloEd->value();
}

void DiaryTab::showValues(const project::Values& v) {
    GewEd->setValue(v.view.entryWeight);
    KaloEd->setValue(v.view.entryCalories);
    AnzTag2Ed->setValue(v.view.shownDays);
    ShowKaloCheck->setChecked(v.view.showCalories);
    TrendCheck->setChecked(v.view.trend);
}

QString DiaryTab::reportSpanLine() const {
    return tr("Ab %1, %2 Tage").arg(fmt::date(DateTimePicker2->date()), AnzTag2Ed->text());
}

// --- The diary commands ----------------------------------------------------------

void DiaryTab::BitBtn3Click() {
    // A click moves the focus to the button first; a command started any other
    // way still has to see the clamped value of a field being edited.
    host_.commitEditing();
    const QDate date = DateTimePicker1->date();
    if (!diary::DiaryGrid::hasCell(date))
        return;
    // The title goes over as a function, so its translation can be made when it is needed.
    // DiaryDay takes the calories before the weight, the reverse of the panel's order.
    host_.commitDiary([] { return tr("Tag eintragen"); },
                      project_.diaryChanges({{diary::DiaryGrid::index(date),
                                              diary::DiaryDay{KaloEd->value(), GewEd->value()}}}));
}

void DiaryTab::BitBtn4Click() {
    host_.commitEditing();
    const diary::DiaryDay* cell = project_.diary().find(DateTimePicker1->date());
    if (!cell)
        return;
    // Copied, because the pointer leads into the diary itself and the field writes below send
    // notifications.
    const diary::DiaryDay day = *cell;
    KaloEd->setValue(day.calories);
    GewEd->setValue(day.weight);
    // The fields then show 0 and the lowest weight, which are no values of
    // that day.
    host_.showStatus(day.entered() ? QString() : tr("Für diesen Tag ist nichts eingetragen."),
                     kStatusMessageMs);
}

// Deleting a day means writing an empty DiaryDay into its cell, so it takes the same way through
// diaryChanges() and commitDiary() as an entry.
void DiaryTab::deleteDiaryDays(const QList<QDate>& dates) {
    std::vector<std::pair<int, diary::DiaryDay>> cleared;
    for (const QDate& date : dates) {
        if (!diary::DiaryGrid::hasCell(date))
            continue;
        cleared.emplace_back(diary::DiaryGrid::index(date), diary::DiaryDay{});
    }
    std::vector<project::DiaryChange> changes = project_.diaryChanges(cleared);
    // Counted after diaryChanges() and before the list is moved away, so the title names the
    // changes committed: three dates of which one has no cell give at most 2. The lambda keeps its
    // own copy of n.
    const int n = int(changes.size());
    host_.commitDiary([n] { return n == 1 ? tr("1 Tag löschen") : tr("%1 Tage löschen").arg(n); },
                      std::move(changes));
}

void DiaryTab::BitBtn6Click() {
    if (!werteListenForm)
        return;
    // Filled afresh at each opening. While exec() runs, deletions arrive through
    // deleteDiaryDays(), and showDiaryChange() can refill the visible list.
    werteListenForm->fill(project_.diary());
    if (werteListenForm->exec() != QDialog::Accepted)
        return;
    // The taken day goes into the diary fields, each value through its
    // field's write: date, weight, calories, as far as they parse.
    const auto& taken = werteListenForm->takenRow();
    if (!taken)
        return;
    // Made after the checks, so that a dialog closed without a taken row starts no step; it lives
    // to the end of the function and so spans the writes below.
    StepBatch step(host_, [] { return tr("Werte übernehmen"); });
    DateTimePicker1->setDateSilently(taken->date);
    // A value that did not parse is empty and leaves its field as it was.
    if (taken->weight)
        GewEd->setValue(*taken->weight);
    if (taken->calories)
        KaloEd->setValue(*taken->calories);
}

void DiaryTab::showDiaryChange() {
    updateTrendLabel();
    PaintBox3Paint();
    if (werteListenForm && werteListenForm->isVisible())
        werteListenForm->fill(project_.diary());
}

// --- The span and the chart -------------------------------------------------------

void DiaryTab::DateTimePicker2Change() {
    updateTrendLabel();
    PaintBox3Paint();
}

void DiaryTab::AnzTag2EdChange() {
    updateTrendLabel();
    PaintBox3Paint();
}

void DiaryTab::ShowKaloCheckClick() {
    updateTrendLabel();
    PaintBox3Paint();
}

void DiaryTab::TrendCheckClick() {
    // The statistics line does not depend on this box, so the chart alone is redrawn.
    PaintBox3Paint();
}

void DiaryTab::LetzteBtnClick() {
    // The span's length is the days field's, which may still be being typed.
    host_.commitEditing();
    const std::vector<diary::DiaryGrid::Entry> entered = project_.diary().enteredDays();
    if (entered.empty())
        return;
    // Takes the last element as the latest day, which relies on enteredDays() being in date order.
    showDiaryUpTo(entered.back().date);
}

void DiaryTab::showDiaryUpTo(const QDate& last) {
    // The chart's own reading of the days field gives the span's length.
    const diary::DiarySpan span = diary::DiarySpan::ofChart(last, AnzTag2Ed->value());
    if (span.empty())
        return;
    // Counts back from the last day by the distance between the span's ends: a distance of 30 from
    // 31 March gives 1 March. The picker is set silently, so its handler is called by hand, once.
    DateTimePicker2->setDateSilently(last.addDays(-(span.last - span.first)));
    DateTimePicker2Change();
}

void DiaryTab::showLastEntriesIfSpanEmpty() {
    const std::vector<diary::DiaryGrid::Entry> entered = project_.diary().enteredDays();
    const QDate first = DateTimePicker2->date();
    const diary::DiarySpan span = shownSpan();
    if (entered.empty() || span.empty())
        return;
    // The ends are compared inclusively, and one entry inside is enough to leave the view alone.
    // With 1 to 31 March shown and the latest entry on 10 February, the span moves to end on 10
    // February.
    const QDate last = first.addDays(span.last - span.first);
    for (const diary::DiaryGrid::Entry& e : entered)
        if (e.date >= first && e.date <= last)
            return;
    showDiaryUpTo(entered.back().date);
}

void DiaryTab::refreshTrend() {
    // Several diary changes between two uses cost one computation, as they set the flag without
    // computing.
    if (!trendStale_)
        return;
    trend_ = diary::TrendSeries::compute(project_.diary());
    trendStale_ = false;
}

void DiaryTab::updateTrendLabel() {
    refreshTrend();
    const diary::NeedRange need{energy_.needLow(), energy_.needHigh()};
    // Without a value there is no trend to describe, and the line says so instead of keeping an
    // old text.
    const std::optional<diary::TrendStats> stats =
        diary::trendStats(project_.diary(), trend_, shownSpan(), need, energy_.weightAfterDiet());
    TrendLabel->setText(stats ? diary::trendText(*stats) : diary::noTrendText());
}

// The result points to the caller's series and to trend_, so series has to live as long as the
// result is used.
charts::DiaryChartInput DiaryTab::chartInput(diary::SpanSeries& series) {
    const diary::DiarySpan span = shownSpan();
    const bool calories = ShowKaloCheck->isChecked();
    series = diary::readSpan(project_.diary(), span,
                             calories ? diary::DayValue::Calories : diary::DayValue::Weight);
    // Where the energy tab's intake takes its weight over the span's days.
    const calc::EnergyModel model = calc::EnergyModel::of(energy_.person());
    calc::Diet seed;
    // The intake mode is forced to fixed, whichever one the energy tab has selected, so the
    // reference follows that tab's intake value.
    seed.fixedIntake = true;
    seed.intake = energy_.intake();
    const double seedStart = energy_.startWeight();
    double seedEnd = seedStart;
    // One step per day, both ends included, each from the weight the step before reached: first
    // 100 and last 130 make 31 steps. If last lies before first, seedEnd stays the start weight.
    for (long long i = span.first; i <= span.last; ++i)
        seedEnd = calc::dailyStep(model, seed, seedEnd);
    charts::DiaryChartInput in{span, calories, &series, seedStart, seedEnd, state_.mousex};
    // The trend line over the weights, when it is switched on.
    if (TrendCheck->isChecked() && !calories) {
        // The chart may be painted before the line is updated after a diary change, so the trend
        // is brought up to date here too.
        refreshTrend();
        in.trend = &trend_;
        in.showTrend = true;
    }
    return in;
}

void DiaryTab::PaintBox3Paint() {
    diary::SpanSeries series;
    const charts::DiaryChartInput in = chartInput(series);
    const charts::ChartFrameStyle& s = charts::kDiaryFrame;
    PaintBox3->draw(
        charts::diaryLayerKey(in, s),
        [&](charts::Canvas& c, int w, int h) {
            charts::drawDiaryLayer(c, w, h, s.r, s.l1, s.l2, s.l3, in);
        },
        [&](charts::Canvas& c, int w, int h) { charts::drawDiaryHover(c, w, h, s.r, in); });
}

void DiaryTab::PaintBox3MouseMove(int x, int y) {
    state_.mousex = x;
    state_.mousey = y;
    PaintBox3Paint();
}

void DiaryTab::DrawKurve3(charts::Canvas& canvas, int width, int height, int r, int l1, int l2,
                          int l3, bool mouse) {
    diary::SpanSeries series;
    // Uses the same inputs as the screen, trend and mouse position included, but the caller's size
    // and frame measures.
    const charts::DiaryChartInput in = chartInput(series);
    charts::drawDiaryChart(canvas, width, height, r, l1, l2, l3, mouse, in);
}

} // namespace welmora
