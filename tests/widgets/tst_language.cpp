/*
 * Checks how the interface language is chosen at start and what follows from it. The choice comes
 * from a stored setting or else from four environment variables; tests set these through
 * setVariable or startWith and then ask for the resulting language. Other tests call applyLanguage
 * directly and look at texts, number and date formats, the CSV style and the events widgets
 * receive. Environment, setting and applied language are shared by the whole process, so cleanup
 * restores them after every row.
 */
#include "app/Application.h"
#include "app/Language.h"
#include "calc/Bmi.h"
#include "diary/DiaryGrid.h"
#include "diary/Trend.h"
#include "files/CsvExport.h"
#include "files/import/Types.h"
#include "support/TestMain.h"
#include "text/Format.h"

#include <QSettings>
#include <QWidget>

#include <optional>

using welmora::Language;

// Lets Language be used as a test column and fetched by QFETCH; the macro has to stand at global
// scope.
Q_DECLARE_METATYPE(welmora::Language)

namespace {

// The position in this array is also the index into saved_, so both must keep the same length and
// order.
const char* const kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// An unset variable is a null QByteArray, an empty one an empty but not null one.
void setVariable(const char* name, const QByteArray& value) {
    // Tests for null and not for empty, because isEmpty() is true for both and would turn the rows
    // with an empty variable into rows with an unset one.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

// The environment of a start with only LANG set, and the language stored
// (stored < 0: none).
void startWith(const QByteArray& lang, int stored) {
    // These three come before LANG in the lookup. One inherited from the shell running the tests
    // would otherwise decide the language.
    qunsetenv("LANGUAGE");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qputenv("LANG", lang);
    // With a negative value nothing is written, which means "nothing stored" only because cleanup
    // has removed the setting of the row before.
    if (stored >= 0)
        welmora::storeLanguage(Language(stored));
}

// Counts the LanguageChange events a widget receives.
class Listener : public QWidget {
public:
    // Public so that a test can set it back to 0 between two switches.
    int changes = 0;

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::LanguageChange)
            ++changes;
        // Passes the event on, so QWidget still does its own part.
        QWidget::changeEvent(event);
    }
};

// A diary with one day, exported in the current language.
QByteArray oneDayDiaryCsv() {
    welmora::diary::DiaryGrid grid;
    // The calories come before the weight here, the reverse of the exported columns: the German
    // line reads 01.03.2024;76,5;1850.
    grid.enter(QDate(2024, 3, 1), 1850, 76.5);
    return welmora::files::diaryCsv(grid);
}

} // namespace

class TestLanguage : public QObject {
    Q_OBJECT

    std::optional<QByteArray> saved_[4];

private slots:
    // Runs once, before a test changes the variables. qgetenv gives a null array for an unset
    // variable, which setVariable later turns back into an unset one.
    void initTestCase() {
        for (int i = 0; i < 4; ++i)
            saved_[i] = qgetenv(kVariables[i]);
    }
    // Runs after every row, also after a failed one, so neither the environment nor the stored
    // language leaks into the next. Reading saved_ relies on initTestCase having filled it.
    void cleanup() {
        for (int i = 0; i < 4; ++i)
            setVariable(kVariables[i], *saved_[i]);
        QSettings().remove(QLatin1String(welmora::kLanguageSettingsKey));
        // Comes last and leaves German as the common starting point for the next row.
        welmora::applyLanguage(Language::German);
    }

    void languageFromEnvironment_data();
    void languageFromEnvironment();
    void storedLanguageOverridesEnvironment_data();
    void storedLanguageOverridesEnvironment();
    void textsFollowLanguage_data();
    void textsFollowLanguage();
    void localeFollowsLanguage();
    void switchingTellsWidgets();
    void startAppliesLanguage_data();
    void startAppliesLanguage();
};

