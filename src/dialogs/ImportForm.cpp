/*
 * Shows how an import file would be stored in the diary and lets the user correct how it is read
 * before accepting. Data runs one way: the combos give choices_, readTable() turns the file and
 * the choices into table_, and refresh() compares that table with the diary and fills the labels
 * and lists. The overwrite box and the ticks at doubtful weights need refresh() alone, a changed
 * choice needs readTable() and then refresh(). Ticks are also remembered by line number, so they
 * outlast a new reading. Two static functions load and save the choices in the settings for a
 * later import.
 */
#include "dialogs/ImportForm.h"

#include "files/import/Checks.h"
#include "text/Format.h"
#include "widgets/Tints.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QTime>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace welmora {
namespace {

using files::DateOrder;
using files::WeightUnit;

QLabel* countLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(60);
    return l;
}

// AdjustToContents matters because the texts are set after the items and again on a change of
// language; Qt's default policy takes the size only when the combo is first shown.
QComboBox* combo(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}

// A column as the lists name it: its header, or its number where the header
// cell is empty.
QString columnName(const files::ImportFile& file, int column) {
    // value() gives an empty string for an index outside the list, so that case gets a number too.
    // Numbers count from 1: column 0 without a header becomes "Spalte 1".
    const QString name = file.columns.value(column);
    return name.isEmpty() ? TImportForm::tr("Spalte %1").arg(fmt::integer(column + 1)) : name;
}

// Gives the combo's items these texts, in their order.
void setItemTexts(QComboBox* c, const QStringList& texts) {
    for (int i = 0; i < c->count() && i < texts.size(); ++i)
        c->setItemText(i, texts[i]);
}

// Searches by the item's data, since an item's position need not equal its column number. If no
// item carries the data, the combo stays as it is.
void select(QComboBox* c, int data) {
    const int i = c->findData(data);
    if (i >= 0)
        c->setCurrentIndex(i);
}

// Files with the same header key share one group, and so their remembered choices.
QString settingsGroup(const files::ImportFile& file) {
    return QStringLiteral("Import/") + files::importHeaderKey(file);
}

} // namespace

QString TImportForm::statusText(files::ImportStatus status) {
    switch (status) {
    case files::ImportStatus::New:
        return tr("neu");
    case files::ImportStatus::Changed:
        return tr("wird überschrieben");
    case files::ImportStatus::Unchanged:
        return tr("unverändert");
    case files::ImportStatus::Kept:
        return tr("bleibt erhalten");
    case files::ImportStatus::LeftOut:
        return tr("bitte prüfen – wird nicht übernommen");
    }
    // Reached only by a value outside the enumerators. As the switch has no default, a compiler
    // can warn when a new status lacks its text.
    return {};
}

// Starts from what was detected in the file and takes the stored choices only if they all fit this
// file. One unusable number discards the whole stored set, so the result never mixes valid stored
// values with replacements for invalid ones.
files::ImportChoices TImportForm::rememberedChoices(const files::ImportFile& file,
                                                    const diary::DiaryGrid& diary) {
    QSettings settings;
    settings.beginGroup(settingsGroup(file));
    files::ImportChoices c = file.detected;
    if (!file.unitStated)
        c.unit = files::guessUnit(file, c.weightColumn, diary).unit;
    // rememberChoices() writes "Datum" on every call, so its absence means that nothing was stored
    // for this header.
    if (!settings.contains(QStringLiteral("Datum")))
        return c;
    const int columns = int(file.columns.size());
    bool ok = true;
    // Accepts low <= v < high and can only clear ok, so one failure counts for the whole set. With
    // 4 columns a stored 3 passes and a 4 fails; a lower limit of -1 admits "no column".
    const auto read = [&](const char* key, int low, int high) {
        bool isInt = false;
        const int v = settings.value(QLatin1String(key)).toInt(&isInt);
        ok = ok && isInt && v >= low && v < high;
        return v;
    };
    // The enum limits 3, 4 and 2 match the numbers of items that buildChoices() offers. A new unit
    // or date order there needs a higher limit here, or its stored value is refused. The casts run
    // before ok is tested, but a refused set is not returned.
    const files::ImportChoices stored{
        read("Datum", 0, columns),
        read("Gewicht", 0, columns),
        read("Kalorien", -1, columns),
        WeightUnit(read("Einheit", 0, 3)),
        DateOrder(read("Datumsformat", 0, 4)),
        // Choices kept before the body fat was read leave it as detected.
        settings.contains(QStringLiteral("Fett")) ? read("Fett", -1, columns) : c.fatColumn,
        settings.contains(QStringLiteral("FettEinheit")) ? files::FatUnit(read("FettEinheit", 0, 2))
                                                         : c.fatUnit,
    };
    // Energy used is never offered as intake, nor taken from a setting.
    if (ok && stored.caloriesColumn >= 0 &&
        file.expenditure.at(std::size_t(stored.caloriesColumn)))
        ok = false;
    // The check of the calories column above tests ok first, so at() is not called with a column
    // number that read() has refused.
    return ok ? stored : c;
}

