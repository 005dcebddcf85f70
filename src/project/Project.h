#pragma once

// The project as a document: the person, the diet, how the diary is viewed
// and the diary itself. The window shows it and writes its committed values
// into it; the file, the exports, the report and the import read and write
// it, not the window's controls. Each part says when it changed.
#include "calc/StartValues.h"
#include "diary/DiaryGrid.h"

#include <QDate>
#include <QObject>

#include <functional>
#include <optional>
#include <map>
#include <utility>
#include <vector>

#include "files/ProjectExtras.h"

namespace welmora::files {
struct ProjectData;
}

namespace welmora::project {

struct Person {
    double height = calc::start::kHeight; // m
    double weight = calc::start::kWeight; // kg
    bool male = true;
    bool sport = false;
    int activityLevel = calc::start::kActivityLevel; // 0..4, -1 for none chosen
    double age = calc::start::kAge;

    bool operator==(const Person&) const = default;
};

struct Diet {
    double intake = calc::start::kIntake; // kcal per day, with fixedIntake
    double days = calc::start::kDays;
    bool fixedIntake = true;
    double deficit = calc::start::kDeficit; // percent of the need, without fixedIntake
    int model = kSimpleModel; // how the projection models the body
    QDate begin;              // the diet's first day; invalid: no date
    // The formula's need is scaled by it: 1, or the need the diary measured
    // divided by the formula's at the same weight.
    double needFactor = 1.0;
    // A measured body fat (percent of the weight) starts the dynamic model
    // instead of its estimate. Unmeasured, fatPercent stays at its start
    // value, so that an unmeasured project reads back from its file as it was.
    bool fatMeasured = false;
    double fatPercent = calc::start::kFatPercent;

    static constexpr int kSimpleModel = 0;
    static constexpr int kDynamicModel = 1;
    bool operator==(const Diet&) const = default;
};

// How the diary is looked at, and what its entry fields hold.
struct View {
    QDate spanStart; // first day of the diary chart
    double shownDays = calc::start::kShownDays;
    bool showCalories = false;
    bool trend = false;
    double entryWeight = calc::start::kEntryWeight;
    double entryCalories = calc::start::kEntryCalories;
    bool showPlan = false; // the plan of a diet with a date over the diary chart
    double entryFat = 0;   // percent body fat of the entry fields; 0: none
    bool showFat = false;  // the measured and the planned fat mass over the diary chart

    bool operator==(const View&) const = default;
};

// The values of the fields that the program's rules fill in and the user
// may also type over: the BMI, the energy tab's weight, the basal rate and the
// need range. The rules (project/Rules.h) decide them from the person; a
// value typed over one of them stays until the rules write it again.
struct Derived {
    double bmi = 0;
    double energyWeight = calc::start::kWeight; // kg, the energy tab's weight
    double basal = 0;                           // kcal per day
    double needLow = 0;
    double needHigh = 0;
    // The height the healthy range was last given for: a height that gives
    // no BMI (0 while it is retyped) leaves the range as it was.
    double rangeHeight = calc::start::kHeight;

    bool operator==(const Derived&) const = default;
};

// Everything but the diary: small enough to keep whole for each step.
struct Values {
    Person person;
    Diet diet;
    View view;
    Derived derived;

    bool operator==(const Values&) const = default;
};

// One day of the diary before and after a change: its weight and calories,
// and its body fat in percent (0: none), which the grid has no room for.
struct DiaryChange {
    int cell = 0;
    diary::DiaryDay before;
    diary::DiaryDay after;
    double fatBefore = 0;
    double fatAfter = 0;
};

// A day's values as a command stores them: weight, calories and body fat.
struct DiaryEntry {
    int cell = 0;
    diary::DiaryDay day;
    double fat = 0; // percent; 0: none
};

// The days' body fat in percent, by the grid's cell, only the days that have
// one. Beside the grid, whose layout is the file's and has no room for it.
using BodyFat = std::map<int, double>;

// The parts of the project a change touched.
enum Part : unsigned {
    PersonPart = 1,
    DietPart = 2,
    ViewPart = 4,
    DerivedPart = 8,
    DiaryPart = 16,
};
using Parts = unsigned;

class Project : public QObject {
    Q_OBJECT
public:
    // The start state: the fields' start values with everything the rules
    // derive from them.
    explicit Project(QObject* parent = nullptr);

    const Values& values() const { return values_; }
    const Person& person() const { return values_.person; }
    const Diet& diet() const { return values_.diet; }
    const View& view() const { return values_.view; }
    const Derived& derived() const { return values_.derived; }
    const diary::DiaryGrid& diary() const { return diary_; }
    // The diary's body fat values; a day without one is not in it.
    const BodyFat& bodyFat() const { return fat_; }
    // The body fat of a cell in percent, 0 for none.
    double bodyFatAt(int cell) const;
    // The body fat of the latest day from `day` back to `withinDays` days
    // before it that has one; none without.
    std::optional<double> latestBodyFat(const QDate& day, int withinDays) const;
    // Counts the diary's changes: equal numbers, equal diary.
    quint64 diaryRevision() const { return diaryRevision_; }

    // Replaces the values; changed() names the parts that differ. Returns
    // them.
    Parts setValues(const Values& values);

    // Writes the changes' after values (or, undoing, their before values) in
    // order, and says once that the diary changed.
    void changeDiary(const std::vector<DiaryChange>& changes, bool undo = false);
    // The diary's days and the values as one change: everything is in place
    // before changed() names the parts it touched, once. Returns them.
    Parts apply(const std::vector<DiaryChange>& changes, const Values& values, bool undo = false);
    // The changes that storing these days would make; days whose values stay
    // are left out. A day keeps its body fat while it holds a weight or
    // calories; a day emptied loses it.
    std::vector<DiaryChange> diaryChanges(
        const std::vector<std::pair<int, diary::DiaryDay>>& days) const;
    // The same with each day's body fat given.
    std::vector<DiaryChange> diaryEntryChanges(const std::vector<DiaryEntry>& days) const;
    // Replaces the whole diary (opening a project), its body fat with it.
    void replaceDiary(const diary::DiaryGrid& grid, const BodyFat& fat = {});
    // Fills the diary in one go (tools, tests), outside the history: `write`
    // writes the grid, and the change is announced once it has returned, so
    // whoever looks at the diary then sees every day written.
    void writeDiary(const std::function<void(diary::DiaryGrid&)>& write);

    // The project in the file's layout, each value as its field holds it
    // once left (a value still being typed is clamped to the field's range);
    // the view's span start and the derived values are not stored, the
    // trend and plan switches go into the extras.
    files::ProjectData toFile() const;
    // The values a project file gives, starting from `current`: each stored
    // value as its field holds it after a write; a real value that is not a
    // finite number, and a choice an older file has no place for, keep
    // theirs. The derived values then follow as on opening.
    static Values valuesFromFile(const files::ProjectData& file, const Values& current);
    // What the project holds beyond the file's layout: the model, the diet's
    // first day, the need factor and the diary chart's trend and plan.
    files::ProjectExtras extras() const;
    // Opens a project: its values and its diary replace the project's.
    void openFile(const files::ProjectData& file, const files::ProjectExtras& extras = {});

signals:
    // After every change, once all its parts are in place.
    void changed(welmora::project::Parts parts);

private:
    void diaryWritten();
    // Takes the values; `parts` already changed (the diary), the others are
    // found by comparing. Emits the signals once everything is in place.
    Parts assign(const Values& values, Parts parts);
    Values values_;
    diary::DiaryGrid diary_;
    BodyFat fat_;
    quint64 diaryRevision_ = 0;
};

} // namespace welmora::project
