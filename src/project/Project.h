#pragma once

// The project as a document: the person, the diet, how the diary is viewed
// and the diary itself. The window shows it and writes its committed values
// into it; the file, the exports, the report and the import read and write
// it, not the window's controls. Each part says when it changed.
#include "calc/StartValues.h"
#include "diary/DiaryGrid.h"

#include <QDate>
#include <QObject>

#include <utility>
#include <vector>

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

    bool operator==(const View&) const = default;
};

// Everything but the diary: small enough to keep whole for each step.
struct Values {
    Person person;
    Diet diet;
    View view;

    bool operator==(const Values&) const = default;
};

// One day of the diary before and after a change.
struct DiaryChange {
    int cell = 0;
    diary::DiaryDay before;
    diary::DiaryDay after;
};

class Project : public QObject {
    Q_OBJECT
public:
    explicit Project(QObject* parent = nullptr);

    const Values& values() const { return values_; }
    const Person& person() const { return values_.person; }
    const Diet& diet() const { return values_.diet; }
    const View& view() const { return values_.view; }
    const diary::DiaryGrid& diary() const { return diary_; }

    // Each emits its part's signal when the part differs.
    void setPerson(const Person& person);
    void setDiet(const Diet& diet);
    void setView(const View& view);
    void setValues(const Values& values);

    // Writes the changes' after values (or, undoing, their before values) in
    // order, and says once that the diary changed.
    void changeDiary(const std::vector<DiaryChange>& changes, bool undo = false);
    // The changes that storing these days would make; days whose values stay
    // are left out.
    std::vector<DiaryChange> diaryChanges(
        const std::vector<std::pair<int, diary::DiaryDay>>& days) const;
    // Replaces the whole diary (opening a project).
    void replaceDiary(const diary::DiaryGrid& grid);
    // The diary for those that fill it in one go (tools, tests), outside the
    // history. It counts as changed: whoever watches it reads it again at
    // their next look, after the writes.
    diary::DiaryGrid& diaryForWriting() {
        emit diaryChanged();
        return diary_;
    }

    // The project in the file's layout; the view's span start and trend
    // switch are not stored.
    files::ProjectData toFile() const;

signals:
    void personChanged();
    void dietChanged();
    void viewChanged();
    void diaryChanged();

private:
    Values values_;
    diary::DiaryGrid diary_;
};

} // namespace welmora::project
