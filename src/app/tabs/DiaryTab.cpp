#include "app/tabs/DiaryTab.h"

#include "project/Fields.h"
#include "app/content/ChartDescription.h"
#include "app/content/ChartInputs.h"
#include "app/content/ProjectWords.h"
#include "app/tabs/TabWidgets.h"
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

#include <cmath>
#include <limits>

namespace welmora {
namespace {

// How long a message of a diary command stays in the status bar.
constexpr int kStatusMessageMs = 10000;

} // namespace

using namespace tabs;

DiaryTab::DiaryTab(WindowState& state, TabHost& host, project::Document& document,
                   QWidget* parent)
    : QWidget(parent), state_(state), host_(host), doc_(document), project_(document.project()),
      results_(document.results()) {
    setObjectName(QStringLiteral("TabSheet3"));
    QVBoxLayout* v = pageLayout(this);

    QWidget* top = panel(this, "Panel4");
    auto* grid = new QGridLayout(top);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(1);
    GewEd = makeField(top, project::Field::EntryWeight, false);
    KaloEd = makeField(top, project::Field::EntryCalories, false);
    FettTagEd = makeField(top, project::Field::EntryFat, false);
    AnzTag2Ed = makeField(top, project::Field::ShownDays, false);
    BitBtn6 =
        texts_.add(button(top, "BitBtn6"), QT_TR_NOOP("Alle eingetragenen Werte auflisten..."));
    BitBtn3 = texts_.add(button(top, "BitBtn3"), QT_TR_NOOP("Eintragen..."));
    BitBtn4 = texts_.add(button(top, "BitBtn4"), QT_TR_NOOP("Werte für diesen Tag abrufen..."));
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
    PlanZeigenCheck = texts_.add(new QCheckBox(top), QT_TR_NOOP("Plan anzeigen"));
    PlanZeigenCheck->setObjectName(QStringLiteral("PlanZeigenCheck"));
    FettZeigenCheck = texts_.add(new QCheckBox(top), QT_TR_NOOP("Fettmasse zeigen"));
    FettZeigenCheck->setObjectName(QStringLiteral("FettZeigenCheck"));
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
    // The body fat below the weight: a row of its own, so that the tab
    // grows no wider than the window its first picture has.
    grid->addWidget(texts_.add(label(top, FettTagEd), QT_TR_NOOP("Körperfett in %:")), 1, 0);
    grid->addWidget(FettTagEd, 1, 1);
    grid->addWidget(texts_.add(label(top, DateTimePicker1), QT_TR_NOOP("Datum:")), 2, 0);
    grid->addWidget(DateTimePicker1, 2, 1);
    grid->addWidget(BitBtn3, 2, 3);
    grid->addWidget(BitBtn4, 2, 4);
    // Right under the date it is about; a longer text does not widen the
    // window.
    TagInfoLabel = new QLabel(top);
    TagInfoLabel->setObjectName(QStringLiteral("TagInfoLabel"));
    TagInfoLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    grid->addWidget(TagInfoLabel, 3, 1, 1, 5);
    auto* hint = texts_.add(new QLabel(top),
                            QT_TR_NOOP("Sie können hier für jeden Tag oder auch nur aller paar "
                                       "Tage Ihr Gewicht und wenn Sie wollen Ihre Kalorien "
                                       "eintragen."));
    hint->setObjectName(QStringLiteral("Label20"));
    grid->addWidget(hint, 4, 0, 1, 6);
    grid->addWidget(texts_.add(label(top, DateTimePicker2), QT_TR_NOOP("Anzeigedatum:")), 5, 0);
    grid->addWidget(DateTimePicker2, 5, 1);
    grid->addWidget(texts_.add(label(top, AnzTag2Ed), QT_TR_NOOP("Anzahl der Tage:")), 5, 2);
    grid->addWidget(AnzTag2Ed, 5, 3);
    grid->addWidget(ShowKaloCheck, 5, 4);
    grid->addWidget(LetzteBtn, 6, 1);
    grid->addWidget(TrendCheck, 6, 4);
    grid->addWidget(PlanZeigenCheck, 6, 3);
    // Beside the other switches of the chart, in the labels' column, which is
    // wide enough for it: the tab grows no wider.
    grid->addWidget(FettZeigenCheck, 6, 2);
    grid->addWidget(TrendLabel, 7, 0, 1, 6);
    grid->setColumnStretch(5, 1);
    v->addWidget(top);

    PaintBox3 = new PaintBox(this);
    PaintBox3->setObjectName(QStringLiteral("PaintBox3"));
    PaintBox3->setDesignSize(charts::kDiaryDesignSize);
    addChart(v, PaintBox3);

    connect(GewEd, &NumericField::changed, this, [this] {
        const double typed = GewEd->value();
        edit(GewEd, QT_TRANSLATE_NOOP("StepName", "Tagesgewicht"),
             [typed](project::Values& v) { v.view.entryWeight = typed; });
    });
    connect(KaloEd, &NumericField::changed, this, [this] {
        const double typed = KaloEd->value();
        edit(KaloEd, QT_TRANSLATE_NOOP("StepName", "Tageskalorien"),
             [typed](project::Values& v) { v.view.entryCalories = typed; });
    });
    connect(FettTagEd, &NumericField::changed, this, [this] {
        const double typed = FettTagEd->value();
        edit(FettTagEd, QT_TRANSLATE_NOOP("StepName", "Tageskörperfett"),
             [typed](project::Values& v) { v.view.entryFat = typed; });
    });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(DateTimePicker2, &DatePicker::userChanged, this, [this] { DateTimePicker2Change(); });
    // Return in the weight, the calories or the body fat enters the day, as
    // the button.
    for (NumericField* entry : {GewEd, KaloEd, FettTagEd})
        connect(entry, &NumericField::keyPressed, this,
                [this](int key, Qt::KeyboardModifiers modifiers) {
                    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
                        !(modifiers & ~Qt::KeypadModifier))
                        BitBtn3Click();
                });
    // The day the entry fields write to is the document's.
    connect(DateTimePicker1, &DatePicker::userChanged, this,
            [this] { doc_.setEntryDate(DateTimePicker1->date()); });
    connect(&doc_, &project::Document::entryDateChanged, this, [this](const QDate& day) {
        if (DateTimePicker1->date() != day)
            DateTimePicker1->setDateSilently(day);
        showEntryDay();
    });
    connect(DateTimePicker1, &DatePicker::validityChanged, this, [this] { showEntryDay(); });
    DateTimePicker1->setDateSilently(doc_.entryDate());
    connect(AnzTag2Ed, &NumericField::changed, this, [this] { AnzTag2EdChange(); });
    connect(ShowKaloCheck, &QCheckBox::toggled, this, [this] { ShowKaloCheckClick(); });
    connect(TrendCheck, &QCheckBox::toggled, this, [this] { TrendCheckClick(); });
    connect(PlanZeigenCheck, &QCheckBox::toggled, this, [this] { PlanZeigenCheckClick(); });
    connect(FettZeigenCheck, &QCheckBox::toggled, this, [this] { FettZeigenCheckClick(); });
    connect(LetzteBtn, &QPushButton::clicked, this, [this] { LetzteBtnClick(); });
    PaintBox3->setPaintHandler([this] { PaintBox3Paint(); });
    PaintBox3->setMouseMoveHandler([this](int x, int y) { PaintBox3MouseMove(x, y); });
    // For the keyboard: the read-out a pointer at x gives on the chart as it
    // is, its input taken once per key.
    PaintBox3->setReadout(
        [this] {
            return chartwords::readout(
                PaintBox3->size(), charts::kDiaryFrame.r,
                [in = chartInput()](charts::Canvas& c, int w, int h, int x) mutable {
                    in.mousex = x;
                    charts::drawDiaryHover(c, w, h, charts::kDiaryFrame.r, in);
                });
        },
        [this] { return state_.mousex; });
    texts_.add(PaintBox3, QT_TR_NOOP("Tagebuch-Diagramm"), PaintBox3);
    texts_.apply();
    showProject(~0u);
    built_ = true;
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
                showEntryDay();
                if (heldBack_.hold(this, ~0u))
                    return;
                updateTrendLabel();
                PaintBox3->setSummary(chartwords::diarySummary(project_, results_));
                PaintBox3->invalidate();
                PaintBox3Paint();
            },
            Qt::QueuedConnection);
    }
    QWidget::changeEvent(event);
}

