#pragma once

// The project's history: every change of the project is a step that undo takes
// back and redo does again. A step keeps the values before and after it (a few
// hundred bytes) and, for the diary, only the days it changes. The history
// acts on the project alone; whoever shows the project follows its signals.
#include "project/Project.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

namespace welmora::project {

// A step's name in the language of the moment it is asked for.
using StepName = std::function<QString()>;

class History : public QObject {
    Q_OBJECT
public:
    explicit History(Project& project, QObject* parent = nullptr);

    // Changes the project's values by `edit` as one step named `name`. A step
    // with mergeKey >= 0 takes in the next one with the same key (typing on in
    // one field). A change of nothing but the diary chart's first day is
    // looking around, no step. Returns whether the project changed.
    bool change(const StepName& name, int mergeKey,
                const std::function<void(Values&)>& edit);
    // Changes the diary's days (and with `edit` the values) as one step.
    bool changeDiary(const StepName& name, std::vector<DiaryChange> days,
                     const std::function<void(Values&)>& edit = {});
    // Catches the values up with each other (a tab change copies the weight
    // and recomputes the BMI and basal rate) and folds that into the step
    // before it, when that is the newest step and not the saved state; else
    // the catching up is no step at all.
    void catchUp(const std::function<void(Values&)>& edit);
    // Replaces everything (opening a project): no step, the history starts
    // anew and is clean.
    void restart();
    // No state of the history is the saved one (a recovered copy).
    void forgetClean();

    bool canUndo() const { return index_ > 0; }
    bool canRedo() const { return index_ < steps_.size(); }
    void undo();
    void redo();
    QString undoText() const;
    QString redoText() const;
    std::size_t count() const { return steps_.size(); }
    std::size_t index() const { return index_; }
    // The project as saved: clean while the history stands where it stood then.
    void setClean();
    bool isClean() const { return index_ == clean_; }
    // Ends the merging of typing: the next change is a step of its own.
    void closeStep() { mergeOpen_ = false; }
    // The bytes the steps keep, beyond the history itself.
    std::size_t memoryUse() const;

signals:
    // The steps or the place in them changed (the menu names them anew).
    void stepsChanged();
    void cleanChanged(bool clean);

private:
    struct Step {
        StepName name;
        Values before;
        Values after;
        std::vector<DiaryChange> diary;
        int mergeKey = -1;
    };
    // Takes the step into the history (merged with the last one while typing
    // goes on) without telling anyone; returns whether it was clean before.
    bool record(Step step);
    void apply(const Step& step, bool undo);
    void announce(bool wasClean);

    Project& project_;
    std::vector<Step> steps_;
    std::size_t index_ = 0;
    // The index at the last save; npos when that state is gone for good.
    std::size_t clean_ = 0;
    bool mergeOpen_ = false;
};

} // namespace welmora::project
