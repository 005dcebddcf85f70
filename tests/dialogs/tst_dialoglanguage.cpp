// The dialogs follow a change of the program's language while they are shown:
// every text in English after the switch, and exactly the German texts again
// after switching back. So do the lists' models and the dialogs' messages.
#include "app/tabs/DietPlanModel.h"
#include "app/Language.h"
#include "dialogs/AboutBox.h"
#include "dialogs/DiaryListModel.h"
#include "dialogs/ImportForm.h"
#include "dialogs/WasBerechnenForm.h"
#include "dialogs/WerteListenForm.h"
#include "dialogs/ZielForm.h"
#include "diary/DiaryGrid.h"
#include "files/CsvImport.h"
#include "support/ModalHelper.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTreeView>
#include <QXmlStreamReader>

#include <memory>
#include <vector>

using welmora::Language;
using welmora::diary::DiaryGrid;
using welmora::test::onNextModal;

namespace {

QString withoutMnemonic(QString text) {
    return text.remove(QLatin1Char('&'));
}

// The German source texts of welmora_en.ts whose English translation differs
// from them: a text of the program shown in English must hold none of them,
// neither whole nor as a part between other words ("Detected format: Tabelle
// mit den Spalten ..."). A placeholder stands for any text ("Datei: %1" is
// found in "Datei: a.csv"); sources whose own words are fewer than two letters
// are left out, as they say nothing about the language.
class GermanSources {
public:
    bool load(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QXmlStreamReader xml(&file);
        QString source;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("source"))
                source = xml.readElementText();
            else if (xml.name() == QLatin1String("translation"))
                add(source, xml.readElementText());
        }
        return !xml.hasError() && count_ > 0;
    }

    int count() const { return count_; }

    // The first source found in the text, or an empty string.
    QString foundIn(const QString& text) const {
        const QString t = withoutMnemonic(text);
        for (const auto& [source, pattern] : patterns_)
            if (pattern.match(t).hasMatch())
                return source;
        return {};
    }
    bool matches(const QString& text) const { return !foundIn(text).isEmpty(); }

private:
    void add(const QString& source, const QString& translation) {
        const QString s = withoutMnemonic(source);
        if (s == withoutMnemonic(translation))
            return;
        ++count_;
        static const QRegularExpression placeholder(QStringLiteral("%L?\\d+"));
        const QStringList parts = s.split(placeholder);
        static const QRegularExpression letter(QStringLiteral("\\p{L}"));
        if (parts.join(QString()).count(letter) < 2)
            return;
        QStringList escaped;
        for (const QString& part : parts)
            escaped << QRegularExpression::escape(part);
        // Not inside a longer word: no letter right before or after.
        patterns_.emplace_back(s,
                               QRegularExpression(QStringLiteral("(?<!\\p{L})") +
                                                      escaped.join(QStringLiteral(".*?")) +
                                                      QStringLiteral("(?!\\p{L})"),
                                                  QRegularExpression::DotMatchesEverythingOption));
    }

    std::vector<std::pair<QString, QRegularExpression>> patterns_;
    int count_ = 0;
};

bool insideComboBox(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p))
            return true;
    return false;
}

// The texts of an item view's model: the column titles, then every cell's
// text and tool tip.
void addModelTexts(const QAbstractItemModel* model, QStringList& out) {
    if (!model)
        return;
    for (int c = 0; c < model->columnCount(); ++c)
        out << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex i = model->index(r, c);
            out << i.data(Qt::DisplayRole).toString() << i.data(Qt::ToolTipRole).toString();
        }
}

