#include "project/Project.h"

#include "files/ProjectFile.h"

#include <algorithm>
#include <cmath>

namespace welmora::project {
namespace {

// A whole number for a 32-bit field, without overflowing.
int32_t toInt32(double v) {
    if (std::isnan(v))
        return 0;
    return static_cast<int32_t>(std::clamp(std::nearbyint(v), -2147483648.0, 2147483647.0));
}

} // namespace

Project::Project(QObject* parent) : QObject(parent) {}

void Project::setPerson(const Person& person) {
    if (person == values_.person)
        return;
    values_.person = person;
    emit personChanged();
}

void Project::setDiet(const Diet& diet) {
    if (diet == values_.diet)
        return;
    values_.diet = diet;
    emit dietChanged();
}

void Project::setView(const View& view) {
    if (view == values_.view)
        return;
    values_.view = view;
    emit viewChanged();
}

void Project::setValues(const Values& values) {
    setPerson(values.person);
    setDiet(values.diet);
    setView(values.view);
}

void Project::changeDiary(const std::vector<DiaryChange>& changes, bool undo) {
    if (changes.empty())
        return;
    if (undo) {
        for (auto c = changes.rbegin(); c != changes.rend(); ++c)
            diary_.at(c->cell) = c->before;
    } else {
        for (const DiaryChange& c : changes)
            diary_.at(c.cell) = c.after;
    }
    emit diaryChanged();
}

std::vector<DiaryChange> Project::diaryChanges(
    const std::vector<std::pair<int, diary::DiaryDay>>& days) const {
    std::vector<DiaryChange> out;
    out.reserve(days.size());
    for (const auto& [cell, day] : days) {
        const diary::DiaryDay& now = diary_.at(cell);
        if (now.calories != day.calories || now.weight != day.weight)
            out.push_back({cell, now, day});
    }
    return out;
}

void Project::replaceDiary(const diary::DiaryGrid& grid) {
    std::copy_n(grid.bytes(), diary::DiaryGrid::kBytes, diary_.bytes());
    emit diaryChanged();
}

files::ProjectData Project::toFile() const {
    files::ProjectData p;
    const Person& person = values_.person;
    const Diet& diet = values_.diet;
    const View& view = values_.view;
    p.height = person.height;
    p.weight = person.weight;
    p.male = person.male;
    p.sport = person.sport;
    p.activityLevel = std::max(person.activityLevel, 0);
    p.age = person.age;
    p.intake = diet.intake;
    p.days = toInt32(diet.days);
    p.setDiary(diary_);
    p.entryWeight = view.entryWeight;
    p.entryCalories = view.entryCalories;
    p.shownDays = view.shownDays;
    p.showCalories = view.showCalories;
    p.deficit = diet.deficit;
    p.fixedIntake = diet.fixedIntake;
    return p;
}

} // namespace welmora::project
