#include "widgets/DatePicker.h"

#include "text/Format.h"

namespace welmora {

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat(fmt::dateFormat());
    setLocale(fmt::locale());
    setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!programmatic_)
            emit userChanged();
    });
}

void DatePicker::setDateSilently(const QDate& date) {
    programmatic_ = true;
    setDate(date);
    programmatic_ = false;
}

} // namespace welmora
