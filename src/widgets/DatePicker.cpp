#include "widgets/DatePicker.h"

#include "charts/Colours.h"
#include "text/Format.h"
#include "widgets/Tints.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTextCharFormat>

#include <algorithm>
#include <array>
#include <utility>

namespace welmora {
namespace {

// The characters a typed date may hold besides digits.
bool isSeparator(QChar c) {
    return c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('/') ||
           c == QLatin1Char('-') || c == QLatin1Char(' ');
}

// False for an empty string; only ASCII 0 to 9 count as digits.
bool allDigits(const QString& s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

// Longer than any date with separators typed over the rest of another.
constexpr qsizetype kMaxTyped = 24;

} // namespace

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat(fmt::dateFormat());
    setLocale(fmt::locale());
    setDateRange(firstDate(), lastDate());
    lineEdit()->installEventFilter(this);
    connect(this, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        // While the text is no date, the spin box may read a date of its
        // own into it (a day typed over the month shown, as a focus change
        // makes it interpret the text): that is no date the user chose, and
        // the last one stays. A date chosen otherwise (the calendar, the
        // arrow keys, the wheel) ends the text that was no date first.
        if (invalid_ && !programmatic_) {
            const QString kept = lineEdit()->text();
            programmatic_ = true;
            setDate(lastDate_);
            programmatic_ = false;
            showTyped(kept, int(kept.size()));
            return;
        }
        lastDate_ = date;
        if (!programmatic_)
            emit userChanged();
    });
    lastDate_ = date();
}

// dateChanged may still go out; only userChanged() is held back, by the flag around setDate(). The
// closing showDate() replaces typed text even when the date is the one already set.
void DatePicker::setDateSilently(const QDate& date) {
    typing_ = false;
    programmatic_ = true;
    setDate(date);
    programmatic_ = false;
    showDate();
}

QDate DatePicker::parseTyped(const QString& text, const QString& format) {
    // The order of day, month and year in the format.
    std::array<std::pair<qsizetype, QChar>, 3> order{{{format.indexOf(QLatin1Char('d')), 'd'},
                                                      {format.indexOf(QLatin1Char('M')), 'M'},
                                                      {format.indexOf(QLatin1Char('y')), 'y'}}};
    // A format lacking one of the three letters is read as day, month, year.
    if (std::any_of(order.begin(), order.end(), [](const auto& o) { return o.first < 0; }))
        order = {{{0, 'd'}, {1, 'M'}, {2, 'y'}}};
    // Pairs sort by position first: "MM/dd/yyyy" has M at 0, d at 3 and y at 6, so the order
    // becomes month, day, year.
    std::sort(order.begin(), order.end());

    const QString t = text.trimmed();
    QStringList parts;
    if (std::any_of(t.begin(), t.end(), isSeparator)) {
        // A run of separators counts as one, so "5. 3. 2025" gives three parts, and a trailing
        // separator adds none.
        static const QRegularExpression separators(QStringLiteral("[.,/\\- ]+"));
        parts = t.split(separators, Qt::SkipEmptyParts);
    } else if (allDigits(t) && (t.size() == 6 || t.size() == 8)) {
        // Six digits leave two for the year, eight leave four. With "dd.MM.yyyy", "050325" is cut
        // into 05, 03 and 25, which is 5 March 2025.
        const qsizetype yearDigits = t.size() - 4;
        qsizetype at = 0;
        for (const auto& o : order) {
            const qsizetype n = o.second == QLatin1Char('y') ? yearDigits : 2;
            parts << t.mid(at, n);
            at += n;
        }
    }
    // Text without separators and of another length ends here too, since parts is still empty.
    if (parts.size() != 3)
        return {};

    int day = 0;
    int month = 0;
    int year = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const QString& p = parts[qsizetype(i)];
        if (!allDigits(p))
            return {};
        const int value = p.toInt();
        switch (order[i].second.toLatin1()) {
        case 'd':
            if (p.size() > 2)
                return {};
            day = value;
            break;
        case 'M':
            if (p.size() > 2)
                return {};
            month = value;
            break;
        default:
            if (p.size() == 2)
                year = value >= 50 ? 1900 + value : 2000 + value;
            else if (p.size() == 4)
                year = value;
            else
                return {};
        }
    }
    // QDate does the calendar check: 31 February passes the digit tests above but is not valid.
    const QDate date(year, month, day);
    if (!date.isValid() || date < firstDate() || date > lastDate())
        return {};
    return date;
}

