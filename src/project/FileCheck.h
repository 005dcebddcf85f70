#pragma once

// Whether a project file holds only what the program could have written
// there. A file of the .wlm layout has no checksum: a flipped byte reads as
// some number, and a weight of -5,5E+300 or 7,1E-304 in the diary would be
// shown, charted and saved again as if it were an entry. Every value read
// from a file is therefore held against the range of the field it goes to,
// and a file with a value none of the program's fields can hold is refused
// whole: the project shown stays as it was. The same rule reads the project
// files, the settings file welmora.dat and the recovery copy.
#include "files/ProjectExtras.h"
#include "files/ProjectFile.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

namespace welmora::project {

// The first value of a file that no field could hold, and where it is.
struct Damage {
    enum class Place {
        Height,        // GrossEd
        Weight,        // GewichtEd
        ActivityLevel, // Tat1Check .. Tat5Check
        Age,           // AlterEd
        Intake,        // ZufuhrEd
        Days,          // TageEd
        DiaryDay,      // a day of the diary: `day`
        DiaryGap,      // a cell of the diary block that no calendar day addresses
        EntryWeight,   // GewEd
        EntryCalories, // KaloEd
        ShownDays,     // AnzTag2Ed
        Deficit,       // KaloDefPro
        Model,         // ModellCombo, in the block after the trailer
        DietBegin,     // DiaetBeginnPicker
        NeedFactor,    // the need measured from the diary
        FatPercent,    // FettEd, the body fat measured
        EntryFat,      // FettTagEd, in the block after the trailer
        BodyFat,       // a day's body fat, in the block after the trailer: `day`
        Extras,        // the block after the trailer is not one that can be read
    };
    enum class Problem {
        NotFinite,  // NaN or infinite
        Negative,   // below zero
        Denormal,   // a subnormal number, no value anybody types
        OutOfRange, // a number outside the field's range, or no choice of it
        Unreadable, // the block's form is broken
    };
    Place place = Place::Height;
    Problem problem = Problem::OutOfRange;
    QDate day; // with DiaryDay and BodyFat

    bool operator==(const Damage&) const = default;
};

// The first value, in the order of the file, that its field cannot hold: a
// float that is NaN or infinite, negative, subnormal or outside the field's
// range (the diary's weights and calories against GewEd's and KaloEd's, 0
// being "not entered"; a cell of the diary that no day addresses holds 0),
// an activity level other than 0..4, a diet length outside TageEd's, and in
// the block after the trailer a model, a day, a need factor or a measured
// body fat the program does not keep, and a diary body fat value that is no
// number of 3..75 % (or one on a cell that no day addresses). Nothing when the file holds only values the program could
// have written. A flag byte is not checked: any byte but 0 reads as true.
std::optional<Damage> findDamage(const files::ProjectData& project,
                                 const files::ProjectExtras& extras);

// The words for it in the language of the moment, to follow a colon:
// "ungültiger Wert am 01.07.1987", "ungültiger Wert für Gewicht".
QString damageText(const Damage& damage);

// A project file read whole and checked, or why it is refused.
struct ProjectReading {
    enum class Refusal {
        None,       // read: project and extras hold it
        Unreadable, // the file cannot be read: `failure` says why
        Empty,      // no bytes at all
        TooShort,   // fewer bytes than a project's fixed part
        Damaged,    // `damage` says what and where
    };
    Refusal refusal = Refusal::None;
    files::ReadFailure failure = files::ReadFailure::None;
    std::optional<Damage> damage;
    files::ProjectData project;
    files::ProjectExtras extras;

    bool ok() const { return refusal == Refusal::None; }
};

// Reads and checks the bytes of a project file.
ProjectReading readProjectBytes(const QByteArray& bytes);
// Reads and checks the file at `path` (at most a project and its extras).
ProjectReading readProjectFile(const QString& path);

// The message for a refused file, naming it by `fileName`:
// "Die Datei „beispiel.wlm“ ist beschädigt: ungültiger Wert am 01.07.1987." or
// "Die Datei „x.wlm“ konnte nicht geöffnet werden: sie ist ein Ordner."
QString refusalText(const ProjectReading& reading, const QString& fileName);

} // namespace welmora::project