void DiaryTab::setDialog(TWerteListenForm* werte) {
    werteListenForm = werte;
    if (werte)
        connect(werte, &TWerteListenForm::deleteRequested, this, &DiaryTab::deleteDiaryDays);
}

void DiaryTab::showProject(project::Parts parts) {
    using namespace project;
    // The values list is a window of its own, shown over any tab.
    if ((parts & DiaryPart) && werteListenForm && werteListenForm->isVisible())
        werteListenForm->fill(project_.diary(), project_.bodyFat());
    if (parts & DiaryPart)
        showEntryDay();
    {
        // The project's own writes run no handler.
        const FlagSet writing(state_.donotch);
        const QObject* source = doc_.editSource();
        if (parts & ViewPart) {
            const View& v = project_.view();
            showValue(GewEd, v.entryWeight, source);
            showValue(KaloEd, v.entryCalories, source);
            showValue(FettTagEd, v.entryFat, source);
            showValue(AnzTag2Ed, v.shownDays, source);
            for (QCheckBox* box : {ShowKaloCheck, TrendCheck, PlanZeigenCheck, FettZeigenCheck})
                box->blockSignals(true);
            ShowKaloCheck->setChecked(v.showCalories);
            TrendCheck->setChecked(v.trend);
            PlanZeigenCheck->setChecked(v.showPlan);
            FettZeigenCheck->setChecked(v.showFat);
            for (QCheckBox* box : {ShowKaloCheck, TrendCheck, PlanZeigenCheck, FettZeigenCheck})
                box->blockSignals(false);
            if (DateTimePicker2 != source && DateTimePicker2->date() != v.spanStart)
                DateTimePicker2->setDateSilently(v.spanStart);
        }
        // The plan is there to show once the diet has a date.
        PlanZeigenCheck->setEnabled(project_.diet().begin.isValid());
    }
    // What is computed from the values waits until the tab can be seen.
    if (heldBack_.hold(this, parts))
        return;
    // The entry fields are no part of the chart, its line or its words.
    project::View view = project_.view();
    view.entryWeight = shownView_.entryWeight;
    view.entryCalories = shownView_.entryCalories;
    view.entryFat = shownView_.entryFat;
    const bool entryOnly = parts == ViewPart && view == shownView_;
    shownView_ = project_.view();
    // The statistics line aims at the need range and the weight after the
    // diet; the chart seeds its range from the energy tab's intake.
    if (!entryOnly && (parts & (ViewPart | DiaryPart | DerivedPart | PersonPart | DietPart))) {
        updateTrendLabel();
        PaintBox3->setSummary(chartwords::diarySummary(project_, results_));
        // Drawn by its next paint, when it is on the screen.
        PaintBox3->invalidate();
    }
}

void DiaryTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (const project::Parts held = heldBack_.take())
        showProject(held);
}

QList<QWidget*> DiaryTab::tabOrder() const {
    // The two entry rows column by column (weight, date, calories, then the
    // buttons), the chart's controls below the hint line after them.
    return {GewEd,  DateTimePicker1, KaloEd,    FettTagEd, BitBtn3,       BitBtn6,   BitBtn4,
            DateTimePicker2, LetzteBtn, AnzTag2Ed, ShowKaloCheck, FettZeigenCheck, PlanZeigenCheck,
            TrendCheck, PaintBox3};
}

void DiaryTab::edit(QObject* source, const char* step,
                    const std::function<void(project::Values&)>& rule) {
    if (state_.donotch)
        return;
    doc_.change(source, mergeFor(source), valueStep(step), rule);
}

// --- The diary commands ----------------------------------------------------------

void DiaryTab::BitBtn3Click() {
    // A click moves the focus to the button first; a command started any other
    // way still has to see the clamped value of a field being edited.
    host_.commitEditing();
    if (!entryDateIsADate())
        return;
    const QDate date = doc_.entryDate();
    if (!diary::DiaryGrid::hasCell(date))
        return;
    const project::View& v = project_.view();
    // Between none and the least body fat there is no value to keep.
    if (v.entryFat != 0 && v.entryFat < project::kMinBodyFat) {
        host_.errorBox(tr("Bitte geben Sie als Körperfett einen Wert von %1 bis %2 % ein oder "
                          "lassen Sie das Feld leer.")
                           .arg(fmt::fixed(project::kMinBodyFat, 2),
                                fmt::fixed(project::kMaxBodyFat, 2)));
        FettTagEd->setFocus();
        return;
    }
    doc_.changeDiary([] { return tr("Tag eintragen"); },
                      project_.diaryEntryChanges({{diary::DiaryGrid::index(date),
                                                   diary::DiaryDay{v.entryCalories, v.entryWeight},
                                                   v.entryFat}}));
}

