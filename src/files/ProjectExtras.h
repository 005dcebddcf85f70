#pragma once

// What a project holds beyond the .wlm layout: the projection's model, the
// measured body fat it starts from, the day the diet begins, the need measured from the diary and how the diary
// chart is looked at (its trend line and the diet's plan over it). It is stored
// after the trailer, where a reader of the plain layout ignores it, as one
// tagged, versioned block:
//
//   "WLMX"  uint16 version  uint32 length of the entries  entries...
//   entry:  4-byte tag  uint32 length  data
//
// little-endian like the rest of the file. Unknown tags are passed over, so a
// later version may add some. The block is written only when the project
// holds one of the values, so a project without them keeps its bytes.
// Reading checks only the block's form; whether its values are ones the
// program could hold is for project::findDamage to say, as for the rest of
// the file.
#include <QByteArray>
#include <QDate>
#include <QString>

#include <map>
#include <optional>

namespace welmora::files {

inline constexpr int kExtrasVersion = 1;
// The most bytes read after the trailer: room for a body fat value on every
// day of the diary (73 414 days of 12 bytes) and the other entries.
inline constexpr qsizetype kMaxExtrasSize = 1024 * 1024;

// A need factor the program keeps lies strictly between these.
inline constexpr double kMinNeedFactor = 0.25;
inline constexpr double kMaxNeedFactor = 4;

struct ProjectExtras {
    int model = 0;               // 0 the simple model, 1 the dynamic model
    QDate dietBegin;             // invalid: the diet has no date
    double needFactor = 1.0;     // the formula's need is scaled by it
    bool trend = false;          // "Trend zeigen"
    bool showPlan = false;       // "Plan anzeigen"
    bool showFat = false;        // "Fettmasse zeigen"
    // The body fat measured (percent of the weight), when "Körperfett
    // gemessen" is checked; none otherwise.
    std::optional<double> fatPercent;
    double entryFat = 0;         // the diary's entry field "Körperfett in %", 0: none
    // The diary's body fat in percent by the grid's cell, only the days that
    // have one, in the order of the cells.
    std::map<int, double> bodyFat;
    // Only in welmora.dat, the state of the last run: the project file that
    // state belongs to (empty: an untitled project) and whether the state
    // differs from it. Kept in the same file as the state, so that the two
    // never part.
    QString stateFile;
    bool stateChanged = false;
    bool operator==(const ProjectExtras&) const = default;
    bool empty() const { return *this == ProjectExtras{}; }
};

// The block, empty for a project that holds none of the values.
QByteArray serializeExtras(const ProjectExtras& extras);

// From a whole file's bytes: the defaults when nothing follows the trailer,
// nothing when what follows is no block that can be read (not one, cut short,
// an entry of the wrong size). The values come as stored.
std::optional<ProjectExtras> parseExtras(const QByteArray& file);

} // namespace welmora::files
