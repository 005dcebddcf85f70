// TEMPORARY: the target-weight solver's handlers arrive with the solver.
#include "app/MainForm.h"

#include <QTimer>

namespace welmora {

void TMainForm::ZielBtnClick() {}
void TMainForm::GewichtZielEdChange() {
    if (donotch)
        return;
    Timer1->stop();
    Timer1->start();
}
void TMainForm::GewichtZielEdKeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        Timer1Timer();
}
void TMainForm::Timer1Timer() { Timer1->stop(); }

} // namespace welmora
