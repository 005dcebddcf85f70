/*
 * Decides which language the program starts in, remembers a choice and switches the running
 * program over. applyLanguage sets the number locale and the CSV style before it touches a
 * translator, because installing or removing one announces a language change, and whoever answers
 * it by formatting numbers needs the new locale. The installed translators and the applied
 * language are kept in function-local statics. Storing and applying are separate: neither does the
 * other.
 */
#include "app/Language.h"

#include "files/CsvExport.h"
#include "text/Format.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QSettings>
#include <QTranslator>

// The translations are embedded in the library's resources, which a static
// library does not register by itself.
static void initTranslationResources() {
    // The macro declares an external function and therefore cannot be used inside a namespace.
    Q_INIT_RESOURCE(welmora_translations);
}

namespace welmora {
namespace {

QPointer<QTranslator>& programTranslator() {
    // The translators are children of the application object, which deletes them when it goes;
    // QPointer then turns null instead of dangling.
    static QPointer<QTranslator> t;
    return t;
}

QPointer<QTranslator>& qtTranslator() {
    static QPointer<QTranslator> t;
    return t;
}

Language& applied() {
    static Language l = Language::German;
    return l;
}

void remove(QPointer<QTranslator>& translator) {
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
    translator = nullptr;
}

bool isEnglish(const QString& value) {
    if (!value.startsWith(QLatin1String("en"), Qt::CaseInsensitive))
        return false;
    // Past this return there is a third character to look at: "en_GB" passes, "eng" does not.
    if (value.size() == 2)
        return true;
    const QChar next = value.at(2);
    return next == QLatin1Char('_') || next == QLatin1Char('-') || next == QLatin1Char('.') ||
           next == QLatin1Char('@');
}

} // namespace

Language languageFromEnvironment() {
    const QString languages = qEnvironmentVariable("LANGUAGE");
    const QString candidates[] = {languages.section(QLatin1Char(':'), 0, 0),
                                  qEnvironmentVariable("LC_ALL"),
                                  qEnvironmentVariable("LC_MESSAGES"),
                                  qEnvironmentVariable("LANG")};
    // The first value set decides alone: LANGUAGE "fr:en" gives "fr" and thus German, even with
    // LANG "en_US".
    for (const QString& value : candidates)
        if (!value.isEmpty())
            return isEnglish(value) ? Language::English : Language::German;
    return Language::German;
}

Language storedOrEnvironmentLanguage() {
    const QString stored = QSettings().value(QLatin1String(kLanguageSettingsKey)).toString();
    if (stored == QLatin1String("en"))
        return Language::English;
    if (stored == QLatin1String("de"))
        return Language::German;
    // Reached when nothing is stored and also for any stored value other than the two codes.
    return languageFromEnvironment();
}

void storeLanguage(Language language) {
    QSettings().setValue(QLatin1String(kLanguageSettingsKey),
                         language == Language::English ? QStringLiteral("en")
                                                       : QStringLiteral("de"));
}

QLocale languageLocale(Language language) {
    // A system of the same language keeps its own region: an Austrian one stays Austrian for
    // German, but gets the United Kingdom for English.
    const QLocale system = QLocale::system();
    if (language == Language::English)
        return system.language() == QLocale::English
                   ? system
                   : QLocale(QLocale::English, QLocale::UnitedKingdom);
    return system.language() == QLocale::German ? system
                                                : QLocale(QLocale::German, QLocale::Germany);
}

void applyLanguage(Language language) {
    initTranslationResources();
    const QLocale locale = languageLocale(language);
    fmt::setLocale(locale);
    // Read back from fmt rather than taken from locale, so that the default also carries the
    // options against grouping.
    QLocale::setDefault(fmt::locale());
    files::setCsvStyle(language == Language::English ? files::CsvStyle::English
                                                     : files::CsvStyle::Locale);

    // Removed in either case: German needs no translator, and applying English twice must not
    // stack two.
    remove(programTranslator());
    if (language == Language::English) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(QStringLiteral(":/i18n/welmora_en.qm"))) {
            QCoreApplication::installTranslator(translator);
            programTranslator() = translator;
        } else {
            // The texts then stay German, while numbers, CSV style and currentLanguage() still
            // follow English.
            delete translator;
        }
    }
    // Qt's own texts: qtbase_de for German; for English Qt's texts are the
    // source texts, and a qtbase_en is used only where one is installed.
    installQtTranslation(locale);
    applied() = language;
}

void installQtTranslation(const QLocale& locale) {
    remove(qtTranslator());
    auto* qt = new QTranslator(QCoreApplication::instance());
    // load tries the more specific names first, so for de_AT it can fall back to qtbase_de.
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
        qtTranslator() = qt;
    } else {
        delete qt;
    }
}

Language currentLanguage() {
    return applied();
}

} // namespace welmora