// Keys and numbers must match what rememberedChoices() reads. The enums are stored as plain
// integers, so renumbering their values would change the meaning of settings already saved.
void TImportForm::rememberChoices(const files::ImportFile& file,
                                  const files::ImportChoices& choices) {
    QSettings settings;
    settings.beginGroup(settingsGroup(file));
    settings.setValue(QStringLiteral("Datum"), choices.dateColumn);
    settings.setValue(QStringLiteral("Gewicht"), choices.weightColumn);
    settings.setValue(QStringLiteral("Kalorien"), choices.caloriesColumn);
    settings.setValue(QStringLiteral("Einheit"), int(choices.unit));
    settings.setValue(QStringLiteral("Datumsformat"), int(choices.dateOrder));
    settings.setValue(QStringLiteral("Fett"), choices.fatColumn);
    settings.setValue(QStringLiteral("FettEinheit"), int(choices.fatUnit));
}

TImportForm::TImportForm(std::shared_ptr<const files::ImportFile> file,
                         const files::ImportChoices& choices, const diary::DiaryGrid& grid,
                         const QString& fileName, QWidget* parent,
                         const std::map<int, double>& fat)
    : QDialog(parent), file_(std::move(file)), choices_(choices), grid_(grid), fat_(fat),
      fileName_(fileName) {
    setObjectName(QStringLiteral("TImportForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* v = new QVBoxLayout(this);

    DateiLabel = new QLabel(this);
    DateiLabel->setObjectName(QStringLiteral("DateiLabel"));
    // Plain text, because a QLabel otherwise guesses the format and could take characters of a
    // file name for markup.
    DateiLabel->setTextFormat(Qt::PlainText);
    v->addWidget(DateiLabel);

    buildChoices(v);

    FormatLabel = new QLabel(this);
    FormatLabel->setObjectName(QStringLiteral("FormatLabel"));
    FormatLabel->setTextFormat(Qt::PlainText);
    FormatLabel->setWordWrap(true);
    v->addWidget(FormatLabel);

    ZeilenLabel = new QLabel(this);
    ZeilenLabel->setObjectName(QStringLiteral("ZeilenLabel"));
    v->addWidget(ZeilenLabel);
    RowsView = new QTreeWidget(this);
    RowsView->setObjectName(QStringLiteral("RowsView"));
    RowsView->setRootIsDecorated(false);
    RowsView->setUniformRowHeights(true);
    RowsView->setSelectionMode(QAbstractItemView::NoSelection);
    RowsView->setFocusPolicy(Qt::NoFocus);
    v->addWidget(RowsView, 1);

    auto* counts = new QGridLayout;
    counts->setHorizontalSpacing(12);
    NeueTageLabel = countLabel(this, "NeueTageLabel");
    GeaenderteTageLabel = countLabel(this, "GeaenderteTageLabel");
    UnveraenderteTageLabel = countLabel(this, "UnveraenderteTageLabel");
    BehalteneTageLabel = countLabel(this, "BehalteneTageLabel");
    UebersprungenLabel = countLabel(this, "UebersprungenLabel");
    // The label stays empty here: QT_TR_NOOP only marks the title for translation, and texts_ gets
    // the label with its title so that texts_.apply() in retranslateUi() can set the text.
    auto addCount = [&](int row, int col, QLabel* value, const char* title) {
        counts->addWidget(texts_.add(new QLabel(this), title), row, col);
        counts->addWidget(value, row, col + 1);
    };
    addCount(0, 0, NeueTageLabel, QT_TR_NOOP("Neue Tage:"));
    addCount(1, 0, GeaenderteTageLabel, QT_TR_NOOP("Geänderte Tage:"));
    addCount(2, 0, UnveraenderteTageLabel, QT_TR_NOOP("Unveränderte Tage:"));
    addCount(0, 3, BehalteneTageLabel, QT_TR_NOOP("Vorhandene Tage, die erhalten bleiben:"));
    addCount(1, 3, UebersprungenLabel, QT_TR_NOOP("Übersprungene Zeilen:"));
    NichtUebernommenLabel = countLabel(this, "NichtUebernommenLabel");
    addCount(2, 3, NichtUebernommenLabel, QT_TR_NOOP("Nicht übernommen (bitte prüfen):"));
    // The pairs of title and value take columns 0-1 and 3-4. Column 2 is the gap between them, and
    // the empty column 5 takes the spare width.
    counts->setColumnMinimumWidth(2, 24);
    counts->setColumnStretch(5, 1);
    v->addLayout(counts);

    SkippedList = new QListWidget(this);
    SkippedList->setObjectName(QStringLiteral("SkippedList"));
    SkippedList->setSelectionMode(QAbstractItemView::NoSelection);
    SkippedList->setFocusPolicy(Qt::NoFocus);
    SkippedList->setMaximumHeight(6 * SkippedList->fontMetrics().lineSpacing() + 8);
    v->addWidget(SkippedList);

    PruefenLabel = new QLabel(this);
    PruefenLabel->setObjectName(QStringLiteral("PruefenLabel"));
    PruefenLabel->setWordWrap(true);
    tints::warningText(PruefenLabel);
    v->addWidget(PruefenLabel);
    PruefenView = new QTreeWidget(this);
    PruefenView->setObjectName(QStringLiteral("PruefenView"));
    PruefenView->setRootIsDecorated(false);
    PruefenView->setUniformRowHeights(true);
    PruefenView->setColumnCount(5);
    PruefenView->setMaximumHeight(7 * PruefenView->fontMetrics().lineSpacing() + 8);
    PruefenLabel->setBuddy(PruefenView);
    v->addWidget(PruefenView);
    connect(PruefenView, &QTreeWidget::itemChanged, this, &TImportForm::doubtToggled);

    UeberschreibenCheck = new QCheckBox(this);
    UeberschreibenCheck->setObjectName(QStringLiteral("UeberschreibenCheck"));
    v->addWidget(UeberschreibenCheck);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ImportierenBtn = new QPushButton(this);
    ImportierenBtn->setObjectName(QStringLiteral("ImportierenBtn"));
    ImportierenBtn->setDefault(true);
    AbbrechenBtn = new QPushButton(this);
    AbbrechenBtn->setObjectName(QStringLiteral("AbbrechenBtn"));
    buttons->addWidget(ImportierenBtn);
    buttons->addWidget(AbbrechenBtn);
    v->addLayout(buttons);

    connect(ImportierenBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(UeberschreibenCheck, &QCheckBox::toggled, this, [this] { refresh(); });

    retranslateUi();
    // The order counts from here on: refresh() needs the table that readTable() makes. The combos
    // are connected only afterwards, because showChoices() sets them one by one; with the
    // connection in place, the first change would run choicesChanged(), which would overwrite
    // choices_ with the combos not yet set.
    showChoices();
    readTable();
    refresh();
    for (QComboBox* c :
         {DatumSpalteCombo, GewichtSpalteCombo, KalorienSpalteCombo, EinheitCombo, DatumsformatCombo,
          FettSpalteCombo, FettEinheitCombo})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { choicesChanged(); });
    // Done once, after the first filling. refresh() does not fit the columns again.
    for (int c = 0; c < RowsView->columnCount(); ++c)
        RowsView->resizeColumnToContents(c);
    resize(QSize(680, 640).expandedTo(sizeHint()));
}

// Each item carries its meaning as data: a column number, -1 for no column, or an enum value. The
// rest of the form reads that data and not the position, which can differ: if column 2 holds
// energy used, the calories combo has -1, 0, 1, 3, so column 1 is item 2 and column 3 is item 3.
void TImportForm::buildChoices(QLayout* into) {
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    DatumSpalteCombo = combo(this, "DatumSpalteCombo");
    GewichtSpalteCombo = combo(this, "GewichtSpalteCombo");
    KalorienSpalteCombo = combo(this, "KalorienSpalteCombo");
    EinheitCombo = combo(this, "EinheitCombo");
    DatumsformatCombo = combo(this, "DatumsformatCombo");
    FettSpalteCombo = combo(this, "FettSpalteCombo");
    FettEinheitCombo = combo(this, "FettEinheitCombo");

    const files::ImportFile& f = *file_;
    // The items' texts are set by retranslateUi().
    KalorienSpalteCombo->addItem(QString(), -1);
    // The -1 items must come first in both combos, as retranslateUi() gives item 0 the text
    // "keine".
    FettSpalteCombo->addItem(QString(), -1);
    for (int c = 0; c < int(f.columns.size()); ++c)
        FettSpalteCombo->addItem(columnName(f, c), c);
    for (files::FatUnit unit : {files::FatUnit::Percent, files::FatUnit::Kg})
        FettEinheitCombo->addItem(QString(), int(unit));
    for (int c = 0; c < int(f.columns.size()); ++c) {
        DatumSpalteCombo->addItem(columnName(f, c), c);
        GewichtSpalteCombo->addItem(columnName(f, c), c);
        // Energy used (basal, burned, active) is never eaten energy.
        if (!f.expenditure.at(std::size_t(c)))
            KalorienSpalteCombo->addItem(columnName(f, c), c);
    }
    // The order of the values in these loops must be that of the text lists in retranslateUi(),
    // which are matched to the items by position alone.
    for (WeightUnit unit : {WeightUnit::Kg, WeightUnit::Pound, WeightUnit::Stone})
        EinheitCombo->addItem(QString(), int(unit));
    for (DateOrder order : {DateOrder::DayFirst, DateOrder::MonthFirst, DateOrder::UnixSeconds,
                            DateOrder::UnixMilliseconds})
        DatumsformatCombo->addItem(QString(), int(order));

    // The buddy makes the letter after & in the title a shortcut that moves the focus to the
    // combo.
    const auto add = [&](int row, int col, QComboBox* c, const char* title) {
        auto* l = new QLabel(this);
        l->setBuddy(c);
        g->addWidget(texts_.add(l, title), row, col);
        g->addWidget(c, row, col + 1);
    };
    add(0, 0, DatumSpalteCombo, QT_TR_NOOP("&Datum:"));
    add(1, 0, GewichtSpalteCombo, QT_TR_NOOP("&Gewicht:"));
    add(2, 0, KalorienSpalteCombo, QT_TR_NOOP("&Kalorien:"));
    add(0, 2, EinheitCombo, QT_TR_NOOP("&Einheit:"));
    add(1, 2, DatumsformatCombo, QT_TR_NOOP("Datums&format:"));
    add(4, 0, FettSpalteCombo, QT_TR_NOOP("Kö&rperfett:"));
    add(4, 2, FettEinheitCombo, QT_TR_NOOP("Einheit de&s Körperfetts:"));
    EinheitHinweisLabel = new QLabel(this);
    EinheitHinweisLabel->setObjectName(QStringLiteral("EinheitHinweisLabel"));
    QFont bold = EinheitHinweisLabel->font();
    bold.setBold(true);
    EinheitHinweisLabel->setFont(bold);
    tints::warningText(EinheitHinweisLabel);
    EinheitHinweisLabel->setVisible(!f.unitStated);
    EinheitHinweisLabel->setWordWrap(true);
    g->addWidget(EinheitHinweisLabel, 2, 2, 1, 3);
    DatumHinweisLabel = new QLabel(this);
    DatumHinweisLabel->setObjectName(QStringLiteral("DatumHinweisLabel"));
    DatumHinweisLabel->setFont(bold);
    DatumHinweisLabel->setWordWrap(true);
    tints::warningText(DatumHinweisLabel);
    // This hint and the one for the weight unit depend on the file alone, so their visibility is
    // settled here. The hint for the body fat unit also depends on the chosen column and is
    // switched by showFatHint().
    DatumHinweisLabel->setVisible(f.dateOrderGuessed);
    g->addWidget(DatumHinweisLabel, 3, 2, 1, 3);
    FettHinweisLabel = new QLabel(this);
    FettHinweisLabel->setObjectName(QStringLiteral("FettHinweisLabel"));
    FettHinweisLabel->setFont(bold);
    FettHinweisLabel->setWordWrap(true);
    tints::warningText(FettHinweisLabel);
    g->addWidget(FettHinweisLabel, 5, 2, 1, 3);
    g->setColumnMinimumWidth(2, 24);
    g->setColumnStretch(4, 1);
    into->addItem(g);
}

// Sets texts only; items, their data and the current selection stay, so no combo reports a change
// and choices_ survives a new language. The constructor relies on it for the first texts too.
void TImportForm::retranslateUi() {
    setWindowTitle(tr("Werte importieren"));
    DateiLabel->setText(tr("Datei: %1").arg(fileName_));

    texts_.apply();
    const files::ImportFile& f = *file_;
    // Names are made anew because a column without a header has a translated one ("Spalte 3").
    // Items with -1 are left out here and named below.
    for (QComboBox* c : {DatumSpalteCombo, GewichtSpalteCombo, KalorienSpalteCombo, FettSpalteCombo})
        for (int i = 0; i < c->count(); ++i)
            if (const int column = c->itemData(i).toInt(); column >= 0)
                c->setItemText(i, columnName(f, column));
    KalorienSpalteCombo->setItemText(0, tr("keine"));
    FettSpalteCombo->setItemText(0, tr("keine"));
    setItemTexts(FettEinheitCombo, {tr("Prozent (%)"), tr("Fettmasse in kg")});
    FettHinweisLabel->setText(
        tr("Die Datei sagt nicht, ob das Körperfett in % oder in kg angegeben ist – bitte prüfen."));
    setItemTexts(EinheitCombo, {QStringLiteral("kg"), tr("Pfund (lb)"), tr("Stone (st)")});
    setItemTexts(DatumsformatCombo,
                 {tr("Tag vor Monat (TT.MM.JJJJ, TT/MM/JJJJ)"), tr("Monat vor Tag (MM/TT/JJJJ)"),
                  tr("Unix-Zeit in Sekunden"), tr("Unix-Zeit in Millisekunden")});
    showUnitHint();
    DatumHinweisLabel->setText(
        tr("Die Daten lassen sich als Tag vor Monat wie als Monat vor Tag lesen – bitte prüfen."));
    PruefenLabel->setText(tr("Bitte prüfen: Diese Gewichte passen nicht zu den Tagen daneben. "
                             "Nur angehakte werden übernommen."));
    PruefenView->setAccessibleName(tr("Zu prüfende Gewichte"));
    PruefenView->setHeaderLabels(
        {tr("übernehmen"), tr("Zeile"), tr("Datum"), tr("Gewicht"), tr("Grund")});

    UeberschreibenCheck->setText(tr("Vorhandene Tage überschreiben"));
    ImportierenBtn->setText(tr("Importieren"));
    AbbrechenBtn->setText(tr("Abbrechen"));
}

void TImportForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // The table again, for its description of the format; the rows, the
        // counts and the skipped rows' reasons are shown anew with it. The
        // choices stay. The dialog hears of a change twice (as a window and
        // from its parent): the file is read once, after both.
        if (!rereadPending_) {
            rereadPending_ = true;
            // The queued call runs once control is back in the event loop. With this as its
            // context, Qt drops it if the dialog is destroyed before then.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    rereadPending_ = false;
                    readTable();
                    refresh();
                },
                Qt::QueuedConnection);
        }
    }
    QDialog::changeEvent(event);
}

