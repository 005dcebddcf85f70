#pragma once

// Rows to days: each record read with the chosen columns, unit and date order,
// a value with its own unit converted to kg, a date given by a row of its own
// carried to the rows that hold only a time, and one measurement kept per day.
#include "files/import/ImportFile.h"
#include "files/import/Types.h"

namespace welmora::files::csv {

ImportTable readRows(const ImportFile& file, const ImportChoices& choices);

} // namespace welmora::files::csv