// The rows fix the order of lookup: LANGUAGE, LC_ALL, LC_MESSAGES, LANG, with an empty value
// treated like an unset one. The first value found decides, and whatever is not English gives
// German.
void TestLanguage::languageFromEnvironment_data() {
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcMessages");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<Language>("expected");
    // A default-constructed QByteArray is null and one made from "" is not; setVariable depends on
    // this difference.
    const QByteArray unset;
    const QByteArray empty("");
    QTest::newRow("nothing set") << unset << unset << unset << unset << Language::German;
    QTest::newRow("all empty") << empty << empty << empty << empty << Language::German;
    QTest::newRow("LANG English") << unset << unset << unset << QByteArray("en_US.UTF-8")
                                  << Language::English;
    QTest::newRow("LANG bare en") << unset << unset << unset << QByteArray("en") << Language::English;
    QTest::newRow("LANG German") << unset << unset << unset << QByteArray("de_DE.UTF-8")
                                 << Language::German;
    // French is a real language but not one the program offers. It ends in German just like "C"
    // and "POSIX" below.
    QTest::newRow("LANG French") << unset << unset << unset << QByteArray("fr_FR.UTF-8")
                                 << Language::German;
    QTest::newRow("LANG Esperanto") << unset << unset << unset << QByteArray("eo") << Language::German;
    QTest::newRow("LANG C") << unset << unset << unset << QByteArray("C") << Language::German;
    QTest::newRow("LANG POSIX") << unset << unset << unset << QByteArray("POSIX")
                                << Language::German;
    QTest::newRow("LC_MESSAGES before LANG")
        << unset << unset << QByteArray("en_GB.UTF-8") << QByteArray("de_DE.UTF-8")
        << Language::English;
    QTest::newRow("LC_ALL before LC_MESSAGES")
        << unset << QByteArray("de_AT.UTF-8") << QByteArray("en_GB.UTF-8") << QByteArray("en_US")
        << Language::German;
    // "C" is a value and not a gap: it ends the search with German, although LANG would have given
    // English.
    QTest::newRow("LC_ALL C wins over LANG")
        << unset << QByteArray("C") << unset << QByteArray("en_US.UTF-8") << Language::German;
    QTest::newRow("LC_ALL English") << empty << QByteArray("en_IE.UTF-8") << empty
                                    << QByteArray("de_DE.UTF-8") << Language::English;
    // LANGUAGE is the only one of the four that holds a list, separated by colons. Its first entry
    // decides here, even against LC_ALL.
    QTest::newRow("LANGUAGE first entry English")
        << QByteArray("en_GB:de") << QByteArray("de_DE.UTF-8") << unset << unset
        << Language::English;
    QTest::newRow("LANGUAGE first entry German")
        << QByteArray("de:en_GB") << unset << unset << QByteArray("en_US.UTF-8")
        << Language::German;
    QTest::newRow("LANGUAGE empty is skipped")
        << empty << unset << unset << QByteArray("en_US.UTF-8") << Language::English;
    QTest::newRow("LANGUAGE empty first entry is skipped")
        << QByteArray(":en") << unset << unset << QByteArray("de_DE.UTF-8") << Language::German;
}

void TestLanguage::languageFromEnvironment() {
    QFETCH(QByteArray, language);
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcMessages);
    QFETCH(QByteArray, lang);
    QFETCH(Language, expected);
    // All four are set or unset in every row, so nothing from the surrounding environment takes
    // part.
    setVariable("LANGUAGE", language);
    setVariable("LC_ALL", lcAll);
    setVariable("LC_MESSAGES", lcMessages);
    setVariable("LANG", lang);
    QCOMPARE(welmora::languageFromEnvironment(), expected);
}

// The last two rows store the opposite of what LANG says, so only a lookup that prefers the stored
// language passes both.
void TestLanguage::storedLanguageOverridesEnvironment_data() {
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<int>("stored"); // a Language, or -1 for nothing stored
    QTest::addColumn<Language>("expected");
    QTest::newRow("nothing stored, English environment")
        << QByteArray("en_US.UTF-8") << -1 << Language::English;
    QTest::newRow("nothing stored, German environment")
        << QByteArray("de_DE.UTF-8") << -1 << Language::German;
    QTest::newRow("German stored, English environment")
        << QByteArray("en_US.UTF-8") << int(Language::German)
        << Language::German;
    QTest::newRow("English stored, German environment")
        << QByteArray("de_DE.UTF-8") << int(Language::English)
        << Language::English;
}

void TestLanguage::storedLanguageOverridesEnvironment() {
    QFETCH(QByteArray, lang);
    QFETCH(int, stored);
    QFETCH(Language, expected);
    startWith(lang, stored);
    QCOMPARE(welmora::storedOrEnvironmentLanguage(), expected);
}

void TestLanguage::textsFollowLanguage_data() {
    // Selects the branch of the switch in textsFollowLanguage. A number without a case of its own
    // ends in default, the diet plan title, so a new row needs a new case.
    QTest::addColumn<int>("text");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    QTest::newRow("trend line") << 0 << QStringLiteral("Trend: kein Gewicht im gezeigten Zeitraum")
                                << QStringLiteral("Trend: no weight in the shown period");
    // Checks the number format along with the words: 18,5 in German, 18.5 in English.
    QTest::newRow("BMI class from the table")
        << 1 << QStringLiteral("Sie haben Normalgewicht (BMI 18,5-25)")
        << QStringLiteral("Your BMI class: normal weight (BMI 18.5-25)");
    QTest::newRow("import skip reason") << 2 << QStringLiteral("Das Gewicht ist keine Zahl.")
                                        << QStringLiteral("The weight is not a number.");
    // German separates the columns by semicolons because the comma is its decimal mark. English
    // uses commas, a decimal point and the date as year, month and day.
    QTest::newRow("diary export")
        << 3 << QStringLiteral("Datum;Gewicht;Kalorien\n01.03.2024;76,5;1850\n")
        << QStringLiteral("Date,Weight,Calories\n2024-03-01,76.5,1850\n");
    QTest::newRow("diet plan title") << 4 << QStringLiteral("Tag Nr") << QStringLiteral("Day");
}

