#pragma once

class QApplication;

namespace welmora {

class TMainForm;

// Runs the whole program: application object, windows in their order, message
// loop. Returns the exit code.
int runApplication(int argc, char* argv[]);

} // namespace welmora