void DatePicker::commit() {
    if (!typing_)
        return;
    const QString format = displayFormat();
    QDate date = parseTyped(lineEdit()->text(), format);
    // Typed over the rest of the old date ("15.01." and then "10.12.2026"):
    // what was typed is the date meant.
    if (!date.isValid())
        date = parseTyped(typed_, format);
    if (!date.isValid()) {
        // The text stays as typed, marked as no date, and the date stays
        // what it was: nothing is taken for it in silence.
        if (!invalid_)
            QApplication::beep();
        setInvalid(true);
        return;
    }
    typing_ = false;
    setInvalid(false);
    setDate(date);
    showDate();
}

void DatePicker::keepLastDate() {
    // The spin box reads text that is no date now and then (a focus change,
    // an activation) and may take a date of its own from it without saying
    // so: the last date chosen is put back.
    if (date() == lastDate_ || !lastDate_.isValid())
        return;
    programmatic_ = true;
    setDate(lastDate_);
    programmatic_ = false;
}

void DatePicker::dropInvalidText() {
    if (!invalid_)
        return;
    keepLastDate();
    typing_ = false;
    setInvalid(false);
    showDate();
}

QString DatePicker::text() const {
    return lineEdit()->text();
}

void DatePicker::setInvalid(bool invalid) {
    if (invalid == invalid_)
        return;
    invalid_ = invalid;
    QLineEdit* edit = lineEdit();
    if (invalid) {
        QPalette p = edit->palette();
        const QColor base = p.color(QPalette::Base);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            p.setColor(group, QPalette::Text, tints::warning(palette(), base));
        edit->setPalette(p);
        const QString why = tr("Kein gültiges Datum: erlaubt sind Tage vom %1 bis %2.")
                                .arg(fmt::date(firstDate()), fmt::date(lastDate()));
        setToolTip(why);
        setAccessibleDescription(why);
    } else {
        edit->setPalette(QPalette());
        setToolTip(QString());
        setAccessibleDescription(QString());
    }
    emit validityChanged(!invalid);
}

// Puts the field into the typing state. The cursor is set after the text because setText() moves
// it to the end.
void DatePicker::showTyped(const QString& text, int cursor) {
    typing_ = true;
    fresh_ = false;
    // Blocked, the spin box's own handling does not read the text, which is
    // not in the display format while it is being typed.
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->setText(text);
    lineEdit()->setCursorPosition(cursor);
}

void DatePicker::showDate() {
    typing_ = false;
    setInvalid(false);
    const QString text = textFromDateTime(dateTime());
    if (lineEdit()->text() == text)
        return;
    QLineEdit* edit = lineEdit();
    const QSignalBlocker blocker(edit);
    // The spin box's validator reads new text against the section it last
    // edited and may carry a typed day over into it ("31.02." shown as
    // "31.01.2027"): the date's own text is set past it.
    const QValidator* validator = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(text);
    edit->setValidator(validator);
}