void DiaryTab::BitBtn4Click() {
    host_.commitEditing();
    if (!entryDateIsADate())
        return;
    const diary::DiaryDay* cell = project_.diary().find(doc_.entryDate());
    if (!cell)
        return;
    const diary::DiaryDay day = *cell;
    const double fat = project_.bodyFatAt(diary::DiaryGrid::index(doc_.entryDate()));
    // The fields show the day's values as their writes clamp them; a day
    // without body fat empties its field.
    doc_.change(nullptr, project::Document::Merge::Never, valueStep(QT_TRANSLATE_NOOP("StepName", "Tageskalorien")),
                 [day, fat](project::Values& v) {
                     v.view.entryCalories = project::written(project::Field::EntryCalories,
                                                             day.calories);
                     v.view.entryWeight = project::written(project::Field::EntryWeight, day.weight);
                     v.view.entryFat = project::written(project::Field::EntryFat, fat);
                 });
    // The fields then show 0 and the lowest weight, which are no values of
    // that day.
    host_.showStatus(day.entered() ? QString() : tr("Für diesen Tag ist nichts eingetragen."),
                     kStatusMessageMs);
}

bool DiaryTab::entryDateIsADate() {
    if (!DateTimePicker1->hasInvalidText())
        return true;
    host_.errorBox(tr("„%1“ ist kein gültiges Datum. Bitte geben Sie einen Tag vom %2 bis %3 "
                      "ein; mit Esc kehrt das Feld zum %4 zurück.")
                       .arg(DateTimePicker1->text(), fmt::date(DatePicker::firstDate()),
                            fmt::date(DatePicker::lastDate()), fmt::date(doc_.entryDate())));
    DateTimePicker1->setFocus();
    return false;
}

void DiaryTab::showEntryDay() {
    if (DateTimePicker1->hasInvalidText()) {
        TagInfoLabel->setText(tr("kein gültiges Datum"));
        return;
    }
    const diary::DiaryDay* day = project_.diary().find(doc_.entryDate());
    QStringList held;
    if (day && day->weight != 0)
        held << tr("%1 Kg").arg(fmt::fixed(day->weight, 2));
    if (day && day->calories != 0)
        held << tr("%1 kcal").arg(fmt::integer(qint64(day->calories)));
    if (day) {
        const double fat = project_.bodyFatAt(diary::DiaryGrid::index(doc_.entryDate()));
        if (fat != 0)
            held << tr("%1 % Fett").arg(fmt::fixed(fat, 2));
    }
    TagInfoLabel->setText(held.isEmpty() ? tr("noch nichts eingetragen")
                                         : tr("Eingetragen: %1").arg(held.join(QStringLiteral(", "))));
}

void DiaryTab::deleteDiaryDays(const QList<QDate>& dates) {
    std::vector<std::pair<int, diary::DiaryDay>> cleared;
    for (const QDate& date : dates) {
        if (!diary::DiaryGrid::hasCell(date))
            continue;
        cleared.emplace_back(diary::DiaryGrid::index(date), diary::DiaryDay{});
    }
    std::vector<project::DiaryChange> changes = project_.diaryChanges(cleared);
    const int n = int(changes.size());
    doc_.changeDiary([n] { return n == 1 ? tr("1 Tag löschen") : tr("%1 Tage löschen").arg(n); },
                      std::move(changes));
}

void DiaryTab::BitBtn6Click() {
    if (!werteListenForm)
        return;
    werteListenForm->fill(project_.diary(), project_.bodyFat());
    if (werteListenForm->exec() != QDialog::Accepted)
        return;
    // The taken day goes into the diary fields, each value through its
    // field's write: date, weight, calories, as far as they parse.
    const auto& taken = werteListenForm->takenRow();
    if (!taken)
        return;
    doc_.setEntryDate(taken->date);
    const auto row = *taken;
    doc_.change(nullptr, project::Document::Merge::Never, [] { return tr("Werte übernehmen"); }, [&row](project::Values& v) {
        if (row.weight)
            v.view.entryWeight = project::written(project::Field::EntryWeight, *row.weight);
        if (row.calories)
            v.view.entryCalories = project::written(project::Field::EntryCalories, *row.calories);
        v.view.entryFat = project::written(project::Field::EntryFat, row.fat);
    });
}

// --- The span and the chart -------------------------------------------------------