// Every text the dialog shows, in the order of its widgets: the caption, then
// per widget its tool tip and its label's, button's, field's text, combo's
// items or list's titles and cells.
QStringList textsOf(const QWidget* dialog) {
    QStringList out{dialog->windowTitle()};
    for (const QWidget* w : dialog->findChildren<QWidget*>()) {
        out << w->toolTip();
        if (auto* label = qobject_cast<const QLabel*>(w))
            out << label->text();
        else if (auto* button = qobject_cast<const QAbstractButton*>(w))
            out << button->text();
        else if (auto* edit = qobject_cast<const QLineEdit*>(w))
            out << edit->text();
        else if (auto* combo = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                out << combo->itemText(i);
        else if (auto* view = qobject_cast<const QAbstractItemView*>(w);
                 view && !qobject_cast<const QHeaderView*>(w) && !insideComboBox(w))
            addModelTexts(view->model(), out);
    }
    return out;
}

void switchTo(Language language) {
    welmora::applyLanguage(language);
    // The widgets hear of it through posted events.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A table in English with a column without a title, times of day, weights
// without a unit, 25 days (more than the preview lists) and 205 rows whose
// weight is no number (more than the skipped rows listed).
QByteArray importFileBytes() {
    QByteArray csv = "date,time,weight,,kcal\n";
    for (int d = 0; d < 25; ++d)
        csv += QDate(2024, 3, 1).addDays(d).toString(Qt::ISODate).toLatin1() + ",07:1" +
               QByteArray::number(d % 10) + "," + QByteArray::number(80 - d * 0.25) + ",x," +
               QByteArray::number(1800 + d) + "\n";
    for (int d = 0; d < 205; ++d)
        csv +=
            QDate(2024, 6, 1).addDays(d).toString(Qt::ISODate).toLatin1() + ",08:00,heavy,y,1700\n";
    return csv;
}

enum Dialog { Ziel, WerteListen, About, WasBerechnen, Import };

} // namespace

Q_DECLARE_METATYPE(Dialog)
Q_DECLARE_METATYPE(welmora::Language)

class TestDialogLanguage : public QObject {
    Q_OBJECT

    GermanSources sources_;
    DiaryGrid grid_;
    welmora::files::ImportParseResult import_;

    std::unique_ptr<QDialog> make(Dialog which) {
        switch (which) {
        case Ziel: {
            auto d = std::make_unique<welmora::TZielForm>();
            d->setTargetWeight(72.5);
            return d;
        }
        case WerteListen: {
            auto d = std::make_unique<welmora::TWerteListenForm>();
            d->fill(grid_);
            return d;
        }
        case About:
            return std::make_unique<welmora::TAboutBox>();
        case WasBerechnen:
            return std::make_unique<welmora::TWasBerechnenForm>();
        case Import:
            return std::make_unique<welmora::TImportForm>(import_.file, import_.file->detected,
                                                          grid_, QStringLiteral("/tmp/waage.csv"));
        }
        return {};
    }

private slots:
    void initTestCase() {
        QVERIFY(sources_.load(QFINDTESTDATA("../../translations/welmora_en.ts")));
        QVERIFY(sources_.count() > 100);
        // Entered days the values list shows and the import overlaps: the
        // first imported day keeps other values, so it is kept or changed.
        grid_.enter(QDate(2024, 3, 1), 2100, 81.5);
        grid_.enter(QDate(2024, 2, 28), 1950, 82.25);
        import_ = welmora::files::parseImportCsv(importFileBytes());
        QVERIFY2(import_.ok(), qPrintable(import_.error));
    }
    void cleanup() { switchTo(Language::German); }

    void dialogFollowsLanguage_data();
    void dialogFollowsLanguage();
    void valuesListMessages_data();
    void valuesListMessages();
    void modelFollowsLanguage_data();
    void modelFollowsLanguage();
};

void TestDialogLanguage::dialogFollowsLanguage_data() {
    QTest::addColumn<Dialog>("dialog");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("english"); // texts the English dialog shows
    QTest::newRow("Zielgewicht")
        << Ziel << QStringLiteral("Target weight")
        << QStringList{
               QStringLiteral("Weight in kg:"), QStringLiteral("72.50"),
               QStringLiteral("Calculate the calories that keep the target weight for good")};
    QTest::newRow("Eingetragene Werte")
        << WerteListen << QStringLiteral("Entered values")
        << QStringList{QStringLiteral("Fetch values for this day..."),
                       QStringLiteral("Delete"),
                       QStringLiteral("Delete the selected entries (Del)"),
                       QStringLiteral("Date"),
                       QStringLiteral("Weight"),
                       QStringLiteral("Calories"),
                       QStringLiteral("28/02/2024"),
                       QStringLiteral("82.25")};
    QTest::newRow("Info")
        << About << QStringLiteral("About")
        << QStringList{QStringLiteral("Copyright © %1 Tarvisk. All rights reserved.")
                           .arg(QDate::currentDate().year()),
                       QStringLiteral("Your companion for weight, calories and dieting.")};
    QTest::newRow("Was wollen Sie berechnen?")
        << WasBerechnen << QStringLiteral("What do you want to calculate?")
        << QStringList{QStringLiteral("Calculate how long it takes to reach the target weight\n"
                                      "with the calories set")};
    QTest::newRow("Werte importieren")
        << Import << QStringLiteral("Import values")
        << QStringList{QStringLiteral("File: /tmp/waage.csv"),
                       QStringLiteral("The file names no unit; in kg the values are nearer the "
                                      "weights in the diary – please check."),
                       QStringLiteral("&Date:"),
                       QStringLiteral("Date &format:"),
                       QStringLiteral("Column 4"),
                       QStringLiteral("none"),
                       QStringLiteral("Pounds (lb)"),
                       QStringLiteral("Month before day (MM/DD/YYYY)"),
                       QStringLiteral("The first 20 of 25 days, as they will be stored:"),
                       QStringLiteral("Line"),
                       QStringLiteral("Time"),
                       QStringLiteral("kept"),
                       QStringLiteral("new"),
                       QStringLiteral("In the diary: 81.5 kg, 2100 kcal"),
                       QStringLiteral("Line 27: The weight is not a number."),
                       QStringLiteral("… and 5 more skipped rows"),
                       QStringLiteral("Existing days that are kept:"),
                       QStringLiteral("Overwrite existing days"),
                       QStringLiteral("Import"),
                       QStringLiteral("Cancel")};
}

// Shown in German, switched to English: no text is a German one, the caption
// and the listed texts are the English ones; switched back: every text is what
// it was, byte for byte.
void TestDialogLanguage::dialogFollowsLanguage() {
    QFETCH(Dialog, dialog);
    QFETCH(QString, title);
    QFETCH(QStringList, english);
    switchTo(Language::German);
    const std::unique_ptr<QDialog> d = make(dialog);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    const QStringList german = textsOf(d.get());
    const qsizetype germanTexts =
        std::count_if(german.begin(), german.end(),
                      [this](const QString& t) { return !t.isEmpty() && sources_.matches(t); });
    QVERIFY2(germanTexts >= 2, qPrintable(german.join(u'|')));

    switchTo(Language::English);
    const QStringList shown = textsOf(d.get());
    QCOMPARE(shown.size(), german.size());
    for (const QString& t : shown)
        QVERIFY2(!sources_.matches(t),
                 qPrintable(QStringLiteral("German \"%1\" in: %2").arg(sources_.foundIn(t), t)));
    QCOMPARE(d->windowTitle(), title);
    for (const QString& e : english)
        QVERIFY2(shown.contains(e), qPrintable(QStringLiteral("missing: ") + e));

    switchTo(Language::German);
    QCOMPARE(textsOf(d.get()), german);
}

void TestDialogLanguage::valuesListMessages_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<bool>("rowSelected");
    QTest::addColumn<QString>("message");
    QTest::newRow("no row, German")
        << Language::German << false << QStringLiteral("Es ist keine Zeile ausgewählt.");
    QTest::newRow("no row, English")
        << Language::English << false << QStringLiteral("No row is selected.");
    QTest::newRow("delete, German")
        << Language::German << true
        << QStringLiteral("Sollen die ausgewählten Einträge gelöscht werden?");
    QTest::newRow("delete, English")
        << Language::English << true << QStringLiteral("Delete the selected entries?");
}

