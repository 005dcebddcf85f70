// libFuzzer target for the project file reader and its check.
//
// Each input is handed to the reader in memory; no file is written. The seed
// corpus is the example project (examples/beispiel.wlm), so mutations start
// from a complete file and reach the field, diary, trailer and extras
// decoding at once. Whatever an input holds, either it is refused or every
// value the project then holds is one its field can hold: the check is held
// against a plain reading of the rule, value by value, both ways, and an
// accepted input is opened into a project whose values are checked again.
// Writing the parsed project must reproduce the input wherever the reader
// kept it.
//
// A project is 1.2 MB. AddressSanitizer maps and faults in fresh pages for
// every block that large, which held the target to a few dozen runs per
// second, so it is built without it. What it would catch here, a read past
// the end of the input, still crashes: the input is placed so that it ends
// right before an inaccessible page. The large blocks of each run come from
// the heap instead of fresh mappings.
#include "diary/DiaryGrid.h"
#include "files/ProjectExtras.h"
#include "files/ProjectFile.h"
#include "project/FileCheck.h"
#include "project/Fields.h"
#include "project/Project.h"

#include <QDate>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace welmora::files;
namespace project = welmora::project;
namespace diary = welmora::diary;
using project::Field;

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

bool finiteAt(const char* at) {
    double v;
    std::memcpy(&v, at, 8);
    return std::isfinite(v);
}

// The rule as plainly as it can be said: a value of a field is a finite,
// normal (or zero) number inside the field's range; in the diary 0 is "not
// entered" too.
bool inRange(double v, Field field) {
    const project::FieldRule& r = project::fieldRule(field);
    return std::isfinite(v) && (v == 0 || std::isnormal(v)) && v >= r.min && v <= r.max;
}
bool diaryValue(double v, Field field) {
    return v == 0 || inRange(v, field);
}

bool holdsOnlyFieldValues(const ProjectData& p, const ProjectExtras& e) {
    if (!p.notFinite.none())
        return false;
    if (!inRange(p.height, Field::Height) || !inRange(p.weight, Field::Weight) ||
        !inRange(p.age, Field::Age) || !inRange(p.intake, Field::Intake) ||
        !inRange(p.entryWeight, Field::EntryWeight) ||
        !inRange(p.entryCalories, Field::EntryCalories) ||
        !inRange(p.shownDays, Field::ShownDays) ||
        (p.hasTrailer && !inRange(p.deficit, Field::Deficit)))
        return false;
    if (p.activityLevel < 0 || p.activityLevel > 4 || p.days < 1 || p.days > 30000)
        return false;
    for (int cell = 0; cell < diary::DiaryGrid::kCells; ++cell) {
        diary::DiaryDay day;
        std::memcpy(&day, p.diary.data() + std::size_t(cell) * sizeof day, sizeof day);
        const int year = diary::DiaryGrid::kFirstYear + cell / (12 * 31);
        const int month = cell / 31 % 12 + 1;
        if (!QDate(year, month, cell % 31 + 1).isValid()) {
            if (day.calories != 0 || day.weight != 0)
                return false;
        } else if (!diaryValue(day.calories, Field::EntryCalories) ||
                   !diaryValue(day.weight, Field::EntryWeight)) {
            return false;
        }
    }
    if (e.model != 0 && e.model != 1)
        return false;
    if (e.dietBegin.isValid() && (e.dietBegin.year() < 1950 || e.dietBegin.year() > 2150))
        return false;
    return e.needFactor == 1.0 || (std::isfinite(e.needFactor) && e.needFactor > kMinNeedFactor &&
                                   e.needFactor < kMaxNeedFactor);
}

bool fieldHolds(double v, Field field) {
    const project::FieldRule& r = project::fieldRule(field);
    return std::isfinite(v) && v >= r.min && v <= r.max;
}

// Every value of an opened project is one of its field.
void checkOpened(const ProjectData& p, const ProjectExtras& e) {
    project::Project opened;
    opened.openFile(p, e);
    const project::Values& v = opened.values();
    check(fieldHolds(v.person.height, Field::Height));
    check(fieldHolds(v.person.weight, Field::Weight));
    check(fieldHolds(v.person.age, Field::Age));
    check(v.person.activityLevel >= 0 && v.person.activityLevel <= 4);
    check(fieldHolds(v.diet.intake, Field::Intake));
    check(fieldHolds(v.diet.days, Field::Days));
    check(fieldHolds(v.diet.deficit, Field::Deficit));
    check(fieldHolds(v.view.entryWeight, Field::EntryWeight));
    check(fieldHolds(v.view.entryCalories, Field::EntryCalories));
    check(fieldHolds(v.view.shownDays, Field::ShownDays));
    check(v.diet.model == 0 || v.diet.model == 1);
    check(!v.diet.begin.isValid() || diary::DiaryGrid::hasCell(v.diet.begin));
    check(v.diet.needFactor > 0 && std::isfinite(v.diet.needFactor));
    for (const diary::DiaryGrid::Entry& entry : opened.diary().enteredDays())
        check(diaryValue(entry.day.calories, Field::EntryCalories) &&
              diaryValue(entry.day.weight, Field::EntryWeight));
    // And what it writes is read back without a word.
    const QByteArray again = serializeProject(opened.toFile()) + serializeExtras(opened.extras());
    check(project::readProjectBytes(again).ok());
}

