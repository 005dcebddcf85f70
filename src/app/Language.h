#pragma once

#include <QLocale>

// The language of the program's texts. German is the language the texts are
// written in; English comes from the embedded translation :/i18n/welmora_en.qm.
namespace welmora {

enum class Language { German, English };

// The language the environment asks for: the first of LANGUAGE (its first
// entry of the colon-separated list), LC_ALL, LC_MESSAGES and LANG that is not
// empty decides. English for a value "en" or starting with "en_", "en-", "en.",
// "en@"; German for everything else, "C", "POSIX" and nothing set included.
Language languageFromEnvironment();

// The language stored in the settings (key kLanguageSettingsKey, "de" or "en"),
// else the environment's.
inline constexpr char kLanguageSettingsKey[] = "Sprache";
Language storedOrEnvironmentLanguage();
void storeLanguage(Language language);

// The locale numbers and dates follow in the language: the system locale where
// it is of that language, else German (Germany) or English (United Kingdom).
QLocale languageLocale(Language language);

// Switches the running program to the language: installs the program's
// translator for English (removes it for German), Qt's own translation for the
// language's locale (German file and print dialogs, buttons, context menus),
// hands the locale to fmt::setLocale and QLocale::setDefault, and sets the CSV
// exports' style (files::CsvStyle::English or ::Locale). Installing or
// removing a translator sends every widget a LanguageChange event. Needs a
// QCoreApplication.
void applyLanguage(Language language);

// The language applyLanguage last applied; German before the first call.
Language currentLanguage();

// Replaces Qt's own translation (the one applyLanguage installs) by the one
// for the locale, or removes it where Qt has none for the locale. The program's
// translation and locale stay as they are. Needs a QCoreApplication.
void installQtTranslation(const QLocale& locale);

} // namespace welmora
