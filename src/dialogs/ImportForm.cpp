#include "dialogs/ImportForm.h"

#include "text/Format.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTime>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace welmora {
namespace {

// A stored value as the diary list shows it; an empty cell for "not entered".
QString valueText(double value) {
    return value == 0 ? QString() : fmt::general(value);
}

QLabel* countLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(60);
    return l;
}

} // namespace

QString TImportForm::statusText(files::ImportStatus status) {
    switch (status) {
    case files::ImportStatus::New:
        return QStringLiteral("neu");
    case files::ImportStatus::Changed:
        return QStringLiteral("wird überschrieben");
    case files::ImportStatus::Unchanged:
        return QStringLiteral("unverändert");
    case files::ImportStatus::Kept:
        return QStringLiteral("bleibt erhalten");
    }
    return {};
}

TImportForm::TImportForm(const files::ImportTable& table, const diary::DiaryGrid& grid,
                         const QString& fileName, QWidget* parent)
    : QDialog(parent), table_(table), grid_(grid) {
    setObjectName(QStringLiteral("TImportForm"));
    setWindowTitle(QStringLiteral("Werte importieren"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* v = new QVBoxLayout(this);

    auto* fileLabel = new QLabel(QStringLiteral("Datei: ") + fileName, this);
    fileLabel->setObjectName(QStringLiteral("DateiLabel"));
    fileLabel->setTextFormat(Qt::PlainText);
    v->addWidget(fileLabel);
    FormatLabel = new QLabel(QStringLiteral("Erkanntes Format: ") + table.format, this);
    FormatLabel->setObjectName(QStringLiteral("FormatLabel"));
    FormatLabel->setTextFormat(Qt::PlainText);
    FormatLabel->setWordWrap(true);
    v->addWidget(FormatLabel);

    const int rows = int(table.rows.size());
    const int shown = std::min(rows, int(files::kImportPreviewRows));
    auto* rowsTitle = new QLabel(
        shown < rows ? QStringLiteral("Die ersten %1 von %2 Tagen, wie sie gespeichert werden:")
                           .arg(fmt::integer(shown), fmt::integer(rows))
                     : QStringLiteral("Die Tage, wie sie gespeichert werden:"),
        this);
    rowsTitle->setObjectName(QStringLiteral("ZeilenLabel"));
    v->addWidget(rowsTitle);
    RowsView = new QTreeWidget(this);
    RowsView->setObjectName(QStringLiteral("RowsView"));
    RowsView->setRootIsDecorated(false);
    RowsView->setUniformRowHeights(true);
    RowsView->setSelectionMode(QAbstractItemView::NoSelection);
    RowsView->setFocusPolicy(Qt::NoFocus);
    QStringList titles{QStringLiteral("Zeile"), QStringLiteral("Datum")};
    if (table.hasTimes)
        titles << QStringLiteral("Uhrzeit");
    titles << QStringLiteral("Gewicht") << QStringLiteral("Kalorien") << QStringLiteral("Status");
    RowsView->setHeaderLabels(titles);
    v->addWidget(RowsView, 1);

    auto* counts = new QGridLayout;
    counts->setHorizontalSpacing(12);
    NeueTageLabel = countLabel(this, "NeueTageLabel");
    GeaenderteTageLabel = countLabel(this, "GeaenderteTageLabel");
    UnveraenderteTageLabel = countLabel(this, "UnveraenderteTageLabel");
    BehalteneTageLabel = countLabel(this, "BehalteneTageLabel");
    UebersprungenLabel = countLabel(this, "UebersprungenLabel");
    auto addCount = [&](int row, int col, const QString& text, QLabel* value) {
        counts->addWidget(new QLabel(text, this), row, col);
        counts->addWidget(value, row, col + 1);
    };
    addCount(0, 0, QStringLiteral("Neue Tage:"), NeueTageLabel);
    addCount(1, 0, QStringLiteral("Geänderte Tage:"), GeaenderteTageLabel);
    addCount(2, 0, QStringLiteral("Unveränderte Tage:"), UnveraenderteTageLabel);
    addCount(0, 3, QStringLiteral("Vorhandene Tage, die erhalten bleiben:"), BehalteneTageLabel);
    addCount(1, 3, QStringLiteral("Übersprungene Zeilen:"), UebersprungenLabel);
    counts->setColumnMinimumWidth(2, 24);
    counts->setColumnStretch(5, 1);
    v->addLayout(counts);

    SkippedList = new QListWidget(this);
    SkippedList->setObjectName(QStringLiteral("SkippedList"));
    SkippedList->setSelectionMode(QAbstractItemView::NoSelection);
    SkippedList->setFocusPolicy(Qt::NoFocus);
    SkippedList->setMaximumHeight(6 * SkippedList->fontMetrics().lineSpacing() + 8);
    v->addWidget(SkippedList);
    fillSkipped();

    UeberschreibenCheck = new QCheckBox(QStringLiteral("Vorhandene Tage überschreiben"), this);
    UeberschreibenCheck->setObjectName(QStringLiteral("UeberschreibenCheck"));
    v->addWidget(UeberschreibenCheck);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ImportierenBtn = new QPushButton(QStringLiteral("Importieren"), this);
    ImportierenBtn->setObjectName(QStringLiteral("ImportierenBtn"));
    ImportierenBtn->setDefault(true);
    AbbrechenBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    AbbrechenBtn->setObjectName(QStringLiteral("AbbrechenBtn"));
    buttons->addWidget(ImportierenBtn);
    buttons->addWidget(AbbrechenBtn);
    v->addLayout(buttons);

    connect(ImportierenBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(UeberschreibenCheck, &QCheckBox::toggled, this, [this] { refresh(); });

    refresh();
    for (int c = 0; c < RowsView->columnCount(); ++c)
        RowsView->resizeColumnToContents(c);
    resize(QSize(640, 560).expandedTo(sizeHint()));
}

bool TImportForm::overwrite() const {
    return UeberschreibenCheck->isChecked();
}

void TImportForm::fillSkipped() {
    const std::vector<files::SkippedRow>& skipped = table_.skipped;
    const int listed = std::min(int(skipped.size()), kListedSkippedRows);
    for (int i = 0; i < listed; ++i) {
        const files::SkippedRow& s = skipped[std::size_t(i)];
        SkippedList->addItem(QStringLiteral("Zeile %1: %2").arg(fmt::integer(s.line), s.text()));
    }
    if (int(skipped.size()) > listed)
        SkippedList->addItem(
            QStringLiteral("… und %1 weitere übersprungene Zeilen")
                .arg(fmt::integer(static_cast<long long>(skipped.size()) - listed)));
    SkippedList->setVisible(!skipped.empty());
}

void TImportForm::refresh() {
    preview_ = files::previewImport(table_, grid_, overwrite());
    NeueTageLabel->setText(fmt::integer(preview_.newDays));
    GeaenderteTageLabel->setText(fmt::integer(preview_.changedDays));
    UnveraenderteTageLabel->setText(fmt::integer(preview_.unchangedDays));
    BehalteneTageLabel->setText(fmt::integer(preview_.keptDays));
    UebersprungenLabel->setText(fmt::integer(preview_.skippedRows));

    RowsView->clear();
    QList<QTreeWidgetItem*> items;
    for (const files::ImportPreviewRow& r : preview_.firstRows) {
        QStringList cells{fmt::integer(r.line), fmt::date(r.date)};
        if (table_.hasTimes)
            cells << (r.secondOfDay < 0 ? QString()
                                        : QTime::fromMSecsSinceStartOfDay(r.secondOfDay * 1000)
                                              .toString(QStringLiteral("HH:mm")));
        cells << valueText(r.stored.weight) << valueText(r.stored.calories) << statusText(r.status);
        auto* item = new QTreeWidgetItem(cells);
        const int last = int(cells.size()) - 1;
        for (int c = 0; c < last; ++c)
            if (c != 1)
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // What the import would replace, or what it leaves in place.
        if (r.status == files::ImportStatus::Changed || r.status == files::ImportStatus::Kept)
            item->setToolTip(
                last, QStringLiteral("Im Tagebuch: %1 kg, %2 kcal")
                          .arg(fmt::general(r.before.weight), fmt::general(r.before.calories)));
        items << item;
    }
    RowsView->addTopLevelItems(items);
}

} // namespace welmora
