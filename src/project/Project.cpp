/*
 * Holds the project's values and diary and announces what changed. New values pass through
 * assign(), which compares them group by group with the current ones; diary writes go to the grid
 * and the fat map directly. Both finish storing, and raise the revision for the diary, before
 * changed() goes out, because a listener reads the project back at once. toFile() and extras()
 * bring values into their fields' ranges on the way out; valuesFromFile() and openFile() take them
 * back in and run the rules afterwards.
 */
#include "project/Project.h"

#include "files/ProjectExtras.h"
#include "files/ProjectFile.h"
#include "project/Fields.h"
#include "project/Rules.h"

#include <algorithm>
#include <cmath>

namespace welmora::project {
namespace {

// A whole number for a 32-bit field, without overflowing.
int32_t toInt32(double v) {
    // NaN would pass through the clamp below, and converting it to an integer is undefined.
    if (std::isnan(v))
        return 0;
    // The clamp has to come before the cast, since converting a double outside the type's range is
    // undefined. 2.6 gives 3, 1e12 gives 2147483647.
    return static_cast<int32_t>(std::clamp(std::nearbyint(v), -2147483648.0, 2147483647.0));
}

// A value as its field holds it once the field is left. A value being typed
// is not clamped yet (the recovery copy may be written meanwhile), and a file
// must hold only values that its fields can: anything else is damage.
double kept(Field field, double v) {
    const FieldRule& r = fieldRule(field);
    // NaN compares false with both bounds, so the clamp would hand it on; the minimum stands in.
    // An infinite value needs no case of its own and ends at a bound.
    if (std::isnan(v))
        return r.min;
    return std::clamp(v, r.min, r.max);
}

} // namespace

Project::Project(QObject* parent) : QObject(parent) {
    rules::deriveAll(values_);
}

Parts Project::setValues(const Values& values) {
    return assign(values, 0);
}

// `parts` comes in with what the caller has already written. A diary change together with a new
// diet gives 16 | 2 = 18 in one signal.
Parts Project::assign(const Values& values, Parts parts) {
    if (values.person != values_.person)
        parts |= PersonPart;
    if (values.diet != values_.diet)
        parts |= DietPart;
    if (values.view != values_.view)
        parts |= ViewPart;
    if (values.derived != values_.derived)
        parts |= DerivedPart;
    // Unchanged values send no signal, so a listener that writes the same values back does not
    // start another round.
    if (parts == 0)
        return 0;
    values_ = values;
    emit changed(parts);
    return parts;
}

// The revision goes up before the signal: results computed from the diary are keyed by it, and a
// listener asking for them must not be given the old ones.
void Project::diaryWritten() {
    ++diaryRevision_;
    emit changed(DiaryPart);
}

namespace {

// The map holds only days that have a value, so 0 removes the entry instead of storing it.
void setFat(BodyFat& fat, int cell, double v) {
    if (v != 0)
        fat[cell] = v;
    else
        fat.erase(cell);
}

void writeChanges(diary::DiaryGrid& diary, BodyFat& fat, const std::vector<DiaryChange>& changes,
                  bool undo) {
    // Undoing runs backwards, in case a cell is listed twice. With 1800 to 2000 and then 2000 to
    // 2200 for one cell, going backwards writes 2000 and then 1800; going forwards would leave
    // 2000.
    if (undo) {
        for (auto c = changes.rbegin(); c != changes.rend(); ++c) {
            diary.at(c->cell) = c->before;
            setFat(fat, c->cell, c->fatBefore);
        }
    } else {
        for (const DiaryChange& c : changes) {
            diary.at(c.cell) = c.after;
            setFat(fat, c.cell, c.fatAfter);
        }
    }
}

} // namespace

void Project::changeDiary(const std::vector<DiaryChange>& changes, bool undo) {
    if (changes.empty())
        return;
    writeChanges(diary_, fat_, changes, undo);
    diaryWritten();
}

Parts Project::apply(const std::vector<DiaryChange>& changes, const Values& values, bool undo) {
    Parts parts = 0;
    if (!changes.empty()) {
        writeChanges(diary_, fat_, changes, undo);
        // Only the counter moves here. Calling diaryWritten() would send a signal before the
        // values are in place; assign() sends the single one for both.
        ++diaryRevision_;
        parts = DiaryPart;
    }
    return assign(values, parts);
}

void Project::writeDiary(const std::function<void(diary::DiaryGrid&)>& write) {
    write(diary_);
    diaryWritten();
}

std::optional<double> Project::latestBodyFat(const QDate& day, int withinDays) const {
    // Both ends count: withinDays = 7 looks at eight days. A day outside the grid is skipped and
    // the search goes on.
    for (int back = 0; back <= withinDays; ++back) {
        const QDate d = day.addDays(-back);
        if (!diary::DiaryGrid::hasCell(d))
            continue;
        if (const double fat = bodyFatAt(diary::DiaryGrid::index(d)); fat != 0)
            return fat;
    }
    return std::nullopt;
}

double Project::bodyFatAt(int cell) const {
    const auto it = fat_.find(cell);
    return it == fat_.end() ? 0.0 : it->second;
}

std::vector<DiaryChange> Project::diaryChanges(
    const std::vector<std::pair<int, diary::DiaryDay>>& days) const {
    std::vector<DiaryEntry> entries;
    entries.reserve(days.size());
    for (const auto& [cell, day] : days)
        entries.push_back({cell, day, day.entered() ? bodyFatAt(cell) : 0.0});
    return diaryEntryChanges(entries);
}

// Each entry is compared with the diary as it stands now, and that state becomes its `before`. The
// list should therefore be applied before the diary changes again, or undoing it brings back
// outdated values.
std::vector<DiaryChange> Project::diaryEntryChanges(const std::vector<DiaryEntry>& days) const {
    std::vector<DiaryChange> out;
    out.reserve(days.size());
    for (const DiaryEntry& e : days) {
        const diary::DiaryDay& now = diary_.at(e.cell);
        const double fat = bodyFatAt(e.cell);
        if (now.calories != e.day.calories || now.weight != e.day.weight || fat != e.fat)
            out.push_back({e.cell, now, e.day, fat, e.fat});
    }
    return out;
}

void Project::replaceDiary(const diary::DiaryGrid& grid, const BodyFat& fat) {
    std::copy_n(grid.bytes(), diary::DiaryGrid::kBytes, diary_.bytes());
    fat_ = fat;
    diaryWritten();
}

files::ProjectData Project::toFile() const {
    files::ProjectData p;
    const Person& person = values_.person;
    const Diet& diet = values_.diet;
    const View& view = values_.view;
    p.height = kept(Field::Height, person.height);
    p.weight = kept(Field::Weight, person.weight);
    p.male = person.male;
    p.sport = person.sport;
    // The file gets a level from 0 to 4, so -1 for none chosen is written as 0.
    p.activityLevel = std::clamp(person.activityLevel, 0, 4);
    p.age = kept(Field::Age, person.age);
    p.intake = kept(Field::Intake, diet.intake);
    p.days = toInt32(kept(Field::Days, diet.days));
    p.setDiary(diary_);
    p.entryWeight = kept(Field::EntryWeight, view.entryWeight);
    p.entryCalories = kept(Field::EntryCalories, view.entryCalories);
    p.shownDays = kept(Field::ShownDays, view.shownDays);
    p.showCalories = view.showCalories;
    p.deficit = kept(Field::Deficit, diet.deficit);
    p.fixedIntake = diet.fixedIntake;
    return p;
}

Values Project::valuesFromFile(const files::ProjectData& p, const Values& current) {
    using F = files::FloatField;
    Values v = current;
    // Whether a value is finite is asked of the stored field; if it is not, the target keeps what
    // `current` gave it.
    auto apply = [&p](F stored, Field field, double& target, double value) {
        if (p.isFinite(stored))
            target = written(field, value);
    };
    apply(F::Height, Field::Height, v.person.height, p.height);
    apply(F::Weight, Field::Weight, v.person.weight, p.weight);
    v.person.male = p.male;
    v.person.sport = p.sport;
    if (p.hasActivityLevel())
        v.person.activityLevel = p.activityLevel;
    apply(F::Age, Field::Age, v.person.age, p.age);
    apply(F::Intake, Field::Intake, v.diet.intake, p.intake);
    v.diet.days = written(Field::Days, p.days);
    apply(F::EntryWeight, Field::EntryWeight, v.view.entryWeight, p.entryWeight);
    apply(F::EntryCalories, Field::EntryCalories, v.view.entryCalories, p.entryCalories);
    apply(F::ShownDays, Field::ShownDays, v.view.shownDays, p.shownDays);
    v.view.showCalories = p.showCalories;
    if (p.hasTrailer) {
        apply(F::Deficit, Field::Deficit, v.diet.deficit, p.deficit);
        v.diet.fixedIntake = p.fixedIntake;
    }
    // Last, because the rules derive from the person just read.
    rules::deriveAll(v);
    return v;
}

files::ProjectExtras Project::extras() const {
    files::ProjectExtras e;
    e.model = values_.diet.model;
    e.dietBegin = values_.diet.begin;
    e.needFactor = values_.diet.needFactor;
    e.trend = values_.view.trend;
    e.showPlan = values_.view.showPlan;
    e.showFat = values_.view.showFat;
    // Left out when nothing was measured: openFile() takes the mere presence of the value as the
    // sign of a measurement.
    if (values_.diet.fatMeasured)
        e.fatPercent = kept(Field::FatPercent, values_.diet.fatPercent);
    e.entryFat = kept(Field::EntryFat, values_.view.entryFat);
    e.bodyFat = fat_;
    return e;
}

void Project::openFile(const files::ProjectData& file, const files::ProjectExtras& extras) {
    Values v = valuesFromFile(file, values_);
    // A file without them plans as the program always did.
    v.diet.model = extras.model;
    v.diet.begin = extras.dietBegin;
    v.diet.needFactor = extras.needFactor;
    v.view.trend = extras.trend;
    v.view.showPlan = extras.showPlan;
    v.view.showFat = extras.showFat;
    v.diet.fatMeasured = extras.fatPercent.has_value();
    v.diet.fatPercent = extras.fatPercent.value_or(calc::start::kFatPercent);
    v.view.entryFat = written(Field::EntryFat, extras.entryFat);
    // valuesFromFile() ran the rules while the model, the need factor and the fat were still those
    // of the project open before, so this step follows once the extras are in.
    rules::calcKalo(v);
    file.copyDiaryTo(diary_);
    fat_ = extras.bodyFat;
    ++diaryRevision_;
    // Passing DiaryPart makes the signal go out even if every value equals the old one; the diary
    // and its revision are already new.
    assign(v, DiaryPart);
}

} // namespace welmora::project
