#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

// The one place where the program turns numbers and dates into text and back.
// Everything follows the user's locale (German when the system has none
// configured) and never shows or accepts a thousands separator.
namespace welmora::fmt {

// The locale the program works in.
QLocale locale();
// Replaces the locale (tests, or a later settings dialog). An invalid or "C"
// locale falls back to German (Germany).
void setLocale(const QLocale& locale);

QChar decimalPoint();

// Fixed notation with the given number of decimals: "1,83", "-3", "1000,00".
QString fixed(double value, int decimals);
// A whole number as plain decimal digits with a leading minus sign.
QString integer(long long value);
// The shortest text that gives the value to 15 significant digits: 77 -> "77",
// 77.5 -> "77,5".
QString general(double value);
// A diary value in a table cell: 0 (not entered) as an empty cell, any other
// value as general() gives it. The CSV export and the printed report use it.
QString cellValue(double value);

// Parses a decimal number (sign, one decimal separator, optional exponent).
// Surrounding blanks are ignored; a thousands separator is rejected. A number
// too large for a double reads as the largest double of its sign, so that the
// general() text of every finite value parses back.
bool parseNumber(const QString& text, double* value);
// Parses a whole number (optional sign, digits only). Too many digits read as
// the largest 64-bit integer of their sign.
bool parseInteger(const QString& text, long long* value);

// The locale's short date format, widened to a four-digit year so that the
// diary's years 1950 to 2150 stay apart ("dd.MM.yyyy" in German).
QString dateFormat();
QString date(const QDate& date);
// A moment as the date and the locale's short time: "05.03.2025 14:07".
QString dateTime(const QDateTime& moment);
// An invalid QDate when the text is not a date in dateFormat().
QDate parseDate(const QString& text);

} // namespace welmora::fmt
