#pragma once
// The printed report of the project, drawn on a printer (or PDF writer)
// already set up, from the project and its results alone: printing needs no
// tab of the window.
#include "project/Project.h"
#include "project/Results.h"

class QPrinter;

namespace welmora {

// False when the printer could not be used.
bool printProjectReport(QPrinter& target, const project::Project& project,
                        const project::Results& results);

} // namespace welmora