void TImportForm::showChoices() {
    select(DatumSpalteCombo, choices_.dateColumn);
    select(GewichtSpalteCombo, choices_.weightColumn);
    select(KalorienSpalteCombo, choices_.caloriesColumn);
    select(EinheitCombo, int(choices_.unit));
    select(DatumsformatCombo, int(choices_.dateOrder));
    select(FettSpalteCombo, choices_.fatColumn);
    select(FettEinheitCombo, int(choices_.fatUnit));
    showFatHint();
}

// Disabling the unit combo leaves its selection alone, so choices_.fatUnit keeps a value even
// while no fat column is chosen.
void TImportForm::showFatHint() {
    // The unit is a guess only for the column the file was read with.
    FettEinheitCombo->setEnabled(choices_.fatColumn >= 0);
    FettHinweisLabel->setVisible(choices_.fatColumn >= 0 &&
                                 choices_.fatColumn == file_->detected.fatColumn &&
                                 file_->fatUnitGuessed);
}

// Reads all the combos, whichever of them changed, and compares the result as a whole, so nothing
// is read again when the choices are the same.
void TImportForm::choicesChanged() {
    files::ImportChoices c;
    c.dateColumn = DatumSpalteCombo->currentData().toInt();
    c.weightColumn = GewichtSpalteCombo->currentData().toInt();
    c.caloriesColumn = KalorienSpalteCombo->currentData().toInt();
    c.unit = WeightUnit(EinheitCombo->currentData().toInt());
    c.dateOrder = DateOrder(DatumsformatCombo->currentData().toInt());
    c.fatColumn = FettSpalteCombo->currentData().toInt();
    c.fatUnit = files::FatUnit(FettEinheitCombo->currentData().toInt());
    if (c == choices_)
        return;
    // Must be found out before choices_ is replaced. Of the choices, the unit guess uses the
    // weight column alone, so its hint is renewed only when that changes.
    const bool otherWeights = c.weightColumn != choices_.weightColumn;
    choices_ = c;
    readTable();
    refresh();
    if (otherWeights)
        showUnitHint();
    showFatHint();
}