void DiaryTab::DateTimePicker2Change() {
    // Moving the span is looking around: no step.
    if (state_.donotch)
        return;
    const QDate start = DateTimePicker2->date();
    doc_.change(DateTimePicker2, mergeFor(DateTimePicker2), {}, [start](project::Values& v) { v.view.spanStart = start; });
}

void DiaryTab::AnzTag2EdChange() {
    const double typed = AnzTag2Ed->value();
    edit(AnzTag2Ed, QT_TRANSLATE_NOOP("StepName", "Anzahl Tage"),
         [typed](project::Values& v) { v.view.shownDays = typed; });
}

void DiaryTab::ShowKaloCheckClick() {
    const bool on = ShowKaloCheck->isChecked();
    edit(ShowKaloCheck, QT_TRANSLATE_NOOP("StepName", "Kalorien zeigen"),
         [on](project::Values& v) { v.view.showCalories = on; });
}

void DiaryTab::PlanZeigenCheckClick() {
    const bool on = PlanZeigenCheck->isChecked();
    edit(PlanZeigenCheck, QT_TRANSLATE_NOOP("StepName", "Plan anzeigen"),
         [on](project::Values& v) { v.view.showPlan = on; });
}

void DiaryTab::FettZeigenCheckClick() {
    const bool on = FettZeigenCheck->isChecked();
    edit(FettZeigenCheck, QT_TRANSLATE_NOOP("StepName", "Fettmasse zeigen"),
         [on](project::Values& v) { v.view.showFat = on; });
}

void DiaryTab::TrendCheckClick() {
    const bool on = TrendCheck->isChecked();
    edit(TrendCheck, QT_TRANSLATE_NOOP("StepName", "Trend zeigen"),
         [on](project::Values& v) { v.view.trend = on; });
}

void DiaryTab::LetzteBtnClick() {
    // The span's length is the days field's, which may still be being typed.
    host_.commitEditing();
    const std::vector<diary::DiaryGrid::Entry> entered = project_.diary().enteredDays();
    if (entered.empty())
        return;
    showDiaryUpTo(entered.back().date);
}

void DiaryTab::showDiaryUpTo(const QDate& last) {
    // The chart's own reading of the days field gives the span's length.
    const diary::DiarySpan span = diary::DiarySpan::ofChart(last, project_.view().shownDays);
    if (span.empty())
        return;
    const QDate start = last.addDays(-(span.last - span.first));
    doc_.change(nullptr, project::Document::Merge::Never, {}, [start](project::Values& v) { v.view.spanStart = start; });
}

void DiaryTab::showLastEntriesIfSpanEmpty() {
    const std::vector<diary::DiaryGrid::Entry> entered = project_.diary().enteredDays();
    const QDate first = project_.view().spanStart;
    const diary::DiarySpan span = results_.shownSpan();
    if (entered.empty() || span.empty())
        return;
    const QDate last = first.addDays(span.last - span.first);
    for (const diary::DiaryGrid::Entry& e : entered)
        if (e.date >= first && e.date <= last)
            return;
    showDiaryUpTo(entered.back().date);
}

void DiaryTab::updateTrendLabel() {
    const std::optional<diary::TrendStats>& stats = results_.trendStats();
    QString text = stats ? diary::trendText(*stats) : diary::noTrendText();
    const QString plan = stats ? planLine() : QString();
    if (!plan.isEmpty())
        text += QLatin1Char('\n') + plan;
    const QString fat = stats ? projectwords::fatAgainstPlan(results_) : QString();
    if (!fat.isEmpty())
        text += (plan.isEmpty() ? QStringLiteral("\n") : QStringLiteral(" ")) + fat;
    TrendLabel->setText(text);
}

QString DiaryTab::planLine() const {
    return projectwords::trendAgainstPlan(results_);
}

charts::DiaryChartInput DiaryTab::chartInput() const {
    return chartinputs::diary(project_, results_, state_.mousex);
}

void DiaryTab::PaintBox3Paint() {
    if (!built_)
        return;
    const charts::DiaryChartInput in = chartInput();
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
    const charts::DiaryChartInput in = chartInput();
    charts::drawDiaryChart(canvas, width, height, r, l1, l2, l3, mouse, in);
}

void DiaryTab::drawChart(charts::Canvas& canvas, int width, int height) {
    const charts::ChartFrameStyle& s = charts::kDiaryFrame;
    DrawKurve3(canvas, width, height, s.r, s.l1, s.l2, s.l3, false);
}

} // namespace welmora