// A buffer for inputs up to kCapacity bytes followed by a page that may not
// be touched.
constexpr std::size_t kCapacity = 4u << 20;
char* bufferEnd = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // libFuzzer's default length limit (1 MiB) is shorter than a project,
    // which would cut the seed before its fixed part ends. Unless the caller
    // sets a limit, inputs may be a little longer than a whole project.
    bool limited = false;
    for (int i = 1; i < *argc; ++i)
        limited = limited || std::strncmp((*argv)[i], "-max_len=", 9) == 0;
    if (!limited) {
        static std::vector<char*> args(*argv, *argv + *argc);
        static char maxLen[] = "-max_len=1196444";
        static_assert(kFileSize + 16 == 1196444);
        args.insert(args.begin() + 1, maxLen);
        args.push_back(nullptr);
        *argc = int(args.size()) - 1;
        *argv = args.data();
    }
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    void* block =
        mmap(nullptr, kCapacity + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    check(block != MAP_FAILED);
    bufferEnd = static_cast<char*>(block) + kCapacity;
    check(mprotect(bufferEnd, page, PROT_NONE) == 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kCapacity)
        return 0;
    char* start = bufferEnd - size;
    std::memcpy(start, data, size);
    const QByteArray in = QByteArray::fromRawData(start, qsizetype(size));
    const project::ProjectReading reading = project::readProjectBytes(in);
    const std::optional<ProjectData> p = parseProject(in);
    check(p.has_value() == (in.size() >= kFixedPartSize));
    if (!p) {
        check(!reading.ok() && !reading.damage);
        return 0;
    }
    // Refused exactly when a value is not one of its field, or the block
    // after the trailer cannot be read.
    const std::optional<ProjectExtras> extras = parseExtras(in);
    check(reading.ok() == (extras && holdsOnlyFieldValues(*p, *extras)));
    check(reading.ok() || reading.damage.has_value());
    if (reading.ok())
        checkOpened(reading.project, reading.extras);

    check(p->hasTrailer == (in.size() >= kFileSize));
    for (double v : {p->height, p->weight, p->age, p->intake, p->entryWeight, p->entryCalories,
                     p->shownDays, p->deficit})
        check(std::isfinite(v));
    check(p->diary.size() == welmora::diary::DiaryGrid::kBytes);

    // The written file holds every value the reader took from the input:
    // finite floats byte for byte, integers as stored, flags as 0 or 1, and
    // the diary block as it was.
    const QByteArray out = serializeProject(*p);
    check(out.size() == kFileSize);
    const char* o = out.constData();
    const char* i = in.constData();
    struct Float {
        qsizetype at;
        FloatField field;
    };
    const Float floats[] = {
        {offset::height, FloatField::Height},
        {offset::weight, FloatField::Weight},
        {offset::age, FloatField::Age},
        {offset::intake, FloatField::Intake},
        {offset::entryWeight, FloatField::EntryWeight},
        {offset::entryCalories, FloatField::EntryCalories},
        {offset::shownDays, FloatField::ShownDays},
        {offset::deficit, FloatField::Deficit},
    };
    for (const Float& f : floats) {
        if (f.field == FloatField::Deficit && !p->hasTrailer)
            continue;
        check(p->isFinite(f.field) == finiteAt(i + f.at));
        if (p->isFinite(f.field))
            check(std::memcmp(o + f.at, i + f.at, 8) == 0);
    }
    check(std::memcmp(o + offset::activity, i + offset::activity, 4) == 0);
    check(std::memcmp(o + offset::days, i + offset::days, 4) == 0);
    for (qsizetype at : {offset::sex, offset::sport, offset::showCalories})
        check(o[at] == (i[at] != 0 ? 1 : 0));
    if (p->hasTrailer)
        check(o[offset::fixedFlag] == (i[offset::fixedFlag] != 0 ? 1 : 0));
    check(std::memcmp(o + offset::grid, i + offset::grid, diary::DiaryGrid::kBytes) == 0);
    return 0;
}
