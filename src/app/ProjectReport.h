#pragma once
// The printed report of the project, drawn on a printer (or PDF writer)
// already set up.
#include "project/Project.h"
#include "project/Results.h"

class QPrinter;

namespace welmora {

class BmiTab;
class DiaryTab;
class EnergyTab;

// False when the printer could not be used.
bool printProjectReport(QPrinter& target, const project::Project& project,
                        const project::Results& results, BmiTab& bmi, EnergyTab& energy,
                        DiaryTab& diary);

} // namespace welmora
