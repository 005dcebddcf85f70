// The diary commands of the third tab: enter a day, fetch a day, list every
// entered day, and the display controls of the diary chart.
#include "app/MainForm.h"

#include "widgets/DatePicker.h"
#include "widgets/NumericField.h"
#include "dialogs/WerteListenForm.h"

namespace welmora {

void TMainForm::BitBtn3Click() {
    // A click moves the focus to the button first; a command started any other
    // way still has to see the clamped value of a field being edited.
    commitEditing();
    const QDate date = DateTimePicker1->date();
    if (!diary::DiaryGrid::hasCell(date))
        return;
    data.enter(date, KaloEd->value(), GewEd->value());
    PaintBox3Paint();
}

void TMainForm::BitBtn4Click() {
    const diary::DiaryDay* cell = data.find(DateTimePicker1->date());
    if (!cell)
        return;
    const diary::DiaryDay day = *cell;
    KaloEd->setValue(day.calories);
    GewEd->setValue(day.weight);
}

void TMainForm::BitBtn6Click() {
    if (!werteListenForm)
        return;
    werteListenForm->setTarget(this);
    werteListenForm->fill(data);
    werteListenForm->exec();
}

void TMainForm::DateTimePicker2Change() {
    PaintBox3Paint();
}

void TMainForm::AnzTag2EdChange() {
    PaintBox3Paint();
}

void TMainForm::ShowKaloCheckClick() {
    PaintBox3Paint();
}

} // namespace welmora