// A text of the core in English after the switch, and the German source text,
// byte for byte, after switching back.
void TestLanguage::textsFollowLanguage() {
    QFETCH(int, text);
    QFETCH(QString, german);
    QFETCH(QString, english);
    // Builds the text anew on each call, so every comparison sees the language applied at that
    // moment and not a string kept from before.
    const auto current = [text]() -> QString {
        switch (text) {
        case 0:
            return welmora::diary::noTrendText();
        case 1:
            // A BMI of 22 lies inside the class 18.5 to 25 that both expected texts name.
            return welmora::calc::bmiCategoryText(22);
        case 2:
            return welmora::files::skipReasonText(welmora::files::SkipReason::WeightNotNumber);
        case 3:
            return QString::fromUtf8(oneDayDiaryCsv());
        default:
            return welmora::files::dietPlanTitle(0);
        }
    };
    welmora::applyLanguage(Language::German);
    QCOMPARE(current(), german);
    welmora::applyLanguage(Language::English);
    QCOMPARE(welmora::currentLanguage(), Language::English);
    QCOMPARE(current(), english);
    welmora::applyLanguage(Language::German);
    QCOMPARE(welmora::currentLanguage(), Language::German);
    QCOMPARE(current(), german);
}

// The tests run under a German system locale: English takes English (United
// Kingdom), German the system's own; dates keep four-digit years.
void TestLanguage::localeFollowsLanguage() {
    // A precondition, checked first: under another system locale the German half below would fail
    // for a reason that has nothing to do with switching.
    QCOMPARE(QLocale::system().language(), QLocale::German);
    welmora::applyLanguage(Language::English);
    QCOMPARE(welmora::fmt::locale().language(), QLocale::English);
    QCOMPARE(welmora::fmt::locale().territory(), QLocale::UnitedKingdom);
    // The default locale of Qt has to change as well, not only the one kept by fmt.
    QCOMPARE(QLocale().language(), QLocale::English);
    // Day 2 and month 1 tell the British order from the American one, which would start with the
    // month.
    QCOMPARE(welmora::fmt::date(QDate(1950, 1, 2)), QStringLiteral("02/01/1950"));
    QCOMPARE(welmora::fmt::fixed(76.5, 1), QStringLiteral("76.5"));
    QCOMPARE(welmora::files::csvStyle(), welmora::files::CsvStyle::English);
    welmora::applyLanguage(Language::German);
    // Compares with the system's locale and not with a fixed de_DE, so on an Austrian system, for
    // example, de_AT has to come back.
    QCOMPARE(welmora::fmt::locale().name(), QLocale::system().name());
    QCOMPARE(welmora::fmt::date(QDate(2150, 12, 31)), QStringLiteral("31.12.2150"));
    QCOMPARE(welmora::fmt::fixed(76.5, 1), QStringLiteral("76,5"));
    QCOMPARE(welmora::files::csvStyle(), welmora::files::CsvStyle::Locale);
}

// Each switch reaches the widgets as a LanguageChange event, which is how the
// window retranslates itself.
void TestLanguage::switchingTellsWidgets() {
    Listener widget;
    // Delivers what is still waiting from earlier switches, so that the count starts from 0 with
    // nothing pending.
    QCoreApplication::sendPostedEvents();
    widget.changes = 0;
    welmora::applyLanguage(Language::English);
    QCoreApplication::sendPostedEvents();
    // Asks for at least one event, not exactly one, since a switch may exchange more than one
    // translator and each can raise its own.
    QVERIFY(widget.changes > 0);
    widget.changes = 0;
    welmora::applyLanguage(Language::German);
    QCoreApplication::sendPostedEvents();
    QVERIFY(widget.changes > 0);
}

void TestLanguage::startAppliesLanguage_data() {
    // Qt Test adds columns and rows to the table of the test now running, so calling the other
    // data function reuses its cases here.
    storedLanguageOverridesEnvironment_data();
}

// The start (initApplication) applies the stored language, else the
// environment's: the program's texts, Qt's and the locale.
void TestLanguage::startAppliesLanguage() {
    QFETCH(QByteArray, lang);
    QFETCH(int, stored);
    QFETCH(Language, expected);
    // Has to come before initApplication, which reads the setting and the environment when it is
    // called.
    startWith(lang, stored);
    // The other language first, so that the start has to change it.
    welmora::applyLanguage(expected == Language::English ? Language::German : Language::English);
    welmora::initApplication();
    QCOMPARE(welmora::currentLanguage(), expected);
    const bool english = expected == Language::English;
    QCOMPARE(welmora::files::dietPlanTitle(0),
             english ? QStringLiteral("Day") : QStringLiteral("Tag Nr"));
    // Looks up a text of Qt itself and not of the program: "Abbrechen" appears only if Qt's own
    // German translation is loaded too.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
             english ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
    QCOMPARE(QLocale().language(), english ? QLocale::English : QLocale::German);
    QCOMPARE(welmora::fmt::fixed(76.5, 1),
             english ? QStringLiteral("76.5") : QStringLiteral("76,5"));
}

WELMORA_TEST_MAIN(TestLanguage)
#include "tst_language.moc"