// Inserts typed or pasted characters at the cursor or over the selection. When fresh_ is set, text
// and cursor start empty, so the old date disappears whole.
void DatePicker::insertTyped(const QString& chars) {
    QLineEdit* edit = lineEdit();
    QString text;
    int cursor = 0;
    if (fresh_) {
        typed_.clear();
    } else {
        if (!typing_)
            typed_.clear();
        text = edit->text();
        cursor = edit->cursorPosition();
        if (edit->hasSelectedText()) {
            cursor = edit->selectionStart();
            text.remove(cursor, edit->selectedText().size());
        }
    }
    // Other characters in pasted text are left out: "am 5.3.2025" becomes " 5.3.2025", and
    // parseTyped() trims the blank.
    QString accepted;
    for (QChar c : chars)
        if (c.isDigit() || isSeparator(c))
            accepted += c;
    // The length is taken after the selection was removed, so replaced text does not count. On
    // refusal the shown text stays as it was.
    if (accepted.isEmpty() || text.size() + accepted.size() > kMaxTyped) {
        QApplication::beep();
        return;
    }
    text.insert(cursor, accepted);
    typed_ += accepted;
    showTyped(text, cursor + int(accepted.size()));
}

// Edits the shown text even when fresh_ is set, so a date can be corrected in place. Backspace at
// the end of "05.03.2025" leaves "05.03.202"; committed like that, the three-digit year is refused
// and the old date returns.
void DatePicker::eraseTyped(bool backwards) {
    QLineEdit* edit = lineEdit();
    if (!typing_)
        typed_.clear();
    QString text = edit->text();
    int cursor = edit->cursorPosition();
    if (edit->hasSelectedText()) {
        cursor = edit->selectionStart();
        text.remove(cursor, edit->selectedText().size());
        typed_.clear();
    } else if (backwards && cursor > 0) {
        text.remove(--cursor, 1);
        typed_.chop(1);
    } else if (!backwards && cursor < text.size()) {
        text.remove(cursor, 1);
    }
    showTyped(text, cursor);
}

// Used only while typing, when the base class's movement by date sections would not fit the text.
// Shift extends the selection.
void DatePicker::moveCursor(QKeyEvent* event) {
    QLineEdit* edit = lineEdit();
    const bool mark = event->modifiers() & Qt::ShiftModifier;
    const QSignalBlocker blocker(edit);
    switch (event->key()) {
    case Qt::Key_Left:
        edit->cursorBackward(mark);
        break;
    case Qt::Key_Right:
        edit->cursorForward(mark);
        break;
    case Qt::Key_Home:
        edit->home(mark);
        break;
    default:
        edit->end(mark);
        break;
    }
}