// The values list's messages in the language it was switched to after it was
// made: without a selected row Löschen says so, with one it asks (answered No:
// nothing is deleted).
void TestDialogLanguage::valuesListMessages() {
    QFETCH(Language, language);
    QFETCH(bool, rowSelected);
    QFETCH(QString, message);
    switchTo(Language::German);
    welmora::TWerteListenForm dialog;
    dialog.fill(grid_);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    switchTo(language);
    if (rowSelected)
        dialog.ListView1->setCurrentIndex(dialog.model()->index(0, 0));
    QSignalSpy deleted(&dialog, &welmora::TWerteListenForm::deleteRequested);
    QString seen;
    onNextModal<QMessageBox>([&seen](QMessageBox* box) {
        seen = box->text();
        if (QAbstractButton* no = box->button(QMessageBox::No))
            no->click();
        else
            box->accept();
    });
    dialog.LoeschenBtnClick();
    QCOMPARE(seen, message);
    QCOMPARE(deleted.count(), 0);
    QCOMPARE(dialog.model()->rowCount(), 2);
}

void TestDialogLanguage::modelFollowsLanguage_data() {
    QTest::addColumn<bool>("plan");          // the diet plan's model, else the values list's
    QTest::addColumn<QStringList>("german"); // first title, a cell
    QTest::addColumn<QStringList>("english");
    QTest::newRow("values list") << false
                                 << QStringList{QStringLiteral("Datum"), QStringLiteral("82,25")}
                                 << QStringList{QStringLiteral("Date"), QStringLiteral("82.25")};
    QTest::newRow("diet plan") << true
                               << QStringList{QStringLiteral("Tag Nr"), QStringLiteral("75,12")}
                               << QStringList{QStringLiteral("Day"), QStringLiteral("75.12")};
}

