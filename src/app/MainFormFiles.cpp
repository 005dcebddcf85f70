// TEMPORARY: project files and output commands arrive with the file format.
#include "app/MainForm.h"

namespace welmora {

void TMainForm::FormClose() {}
void TMainForm::openfile(const QString&, bool) {}
bool TMainForm::savefile(const QString&) { return false; }
QString TMainForm::GetProgramDir(bool) const { return progpath; }
void TMainForm::ffnen1Click() {}
void TMainForm::Speichernunter1Click() {}
void TMainForm::ExportalsCSVDatei1Click() {}
void TMainForm::BitBtn7Click() {}
bool TMainForm::ExportToFile(const QString&) { return false; }
bool TMainForm::ExportToFile2(const QString&) { return false; }
void TMainForm::Druckereinrichten1Click() {}
void TMainForm::Drucken1Click() {}
void TMainForm::Beenden1Click() { close(); }
void TMainForm::berdasProgramm1Click() {}
void TMainForm::printTo(QPrinter&) {}

} // namespace welmora
