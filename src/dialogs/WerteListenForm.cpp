/*
 * Lists the entered days and hands one back or reports several as deleted. fill() loads the model,
 * which the view shows directly, so a view row is also an index into the model's entries. Taking a
 * day, by button or double click, parses the row's displayed texts into taken_ and then accepts
 * the dialog. Deleting changes just the list and signals the dates; the diary itself is not
 * written here. Both actions start from the view's current row selection.
 */
#include "dialogs/WerteListenForm.h"

#include "widgets/ErrorBox.h"
#include "widgets/DatePicker.h"
#include "text/Format.h"
#include "widgets/NumericField.h"
#include "widgets/ReportView.h"
#include "dialogs/DiaryListModel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <vector>

namespace welmora {
namespace {

// The list of the dialog. A double click anywhere in its rows area is passed on
// after the view has handled it (so a row under the pointer is selected by
// then), also where no row lies.
class ValuesListView : public QTreeView {
public:
    using QTreeView::QTreeView;
    // Optional; an empty function means a double click does nothing beyond the view's own
    // handling.
    std::function<void()> onDoubleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QTreeView::mouseDoubleClickEvent(event);
        if (onDoubleClick)
            onDoubleClick();
    }
};

} // namespace

TWerteListenForm::TWerteListenForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TWerteListenForm"));
    setFixedSize(468, 337);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Panel1"));
    strip->setFixedHeight(41);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(4, 4, 4, 4);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), strip);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn4 = new QPushButton(strip);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    LoeschenBtn = new QPushButton(strip);
    LoeschenBtn->setObjectName(QStringLiteral("LoeschenBtn"));
    row->addWidget(BitBtn1);
    row->addWidget(BitBtn4);
    row->addWidget(LoeschenBtn);
    row->addStretch(1);
    layout->addWidget(strip);

    model_ = new DiaryListModel(this);
    // The local pointer keeps the derived type, because onDoubleClick is set through it below and
    // ListView1 is a plain QTreeView pointer.
    auto* view = new ValuesListView(this);
    ListView1 = view;
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setModel(model_);
    setUpReportView(ListView1, {100, 150, 150, 100}); // Datum, Gewicht, Kalorien, Körperfett
    // Several rows at once can be deleted; taking a row back takes the first.
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(ListView1, 1);

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(LoeschenBtn, &QPushButton::clicked, this, [this] { LoeschenBtnClick(); });
    // The Delete key deletes at once, without the button's pressed look
    // delaying the question.
    auto* deleteKey = new QShortcut(QKeySequence(Qt::Key_Delete), this);
    deleteKey->setObjectName(QStringLiteral("LoeschenTaste"));
    connect(deleteKey, &QShortcut::activated, this, [this] { LoeschenBtnClick(); });
    view->onDoubleClick = [this] { ListView1DblClick(); };

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Relies on the fixed size set above: 468 x 337 gives an offset of (234, 168). On an
        // available area of 1920 x 1040 at the origin the centre is (959, 519), so the dialog goes
        // to (725, 351).
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    // Comes after all widgets are made, since it dereferences ListView1 and both buttons without a
    // null check.
    retranslateUi();
}

void TWerteListenForm::retranslateUi() {
    setWindowTitle(tr("Eingetragene Werte"));
    // Takes the title just set, so the title has to be translated first.
    ListView1->setAccessibleName(windowTitle());
    BitBtn4->setText(tr("Werte für diesen Tag abrufen..."));
    LoeschenBtn->setText(tr("Löschen"));
    LoeschenBtn->setToolTip(tr("Die ausgewählten Einträge löschen (Entf)"));
}

void TWerteListenForm::changeEvent(QEvent* event) {
    // The list's model hears of the change from the dialog, its parent.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TWerteListenForm::fill(const diary::DiaryGrid& grid, const std::map<int, double>& fat) {
    model_->fill(grid, fat);
}

void TWerteListenForm::BitBtn4Click() {
    const QModelIndexList selected = ListView1->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        errorBox(tr("Es ist keine Zeile ausgewählt."));
        return;
    }
    // The first index in the selection's own order, which need not be the topmost row. The row is
    // parsed before accept(), so the result is ready when exec() returns; a date that does not
    // parse still closes the dialog, with taken_ empty.
    takeRow(selected.first().row());
    accept();
}

void TWerteListenForm::ListView1DblClick() {
    BitBtn4Click();
}

void TWerteListenForm::LoeschenBtnClick() {
    const QModelIndexList selected = ListView1->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        errorBox(tr("Es ist keine Zeile ausgewählt."));
        return;
    }
    QMessageBox ask(QMessageBox::Question, QApplication::applicationDisplayName(),
                    tr("Sollen die ausgewählten Einträge gelöscht werden?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    ask.setObjectName(QStringLiteral("LoeschenFrage"));
    ask.setDefaultButton(QMessageBox::Yes);
    // Closing the question with Escape also ends here as a refusal.
    if (ask.exec() != QMessageBox::Yes)
        return;
    // Rows and dates are copied out before the removal, because afterwards the selected indexes no
    // longer point at the same days.
    std::vector<int> rows;
    QList<QDate> dates;
    for (const QModelIndex& index : selected) {
        rows.push_back(index.row());
        dates << model_->entries()[std::size_t(index.row())].date;
    }
    // Must precede the call below, which moves rows away.
    const int first = *std::min_element(rows.begin(), rows.end());
    model_->removeEntries(std::move(rows));
    // The row after the deleted ones is ready for the next deletion.
    if (model_->rowCount() > 0) {
        // Deleting rows 3 to 5 of 10 leaves 7, and min(3, 6) selects row 3, formerly row 6.
        // Deleting rows 8 and 9 leaves 8, and min(8, 7) falls back to the last row.
        const QModelIndex next = model_->index(std::min(first, model_->rowCount() - 1), 0);
        ListView1->setCurrentIndex(next);
    }
    // Sent once for the whole deletion, with the dates in selection order, not sorted.
    emit deleteRequested(dates);
}

void TWerteListenForm::takeRow(int row) {
    // Cleared first, so an unparsable date cannot leave an earlier day behind.
    taken_.reset();
    const auto text = [this, row](int column) {
        return model_->index(row, column).data(Qt::DisplayRole).toString();
    };
    const QDate date = fmt::parseDate(text(DiaryListModel::DateColumn));
    if (!date.isValid())
        return;
    TakenRow taken{date, std::nullopt, std::nullopt, 0};
    double weight = 0;
    // Calories are nested under the weight: if the weight text does not parse, a cell showing 2100
    // calories is ignored and both stay empty.
    if (fmt::parseNumber(text(DiaryListModel::WeightColumn), &weight)) {
        taken.weight = weight;
        double calories = 0;
        if (fmt::parseNumber(text(DiaryListModel::CaloriesColumn), &calories))
            taken.calories = calories;
    }
    // An empty cell: the day has no body fat, and the field is emptied.
    double fat = 0;
    // Independent of weight and calories, so body fat is taken even when those fail.
    if (fmt::parseNumber(text(DiaryListModel::FatColumn), &fat))
        taken.fat = fat;
    taken_ = taken;
}

void TWerteListenForm::errorBox(const QString& text) {
    showErrorBox(this, text);
}

} // namespace welmora
