/*
 * Lists the projected diet plan row by row and writes the same plan to a CSV file, reading the
 * project and its results without changing them. Each refresh goes through showProject: the
 * constructor calls it for all parts, showEvent for the parts held back while the tab was hidden.
 * Dates and rows reach the list's model separately, so a new first day needs no new rows.
 */
#include "app/tabs/PlanTab.h"

#include "app/content/ProjectWords.h"

#include "app/tabs/DietPlanModel.h"
#include "app/tabs/TabWidgets.h"
#include "files/CsvExport.h"
#include "files/ProjectFile.h"
#include "widgets/FileDialog.h"
#include "widgets/ReportView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace welmora {

using namespace tabs;

PlanTab::PlanTab(TabHost& host, project::Document& document, FileDialog& csvDialog,
                 QWidget* parent)
    : QWidget(parent), host_(host), project_(document.project()), results_(document.results()),
      csvDialog_(csvDialog) {
    setObjectName(QStringLiteral("TabSheet4"));
    QVBoxLayout* v = pageLayout(this);
    QWidget* top = panel(this, "Panel5");
    top->setFixedHeight(41);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(6, 4, 6, 4);
    BitBtn7 = texts_.add(button(top, "BitBtn7"), QT_TR_NOOP("Als CSV Datei exportieren..."));
    row->addWidget(BitBtn7);
    // A dated diet's days, first to end.
    PlanZeitraumLabel = new QLabel(top);
    PlanZeitraumLabel->setObjectName(QStringLiteral("PlanZeitraumLabel"));
    row->addSpacing(12);
    row->addWidget(PlanZeitraumLabel);
    row->addStretch(1);
    v->addWidget(top);

    planModel_ = new DietPlanModel(this);
    ListView1 = new QTreeView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setModel(planModel_);
    setUpReportView(ListView1, {100, 100, 100});
    v->addWidget(ListView1, 1);

    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    texts_.add(ListView1, QT_TR_NOOP("Diätplan"), ListView1);
    texts_.apply();
    showProject(~0u);
}

QList<QWidget*> PlanTab::tabOrder() const {
    return {BitBtn7, ListView1};
}

void PlanTab::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        texts_.apply();
    QWidget::changeEvent(event);
}

const std::vector<calc::DietPlanRow>& PlanTab::rows() const {
    return planModel_->rows();
}

files::PlanDates PlanTab::dates() const {
    return {project_.diet().begin, &project_.diary(),
            project_.diet().model == project::Diet::kDynamicModel};
}

void PlanTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // take() also empties the store, so showing the tab again without a change in between
    // refreshes nothing.
    if (const project::Parts held = heldBack_.take())
        showProject(held);
}

void PlanTab::showProject(project::Parts parts) {
    if (heldBack_.hold(this, parts))
        return;
    PlanZeitraumLabel->setText(projectwords::dietSpan(project_));
    // The dates and the weighed weights follow the diet's first day and the
    // diary.
    const files::PlanDates shown = planModel_->dates();
    const files::PlanDates now = dates();
    // dates() passes the diary by address, which stays the same when entries change, so comparing
    // the two values cannot reveal a diary edit; the DiaryPart bit does. An undated plan ignores
    // that bit.
    if (shown.begin != now.begin || shown.composition != now.composition ||
        (now.dated() && (parts & project::DiaryPart)))
        planModel_->setDates(now);
    if (!(parts & (project::PersonPart | project::DietPart | project::DerivedPart)))
        return;
    // The list is filled anew only when the plan was computed anew.
    const int revision = results_.projectionRevision();
    // The counter starts at -1 here. With revision 7 shown, another call at 7 leaves the list
    // alone, and 8 replaces its rows.
    if (revision == shownRevision_)
        return;
    shownRevision_ = revision;
    planModel_->setRows(results_.planRows());
}

void PlanTab::BitBtn7Click() {
    // An empty name ends the command with nothing written and no message.
    const QString name = csvDialog_.exec(window());
    if (!name.isEmpty())
        ExportToFile2(name);
}

// Takes the rows from the results, not from the list's model, which can lag behind while the tab
// is hidden. A failed write shows the error box and returns false.
bool PlanTab::ExportToFile2(const QString& fname) {
    if (!files::writeFileAtomically(fname, files::dietPlanCsv(results_.planRows(), files::csvStyle(), dates()))) {
        host_.errorBox(saveErrorText());
        return false;
    }
    return true;
}

} // namespace welmora
