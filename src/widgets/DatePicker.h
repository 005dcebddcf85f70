#pragma once

#include <QDateEdit>

namespace welmora {

// A date-only picker with a calendar pop-up, in the locale's short date format
// with a four-digit year. Setting the date from the program notifies nothing;
// a change made by the user emits userChanged().
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    // Sets the date without notifying.
    void setDateSilently(const QDate& date);

signals:
    void userChanged();

private:
    bool programmatic_ = false;
};

} // namespace welmora