void DatePicker::readableWeekend() {
    // The calendar is made as it first opens, not with the field.
    QCalendarWidget* calendar = calendarWidget();
    if (!calendarWatched_) {
        calendarWatched_ = true;
        // A day chosen in the calendar replaces text that was no date.
        auto chosen = [this] { dropInvalidText(); };
        connect(calendar, &QCalendarWidget::clicked, this, chosen);
        connect(calendar, &QCalendarWidget::activated, this, chosen);
    }
    if (weekend_.isEmpty()) {
        // The days Qt gives a colour of their own: the locale's weekend.
        for (int d = Qt::Monday; d <= Qt::Sunday; ++d)
            if (calendar->weekdayTextFormat(Qt::DayOfWeek(d)).foreground().style() != Qt::NoBrush)
                weekend_ << Qt::DayOfWeek(d);
    }
    const QColor base = calendar->palette().color(QPalette::Active, QPalette::Base);
    const QColor readable = charts::withContrast(QColor(Qt::red), base, 4.7);
    for (Qt::DayOfWeek day : std::as_const(weekend_)) {
        QTextCharFormat f = calendar->weekdayTextFormat(day);
        if (f.foreground().color() != readable) {
            f.setForeground(readable);
            calendar->setWeekdayTextFormat(day, f);
        }
    }
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4 ||
        ((event->modifiers() & Qt::AltModifier) &&
         (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up))) {
        // F4 and Alt+Down open the calendar as on a combo box; Qt's date edit
        // opens it on the mouse only, so the keys press its arrow.
        QStyleOptionComboBox combo;
        combo.initFrom(this);
        combo.editable = true;
        combo.subControls = QStyle::SC_ComboBoxArrow;
        const QRect arrow =
            style()->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow, this);
        const QPointF at = arrow.isValid() ? QPointF(arrow.center())
                                           : QPointF(width() - 6, height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        mousePressEvent(&press);
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers mods =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const QString text = event->text();
    if (event->matches(QKeySequence::SelectAll)) {
        const QSignalBlocker blocker(lineEdit());
        lineEdit()->selectAll();
        fresh_ = false;
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        insertTyped(QApplication::clipboard()->text().trimmed());
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (mods == Qt::NoModifier) {
            eraseTyped(event->key() == Qt::Key_Backspace);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        fresh_ = false;
        if (typing_) {
            moveCursor(event);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Escape:
        if (typing_) {
            keepLastDate();
            showDate();
            event->accept();
            return;
        }
        break;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        commit();
        // Text that is no date stays for the user to correct.
        if (invalid_) {
            event->accept();
            return;
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // A step from the last date, over text that was no date.
        commit();
        dropInvalidText();
        break;
    default:
        if (mods == Qt::NoModifier && text.size() == 1 && text.at(0).isPrint()) {
            if (text.at(0).isDigit() || isSeparator(text.at(0)))
                insertTyped(text);
            else
                QApplication::beep();
            event->accept();
            return;
        }
        break;
    }
    QDateEdit::keyPressEvent(event);
}

void DatePicker::focusInEvent(QFocusEvent* event) {
    if (!invalid_) {
        QDateEdit::focusInEvent(event);
        fresh_ = true;
        return;
    }
    // Back in text that is no date: it stays as it was left.
    const QString kept = lineEdit()->text();
    QDateEdit::focusInEvent(event);
    keepLastDate();
    showTyped(kept, int(kept.size()));
}

void DatePicker::focusOutEvent(QFocusEvent* event) {
    commit();
    if (!invalid_) {
        QDateEdit::focusOutEvent(event);
        return;
    }
    // The spin box would put its last date back over text that is no date:
    // the text is kept as the user left it.
    const QString kept = lineEdit()->text();
    const int cursor = lineEdit()->cursorPosition();
    QDateEdit::focusOutEvent(event);
    keepLastDate();
    showTyped(kept, cursor);
}

void DatePicker::mousePressEvent(QMouseEvent* event) {
    // The pop-up opens on the date, so typed text is taken first.
    commit();
    // Must come before the base class call, which opens the pop-up.
    readableWeekend();
    QDateEdit::mousePressEvent(event);
}

void DatePicker::wheelEvent(QWheelEvent* event) {
    commit();
    dropInvalidText();
    QDateEdit::wheelEvent(event);
}

bool DatePicker::focusNextPrevChild(bool next) {
    // Tab leaves the field instead of walking its day, month and year: the
    // date is typed whole.
    commit();
    // Calls QWidget directly, skipping the section walk in QDateEdit's base class.
    return QWidget::focusNextPrevChild(next);
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && (event->type() == QEvent::MouseButtonPress ||
                                  event->type() == QEvent::MouseButtonDblClick)) {
        commit();
        // The click still goes through to place the cursor, yet the next character replaces the
        // whole text unless a cursor key comes first.
        fresh_ = true;
    }
    return QDateEdit::eventFilter(watched, event);
}

void DatePicker::followLocale() {
    const QString format = fmt::dateFormat();
    // Both are compared because two locales can share a format while their calendars differ.
    if (format == displayFormat() && locale() == fmt::locale())
        return;
    // Typed text is read in the format it was typed in.
    commit();
    // Set only after commit(), so a date the user had typed is still reported through
    // userChanged(), while the switch of locale and format is not.
    programmatic_ = true;
    setLocale(fmt::locale());
    setDisplayFormat(format);
    programmatic_ = false;
    showDate();
}

void DatePicker::changeEvent(QEvent* event) {
    QDateEdit::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        followLocale();
}

QValidator::State DatePicker::validate(QString& text, int& pos) const {
    // Text being typed is checked when it is taken, not on the way.
    if (typing_)
        return QValidator::Intermediate;
    return QDateEdit::validate(text, pos);
}

} // namespace welmora
