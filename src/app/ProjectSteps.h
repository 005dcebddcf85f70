#pragma once

// The project's history: every change is a step that can be taken back and
// done again. A step keeps the project's values before and after it (a few
// hundred bytes) and, for the diary, only the days it changes.
#include "project/Project.h"

#include <QUndoCommand>

#include <functional>
#include <vector>

namespace welmora {

// What a step does to the window: puts the values and the diary days (after
// or, undoing, before) into the project and shows them.
using ApplyStep = std::function<void(const project::Values& values,
                                     const std::vector<project::DiaryChange>& diary, bool undo)>;

class ProjectStep : public QUndoCommand {
public:
    // The step has been done already when it is pushed; mergeKey >= 0 lets
    // it take in the next step with the same key (typing on in one field).
    // name gives the step's text in the language of the moment.
    ProjectStep(std::function<QString()> name, project::Values before, project::Values after,
                std::vector<project::DiaryChange> diary, ApplyStep apply, int mergeKey = -1);

    void undo() override;
    void redo() override;
    int id() const override { return mergeKey_ >= 0 ? 1 : -1; }
    bool mergeWith(const QUndoCommand* other) override;

    const project::Values& before() const { return before_; }
    const project::Values& after() const { return after_; }
    std::size_t diaryDays() const { return diary_.size(); }
    // Names the step in the language now shown.
    void retranslate() { setText(name_()); }

private:
    std::function<QString()> name_;
    project::Values before_;
    project::Values after_;
    std::vector<project::DiaryChange> diary_;
    ApplyStep apply_;
    int mergeKey_;
    bool done_ = true;
};

} // namespace welmora
