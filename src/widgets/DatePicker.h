#pragma once

#include <QDate>
#include <QDateEdit>

namespace welmora {

// A date-only picker with a calendar pop-up, in the locale's short date format
// with a four-digit year, limited to the diary's days (1 January 1950 to
// 31 December 2150). Setting the date from the program notifies nothing; a
// change made by the user emits userChanged().
//
// Typing works like in a plain text field rather than section by section: the
// first character typed after the field gets the focus or is clicked into
// starts a new date, whatever the cursor's place; with text selected it
// replaces the selection. The typed text becomes the date when the field is
// left, on Enter, or before a step by the arrows or the pop-up; text that is no
// whole date in the range is dropped with a beep and the date stays as it was.
//
// A change of the program's language brings the format and the calendar of the
// new locale (fmt::locale()); the date stays and nothing is notified.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    static QDate firstDate() { return QDate(1950, 1, 1); }
    static QDate lastDate() { return QDate(2150, 12, 31); }

    // Sets the date without notifying; drops text being typed.
    void setDateSilently(const QDate& date);

    // Takes the text being typed as the date, as leaving the field does.
    void commit();
    // True while the field shows typed text that is not yet its date.
    bool isTyping() const { return typing_; }
    // True while the field shows typed text that is no date (31.02.2027, a
    // day outside 1950-2150): the text stays, marked, until it is corrected
    // or Escape brings back the date; date() is still the last valid one.
    bool hasInvalidText() const { return invalid_; }
    // The text as typed.
    QString text() const;

    // The date a typed text stands for, or an invalid date. The day, month and
    // year come in the order of the format ("dd.MM.yyyy": day first), split by
    // any of . , / - or blanks, or as six or eight digits without separators.
    // A two-digit year means 1950 to 2049: 50..99 are 1950..1999, 00..49 are
    // 2000..2049, the years people type short in a diary. Dates outside the
    // picker's range are not dates here.
    static QDate parseTyped(const QString& text, const QString& format);

signals:
    void userChanged();
    // The text became a date again, or stopped being one.
    void validityChanged(bool valid);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QValidator::State validate(QString& text, int& pos) const override;
    void changeEvent(QEvent* event) override;

private:
    // Shows the date in the format and calendar of the program's locale.
    void followLocale();
    // The calendar about to open marks its weekend in a red readable on its
    // background (Qt's pure red is too faint on a dark one).
    void readableWeekend();
    QList<Qt::DayOfWeek> weekend_;
    void insertTyped(const QString& chars);
    void eraseTyped(bool backwards);
    void moveCursor(QKeyEvent* event);
    // Shows text in the edit without the date machinery looking at it.
    void showTyped(const QString& text, int cursor);
    // Drops typed text and shows the date.
    void showDate();

    bool programmatic_ = false;
    // The edit shows typed text; typed_ is what was typed since it began.
    bool typing_ = false;
    QString typed_;
    // The next typed character starts a new date.
    bool fresh_ = true;
    // The typed text is no date; it is shown marked until corrected.
    bool invalid_ = false;
    void setInvalid(bool invalid);
    // Shows the last date again over text that was no date.
    void dropInvalidText();
    void keepLastDate();
    // The last date the field held that the user or the program chose.
    QDate lastDate_;
    bool calendarWatched_ = false;
};

} // namespace welmora
