#pragma once

// A table file as read once: its text, its records, its header and what its
// names and cells say. Every reading with other choices starts from here.
#include "files/import/Columns.h"
#include "files/import/Fields.h"
#include "files/import/Types.h"

#include <QByteArray>
#include <QStringList>

namespace welmora::files {

struct ImportFile {
    ImportSource source = ImportSource::Table;
    ImportEncoding encoding = ImportEncoding::Utf8;
    char separator = ';';
    int headerLine = 0;
    QStringList columns; // the header's names, as written (decoded)

    int timeColumn = -1; // a time of day beside the date column
    int unitColumn = -1; // each row's unit of weight
    // Columns of energy used (basal, burned, active): never offered as intake.
    std::vector<bool> expenditure;
    // The file names the unit of its weights: in the weight column's name,
    // in a unit column, after the numbers, or as the program's own export.
    bool unitStated = false;
    ImportChoices detected; // what the file itself says
    // The numeric dates read as day-first and as month-first and nothing in
    // them decides: detected.dateOrder is a guess for the user to check.
    bool dateOrderGuessed = false;
    // The file does not say whether its body fat is percent or a mass:
    // detected.fatUnit is a guess from the values.
    bool fatUnitGuessed = false;

    QByteArray text;           // UTF-8, from the header row on
    csv::RecordTable records;  // record 0 is the header row
};

} // namespace welmora::files
