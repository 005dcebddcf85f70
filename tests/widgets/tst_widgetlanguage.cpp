// The input widgets follow a change of the program's language, whose locale
// writes numbers and dates differently: the shown number and date stay the
// same value in the new locale's writing, and nothing is reported as changed.
// The file dialog shows its filter and Qt's captions of the moment.
#include "app/Language.h"
#include "support/ModalHelper.h"
#include "support/TestMain.h"
#include "widgets/DatePicker.h"
#include "widgets/FileDialog.h"
#include "widgets/NumericField.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QSignalSpy>

#include <cmath>

using welmora::DatePicker;
using welmora::FileDialog;
using welmora::Language;
using welmora::NumericField;
using welmora::test::onNextModal;

// Lets addColumn and QFETCH carry the enum as a Qt meta type. The macro specialises a Qt template,
// so it stands outside any namespace and uses the qualified name.
Q_DECLARE_METATYPE(welmora::Language)

namespace {

// Delivers the events posted by the switch before it returns, so callers can compare at once. A
// widget that reacts to a posted event would otherwise still show the old writing.
void switchTo(Language language) {
    welmora::applyLanguage(language);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

// The language is state of the whole program, not of a widget, so each test has to start from a
// known one and leave it behind again.
class TestWidgetLanguage : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before and cleanup after each data row, also when a comparison has failed
    // and left the test early. A row that stops in English therefore cannot affect the next one.
    void init() { switchTo(Language::German); }
    void cleanup() { switchTo(Language::German); }

    // Each row fills either written or typed, and NaN in written selects the typed text. Written
    // numbers start in the two-decimal form, while typed ones keep the user's own form.
    void numericFieldFollowsLanguage_data() {
        QTest::addColumn<bool>("isFloat");
        QTest::addColumn<double>("written"); // a value written, or NaN
        QTest::addColumn<QString>("typed");  // else a text typed
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("english");
        QTest::addColumn<double>("value");
        const double none = std::nan("");
        QTest::newRow("weight") << true << 76.5 << QString() << QStringLiteral("76,50")
                                << QStringLiteral("76.50") << 76.5;
        QTest::newRow("negative") << true << -3.25 << QString() << QStringLiteral("-3,25")
                                  << QStringLiteral("-3.25") << -3.25;
        // The switch must change only the separator: 1,5e3 becomes 1.5e3 and keeps its exponent,
        // rather than being rewritten as 1500.00.
        QTest::newRow("typed with exponent")
            << true << none << QStringLiteral("1,5e3") << QStringLiteral("1,5e3")
            << QStringLiteral("1.5e3") << 1500.0;
        // No separator means nothing to change, so 80 must not turn into 80.00.
        QTest::newRow("typed whole number") << true << none << QStringLiteral("80")
                                            << QStringLiteral("80") << QStringLiteral("80") << 80.0;
        QTest::newRow("integer") << false << 1850.0 << QString() << QStringLiteral("1850")
                                 << QStringLiteral("1850") << 1850.0;
    }
    void numericFieldFollowsLanguage() {
        QFETCH(bool, isFloat);
        QFETCH(double, written);
        QFETCH(QString, typed);
        QFETCH(QString, german);
        QFETCH(QString, english);
        QFETCH(double, value);
        QWidget window;
        auto* field =
            new NumericField(isFloat ? NumericField::Type::Float : NumericField::Type::Integer,
                             -100, 10000, 1, 0, &window);
        // NaN is unequal even to itself, so the marker has to be tested with isnan and not with a
        // comparison.
        if (std::isnan(written))
            field->lineEdit()->setText(typed);
        else
            field->setValue(written);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(field->lineEdit()->text(), german);
        QCOMPARE(field->value(), value);
        // Created after the start text is set, so the spy counts only what the language switches
        // cause.
        QSignalSpy changed(field, &NumericField::changed);

        switchTo(Language::English);
        QCOMPARE(field->lineEdit()->text(), english);
        QCOMPARE(field->value(), value);
        QCOMPARE(changed.count(), 0);

        // The way back must give exactly the first text, so switching loses no digits and no typed
        // form.
        switchTo(Language::German);
        QCOMPARE(field->lineEdit()->text(), german);
        QCOMPARE(field->value(), value);
        QCOMPARE(changed.count(), 0);
    }

    void datePickerFollowsLanguage_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("english");
        QTest::newRow("first day")
            << QDate(1950, 1, 1) << QStringLiteral("01.01.1950") << QStringLiteral("01/01/1950");
        // 12 March is also a valid date with day and month swapped, 3 December, so this row
        // notices a wrong order. 1 January reads the same either way.
        QTest::newRow("day before month")
            << QDate(2024, 3, 12) << QStringLiteral("12.03.2024") << QStringLiteral("12/03/2024");
        QTest::newRow("last day") << QDate(2150, 12, 31) << QStringLiteral("31.12.2150")
                                  << QStringLiteral("31/12/2150");
    }
    void datePickerFollowsLanguage() {
        QFETCH(QDate, date);
        QFETCH(QString, german);
        QFETCH(QString, english);
        QWidget window;
        auto* picker = new DatePicker(&window);
        // The spy on userChanged is created after this, and its count at the end covers both
        // switches together.
        picker->setDateSilently(date);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(picker->text(), german);
        QSignalSpy changed(picker, &DatePicker::userChanged);

        switchTo(Language::English);
        QCOMPARE(picker->displayFormat(), QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(picker->text(), english);
        QCOMPARE(picker->date(), date);
        QCOMPARE(picker->locale().language(), QLocale::English);
        // Typed in the new format, it reads day before month.
        QCOMPARE(DatePicker::parseTyped(english, picker->displayFormat()), date);

        switchTo(Language::German);
        QCOMPARE(picker->displayFormat(), QStringLiteral("dd.MM.yyyy"));
        QCOMPARE(picker->text(), german);
        QCOMPARE(picker->date(), date);
        QCOMPARE(changed.count(), 0);
    }

    void fileDialogFollowsLanguage_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("filter");
        QTest::newRow("German") << Language::German << QStringLiteral("Öffnen")
                                << QStringLiteral("CSV Dateien (*.csv)");
        QTest::newRow("English") << Language::English << QStringLiteral("Open")
                                 << QStringLiteral("CSV files (*.csv)");
    }
    // A dialog made in German shows the caption and the filter of the language
    // it is opened in.
    void fileDialogFollowsLanguage() {
        QFETCH(Language, language);
        QFETCH(QString, title);
        QFETCH(QString, filter);
        // The filter is passed as a function, so it can be evaluated again after a switch. A plain
        // string would stay in German, the language set by init when the dialog is made.
        FileDialog dialog(
            FileDialog::Mode::Open,
            [] {
                return welmora::currentLanguage() == Language::English
                           ? QStringLiteral("CSV files (*.csv)")
                           : QStringLiteral("CSV Dateien (*.csv)");
            },
            QStringLiteral("csv"), nullptr);
        switchTo(language);
        QCOMPARE(dialog.filter(), filter);
        QStringList seen;
        // The handler has to be in place before exec, which blocks until the dialog closes. It
        // records the caption and filters, then rejects the dialog so that exec can return.
        onNextModal<QFileDialog>([&seen](QFileDialog* d) {
            seen << d->windowTitle() << d->nameFilters();
            d->reject();
        });
        // A rejected dialog gives an empty path.
        QCOMPARE(dialog.exec(nullptr), QString());
        // The exact list also proves that the handler ran once and that the dialog offered a
        // single filter.
        QCOMPARE(seen, QStringList({title, filter}));
    }
};

WELMORA_TEST_MAIN(TestWidgetLanguage)
#include "tst_widgetlanguage.moc"