// A model whose parent is a widget tells its views of the switch (titles and
// cells, whose numbers follow the locale) and then answers in the language.
void TestDialogLanguage::modelFollowsLanguage() {
    QFETCH(bool, plan);
    QFETCH(QStringList, german);
    QFETCH(QStringList, english);
    switchTo(Language::German);
    QWidget owner;
    QAbstractItemModel* model = nullptr;
    if (plan) {
        auto* m = new welmora::DietPlanModel(&owner);
        m->setRows({{0, 75.123, 1500}, {1, 75.0, 1500}});
        model = m;
    } else {
        auto* m = new welmora::DiaryListModel(&owner);
        m->fill(grid_);
        model = m;
    }
    QTreeView view(&owner);
    view.setModel(model);
    const auto texts = [model] {
        return QStringList{model->headerData(0, Qt::Horizontal).toString(),
                           model->index(0, 1).data().toString()};
    };
    QCOMPARE(texts(), german);
    QSignalSpy titles(model, &QAbstractItemModel::headerDataChanged);
    QSignalSpy cells(model, &QAbstractItemModel::dataChanged);

    switchTo(Language::English);
    QVERIFY(titles.count() > 0);
    QVERIFY(cells.count() > 0);
    QCOMPARE(titles.last().at(0).value<Qt::Orientation>(), Qt::Horizontal);
    QCOMPARE(titles.last().at(1).toInt(), 0);
    QCOMPARE(titles.last().at(2).toInt(), model->columnCount() - 1);
    const QModelIndex lastCell = model->index(model->rowCount() - 1, model->columnCount() - 1);
    QCOMPARE(cells.last().at(0).toModelIndex(), model->index(0, 0));
    QCOMPARE(cells.last().at(1).toModelIndex(), lastCell);
    QCOMPARE(texts(), english);

    titles.clear();
    switchTo(Language::German);
    QVERIFY(titles.count() > 0);
    QCOMPARE(texts(), german);
}

WELMORA_TEST_MAIN(TestDialogLanguage)
#include "tst_dialoglanguage.moc"
