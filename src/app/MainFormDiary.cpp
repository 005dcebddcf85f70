// TEMPORARY: the diary commands arrive with the diary.
#include "app/MainForm.h"

namespace welmora {

void TMainForm::BitBtn3Click() {}
void TMainForm::BitBtn4Click() {}
void TMainForm::BitBtn6Click() {}
void TMainForm::DateTimePicker2Change() { PaintBox3Paint(); }
void TMainForm::AnzTag2EdChange() { PaintBox3Paint(); }
void TMainForm::ShowKaloCheckClick() { PaintBox3Paint(); }

} // namespace welmora