// Replaces table_, so refresh() has to follow before the preview fits again. The new rows get
// their ticks back from keptLines_, but only where the weight is still in doubt. The line number
// stays in the set regardless: a line ticked under kg that is not in doubt under Pfund is ticked
// again after switching back.
void TImportForm::readTable() {
    table_ = files::readImportTable(*file_, choices_);
    for (files::ImportRow& r : table_.rows)
        if (r.doubt != files::WeightDoubt::None && keptLines_.count(r.line))
            r.kept = true;
    fillDoubts();
}

void TImportForm::fillDoubts() {
    // Signals sent while the list is filled must not reach doubtToggled(), which would take them
    // for the user's ticks. The view still updates, because its model is an object of its own and
    // is not blocked.
    const QSignalBlocker quiet(PruefenView);
    PruefenView->clear();
    QList<QTreeWidgetItem*> items;
    for (std::size_t i = 0; i < table_.rows.size(); ++i) {
        const files::ImportRow& r = table_.rows[i];
        if (r.doubt == files::WeightDoubt::None)
            continue;
        auto* item = new QTreeWidgetItem(
            QStringList{QString(), fmt::integer(r.line), fmt::date(r.date),
                        fmt::cellValue(r.weight),
                        files::weightDoubtText(r.doubt, r.neighbourMedian)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, r.kept ? Qt::Checked : Qt::Unchecked);
        // Keeps the index into table_.rows, as the list shows doubtful rows only: if these are
        // rows 4 and 9, the second item carries 9. The index holds until the next readTable(),
        // which fills this list anew.
        item->setData(0, Qt::UserRole, int(i));
        for (int c : {1, 3})
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    PruefenView->addTopLevelItems(items);
    for (int c = 0; c < PruefenView->columnCount(); ++c)
        PruefenView->resizeColumnToContents(c);
    if (!items.isEmpty())
        PruefenView->setCurrentItem(items.front());
    PruefenLabel->setVisible(!items.isEmpty());
    PruefenView->setVisible(!items.isEmpty());
}

void TImportForm::doubtToggled(QTreeWidgetItem* item, int column) {
    // itemChanged is sent for a change in any column, while the check box sits in column 0.
    if (column != 0)
        return;
    const int i = item->data(0, Qt::UserRole).toInt();
    if (i < 0 || std::size_t(i) >= table_.rows.size())
        return;
    files::ImportRow& r = table_.rows[std::size_t(i)];
    const bool keep = item->checkState(0) == Qt::Checked;
    if (r.kept == keep)
        return;
    // The flag in the row takes effect at once, through the table that refresh() hands to
    // previewImport(). The line number in keptLines_ serves the next readTable(), which builds new
    // rows.
    r.kept = keep;
    if (keep)
        keptLines_.insert(r.line);
    else
        keptLines_.erase(r.line);
    // refresh() leaves PruefenView alone. Calling readTable() here would clear that list and
    // delete the item whose signal is still being handled.
    refresh();
}

// The guess only picks the wording; neither the unit combo nor choices_.unit is changed by it.
void TImportForm::showUnitHint() {
    const files::UnitGuess g = files::guessUnit(*file_, choices_.weightColumn, grid_);
    switch (g.basis) {
    case files::UnitBasis::Diary:
        EinheitHinweisLabel->setText(
            tr("Die Datei nennt keine Einheit; in %1 liegen die Werte näher an den Gewichten "
               "im Tagebuch – bitte prüfen.")
                .arg(g.unit == WeightUnit::Pound ? tr("Pfund (lb)") : QStringLiteral("kg")));
        break;
    case files::UnitBasis::BothPlausible:
        EinheitHinweisLabel->setText(
            tr("Die Datei nennt keine Einheit; die Werte passen zu kg wie zu Pfund (lb) – "
               "bitte prüfen."));
        break;
    // With a stated unit the label is hidden by buildChoices(), so this text is seen only for
    // KgOnly.
    case files::UnitBasis::Stated:
    case files::UnitBasis::KgOnly:
        EinheitHinweisLabel->setText(tr("Die Datei nennt keine Einheit – bitte prüfen."));
        break;
    }
}

bool TImportForm::overwrite() const {
    return UeberschreibenCheck->isChecked();
}

void TImportForm::fillSkipped() {
    SkippedList->clear();
    // The skipped rows and the rows whose calories were left out, by line.
    struct Entry {
        int line;
        const files::SkippedRow* skipped; // nullptr: the row's calories were left out
    };
    // The entries point into table_.skipped, which stays unchanged while this function runs.
    std::vector<Entry> entries;
    entries.reserve(table_.skipped.size());
    for (const files::SkippedRow& s : table_.skipped)
        entries.push_back({s.line, &s});
    for (const files::ImportRow& r : table_.rows)
        if (r.caloriesDropped)
            entries.push_back({r.line, nullptr});
    // Being stable, the sort puts a skipped row before one with dropped calories if both have the
    // same line number.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.line < b.line; });
    const int listed = std::min(int(entries.size()), kListedSkippedRows);
    QStringList items;
    for (int i = 0; i < listed; ++i) {
        const Entry& e = entries[std::size_t(i)];
        items += tr("Zeile %1: %2").arg(fmt::integer(e.line), e.skipped
                                                                  ? e.skipped->text()
                                                                  : files::caloriesDroppedText());
    }
    if (int(entries.size()) > listed) {
        const long long more = static_cast<long long>(entries.size()) - listed;
        // Looks only at the entries that are not listed. A row that merely lost its calories is
        // still imported as a row, so if one is among them the closing line must not call them all
        // skipped.
        const bool onlySkipped = std::all_of(entries.begin() + listed, entries.end(),
                                             [](const Entry& e) { return e.skipped != nullptr; });
        items += onlySkipped ? tr("… und %1 weitere übersprungene Zeilen").arg(fmt::integer(more))
                             : tr("… und %1 weitere Zeilen").arg(fmt::integer(more));
    }
    SkippedList->addItems(items);
    SkippedList->setVisible(!entries.empty());
}

// Shows table_ as it stands, with its current ticks and the overwrite box, and does not read the
// file again. It may be called as often as needed, since each list is cleared before it is filled.
void TImportForm::refresh() {
    FormatLabel->setText(tr("Erkanntes Format: %1").arg(table_.format));
    const int rows = int(table_.rows.size());
    // With fewer rows than the preview limit, or just as many, shown equals rows and the title
    // leaves out the numbers.
    const int shown = std::min(rows, int(files::kImportPreviewRows));
    ZeilenLabel->setText(shown < rows
                             ? tr("Die ersten %1 von %2 Tagen, wie sie gespeichert werden:")
                                   .arg(fmt::integer(shown), fmt::integer(rows))
                             : tr("Die Tage, wie sie gespeichert werden:"));

    preview_ = files::previewImport(table_, grid_, overwrite(), files::kImportPreviewRows, fat_);
    NeueTageLabel->setText(fmt::integer(preview_.newDays));
    GeaenderteTageLabel->setText(fmt::integer(preview_.changedDays));
    UnveraenderteTageLabel->setText(fmt::integer(preview_.unchangedDays));
    BehalteneTageLabel->setText(fmt::integer(preview_.keptDays));
    UebersprungenLabel->setText(fmt::integer(preview_.skippedRows));
    NichtUebernommenLabel->setText(fmt::integer(preview_.leftOutRows));
    fillSkipped();

    // The time and fat columns exist only if the table has such values. A changed choice can add
    // or remove them, so the titles and the column count are set on each call, and the cells below
    // must be appended in the same order.
    QStringList titles{tr("Zeile"), tr("Datum")};
    if (table_.hasTimes)
        titles << tr("Uhrzeit");
    titles << tr("Gewicht") << tr("Kalorien");
    if (table_.hasFat)
        titles << tr("Körperfett");
    titles << tr("Status");
    RowsView->clear();
    RowsView->setColumnCount(int(titles.size()));
    RowsView->setHeaderLabels(titles);
    QList<QTreeWidgetItem*> items;
    for (std::size_t i = 0; i < preview_.firstRows.size(); ++i) {
        const files::ImportPreviewRow& r = preview_.firstRows[i];
        const files::ImportRow& row = table_.rows[i]; // the preview's rows are the table's first
        QStringList cells{fmt::integer(r.line), fmt::date(r.date)};
        // A negative secondOfDay means that the row has no time. Otherwise 27000 seconds become
        // 27000000 milliseconds and show as "07:30"; seconds are not shown.
        if (table_.hasTimes)
            cells << (r.secondOfDay < 0 ? QString()
                                        : QTime::fromMSecsSinceStartOfDay(r.secondOfDay * 1000)
                                              .toString(QStringLiteral("HH:mm")));
        cells << fmt::cellValue(r.stored.weight) << fmt::cellValue(r.stored.calories);
        // 0 stands for no body fat and leaves the cell empty, which keeps the later cells under
        // their titles.
        if (table_.hasFat)
            cells << (r.fatStored != 0 ? fmt::fixed(r.fatStored, 2) : QString());
        cells << statusText(r.status);
        auto* item = new QTreeWidgetItem(cells);
        // The status is the last cell whichever optional columns are present. It and the date in
        // column 1 keep the default alignment; the other cells are set to the right. The tooltip
        // goes on this cell too.
        const int last = int(cells.size()) - 1;
        for (int c = 0; c < last; ++c)
            if (c != 1)
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // What the import would replace, or what it leaves in place.
        QStringList tips;
        // The cell shows the weight as it would be stored, so for a doubtful row the tooltip gives
        // the weight read from the file and the reason for the doubt.
        if (row.doubt != files::WeightDoubt::None)
            tips << tr("In der Datei: %1 kg, %2")
                        .arg(fmt::general(row.weight),
                             files::weightDoubtText(row.doubt, row.neighbourMedian));
        // A row that is left out may fall on a day without an entry, so its old values are shown
        // only if there are some.
        if (r.status == files::ImportStatus::Changed || r.status == files::ImportStatus::Kept ||
            (r.status == files::ImportStatus::LeftOut && r.before.entered()))
            tips << tr("Im Tagebuch: %1 kg, %2 kcal")
                        .arg(fmt::general(r.before.weight), fmt::general(r.before.calories));
        if (!tips.isEmpty())
            item->setToolTip(last, tips.join(QLatin1Char('\n')));
        items << item;
    }
    RowsView->addTopLevelItems(items);
}

} // namespace welmora
