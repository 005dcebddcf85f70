// The project document under the window and its history: the controls write
// their committed values into the project, every change becomes a step that
// "Rückgängig" takes back and "Wiederherstellen" does again, and the diary's
// trend follows the project's diary.
#include "app/MainForm.h"

#include "app/BmiTab.h"
#include "app/DiaryTab.h"
#include "app/EnergyTab.h"
#include "app/ProjectSteps.h"
#include "widgets/NumericField.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>
#include <QUndoStack>

namespace welmora {
namespace {

// The values without the diary chart's first day: moving the span is looking
// around, not a change of the project.
bool sameProject(project::Values a, const project::Values& b) {
    a.view.spanStart = b.view.spanStart;
    return a == b;
}

} // namespace

void TMainForm::createHistory() {
    undoStack_ = new QUndoStack(this);
    undoStack_->setObjectName(QStringLiteral("UndoStack1"));
    connect(undoStack_, &QUndoStack::indexChanged, this, [this] { updateHistoryActions(); });
    connect(undoStack_, &QUndoStack::cleanChanged, this, [this] { updateChanged(); });

    Bearbeiten1 = new QMenu(MainMenu1);
    Bearbeiten1->setObjectName(QStringLiteral("Bearbeiten1"));
    MainMenu1->insertMenu(berdasProgramm1, Bearbeiten1);
    Rueckgaengig1 = Bearbeiten1->addAction(QString());
    Rueckgaengig1->setObjectName(QStringLiteral("Rueckgaengig1"));
    Rueckgaengig1->setShortcut(QKeySequence::Undo);
    Wiederherstellen1 = Bearbeiten1->addAction(QString());
    Wiederherstellen1->setObjectName(QStringLiteral("Wiederherstellen1"));
    Wiederherstellen1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* a : {Rueckgaengig1, Wiederherstellen1})
        a->setShortcutContext(Qt::WindowShortcut);
    connect(Rueckgaengig1, &QAction::triggered, this, [this] { Rueckgaengig1Click(); });
    connect(Wiederherstellen1, &QAction::triggered, this, [this] { Wiederherstellen1Click(); });
    updateHistoryActions();

    // A new focus ends typing into a field: its step is complete, and typing
    // there again is a new one.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        ++typingSession_;
        if (batch_ == 0)
            flushStep();
    });
    // The menu names the step that a change just made.
    connect(Bearbeiten1, &QMenu::aboutToShow, this, [this] { flushStep(); });
}

void TMainForm::watchFieldUndoKeys() {
    // The fields' own undo would take back only the text being typed, and as
    // a new change; the window's history takes back whole steps instead.
    for (QLineEdit* edit : centralWidget()->findChildren<QLineEdit*>())
        edit->installEventFilter(this);
    // A spin box hands its shortcut keys straight to its line edit, past
    // the line edit's filters.
    for (QAbstractSpinBox* box : centralWidget()->findChildren<QAbstractSpinBox*>())
        box->installEventFilter(this);
}

bool TMainForm::isHistoryKey(QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
           (key->key() == Qt::Key_Y && key->modifiers() == Qt::ControlModifier);
}

void TMainForm::updateHistoryActions() {
    Rueckgaengig1->setEnabled(undoStack_->canUndo());
    Wiederherstellen1->setEnabled(undoStack_->canRedo());
    Rueckgaengig1->setText(undoStack_->canUndo() ? tr("Rückgängig: %1").arg(undoStack_->undoText())
                                                 : tr("Rückgängig"));
    Wiederherstellen1->setText(undoStack_->canRedo()
                                   ? tr("Wiederherstellen: %1").arg(undoStack_->redoText())
                                   : tr("Wiederherstellen"));
}

void TMainForm::retranslateHistory() {
    Bearbeiten1->setTitle(tr("Bearbeiten"));
    for (int i = 0; i < undoStack_->count(); ++i)
        static_cast<ProjectStep*>(const_cast<QUndoCommand*>(undoStack_->command(i)))->retranslate();
    updateHistoryActions();
}

void TMainForm::Rueckgaengig1Click() {
    // A value still being typed is a step of its own, taken back first.
    commitEditing();
    flushStep();
    if (undoStack_->canUndo())
        undoStack_->undo();
}

void TMainForm::Wiederherstellen1Click() {
    commitEditing();
    flushStep();
    if (undoStack_->canRedo())
        undoStack_->redo();
}

project::Values TMainForm::valuesFromControls() const {
    project::Values v;
    bmiTab_->readValues(v);
    energyTab_->readValues(v);
    diaryTab_->readValues(v);
    return v;
}

void TMainForm::noteChange(QObject* control) {
    // A write a handler makes inside its own update (donotch set: the weight
    // after the diet under the pointer, the other weight field) belongs to
    // the change that ran the handler, which notes itself.
    if (opening_ > 0 || applyingStep_ > 0 || destroying_ || state_.donotch)
        return;
    markChanged();
    if (batch_ > 0 || stepPending_)
        return;
    stepPending_ = true;
    // The control the user is at names the step; a handler's writes into
    // other controls belong to it.
    pendingControl_ = control;
    if (QWidget* focus = QApplication::focusWidget()) {
        QObject* owner = focus;
        if (auto* field = qobject_cast<NumericField*>(focus->parentWidget()))
            owner = field;
        if (stepName(owner))
            pendingControl_ = owner;
    }
    pendingSession_ = typingSession_;
    QTimer::singleShot(0, this, [this] { flushStep(); });
}

const char* TMainForm::stepName(const QObject* control) {
    static const QHash<QString, const char*> kNames = {
        {QStringLiteral("GrossEd"), QT_TRANSLATE_NOOP("StepName", "Größe")},
        {QStringLiteral("GewichtEd"), QT_TRANSLATE_NOOP("StepName", "Gewicht")},
        {QStringLiteral("Gewicht2Ed"), QT_TRANSLATE_NOOP("StepName", "Gewicht")},
        {QStringLiteral("BMIEd"), QT_TRANSLATE_NOOP("StepName", "BMI")},
        {QStringLiteral("AlterEd"), QT_TRANSLATE_NOOP("StepName", "Alter")},
        {QStringLiteral("MannCheck"), QT_TRANSLATE_NOOP("StepName", "Geschlecht")},
        {QStringLiteral("FrauCheck"), QT_TRANSLATE_NOOP("StepName", "Geschlecht")},
        {QStringLiteral("SportCheck"), QT_TRANSLATE_NOOP("StepName", "Sport")},
        {QStringLiteral("Tat1Check"), QT_TRANSLATE_NOOP("StepName", "Aktivität")},
        {QStringLiteral("Tat2Check"), QT_TRANSLATE_NOOP("StepName", "Aktivität")},
        {QStringLiteral("Tat3Check"), QT_TRANSLATE_NOOP("StepName", "Aktivität")},
        {QStringLiteral("Tat4Check"), QT_TRANSLATE_NOOP("StepName", "Aktivität")},
        {QStringLiteral("Tat5Check"), QT_TRANSLATE_NOOP("StepName", "Aktivität")},
        {QStringLiteral("GrundEd"), QT_TRANSLATE_NOOP("StepName", "Grundumsatz")},
        {QStringLiteral("KalorienEd"), QT_TRANSLATE_NOOP("StepName", "Bedarf")},
        {QStringLiteral("Kalorien2Ed"), QT_TRANSLATE_NOOP("StepName", "Bedarf")},
        {QStringLiteral("FixedKaloCheck"), QT_TRANSLATE_NOOP("StepName", "Art der Diät")},
        {QStringLiteral("KaloDefCheck"), QT_TRANSLATE_NOOP("StepName", "Art der Diät")},
        {QStringLiteral("ZufuhrEd"), QT_TRANSLATE_NOOP("StepName", "Kalorienzufuhr")},
        {QStringLiteral("KaloDefPro"), QT_TRANSLATE_NOOP("StepName", "Kaloriendefizit")},
        {QStringLiteral("TageEd"), QT_TRANSLATE_NOOP("StepName", "Diätdauer")},
        {QStringLiteral("GewichtZielEd"), QT_TRANSLATE_NOOP("StepName", "Zielgewicht")},
        {QStringLiteral("GewEd"), QT_TRANSLATE_NOOP("StepName", "Tagesgewicht")},
        {QStringLiteral("KaloEd"), QT_TRANSLATE_NOOP("StepName", "Tageskalorien")},
        {QStringLiteral("AnzTag2Ed"), QT_TRANSLATE_NOOP("StepName", "Anzahl Tage")},
        {QStringLiteral("ShowKaloCheck"), QT_TRANSLATE_NOOP("StepName", "Kalorien zeigen")},
        {QStringLiteral("TrendCheck"), QT_TRANSLATE_NOOP("StepName", "Trend zeigen")},
    };
    return control ? kNames.value(control->objectName(), nullptr) : nullptr;
}

QString TMainForm::valueStepText(const char* name) {
    if (!name)
        return tr("Änderung");
    const QString value = QCoreApplication::translate("StepName", name);
    return tr("%1 ändern").arg(value);
}

void TMainForm::flushStep() {
    if (!stepPending_)
        return;
    stepPending_ = false;
    const char* name = stepName(pendingControl_);
    // Typing on in one field, without leaving it, is one step.
    const bool typing = qobject_cast<const NumericField*>(pendingControl_) != nullptr;
    int key = -1;
    if (typing) {
        const QList<NumericField*> fields = centralWidget()->findChildren<NumericField*>();
        key = int(fields.indexOf(static_cast<NumericField*>(pendingControl_.data()))) * 100000 +
              pendingSession_ % 100000;
    }
    pendingControl_ = nullptr;
    pushValuesStep([name] { return valueStepText(name); }, key);
}

void TMainForm::pushValuesStep(const StepName& name, int mergeKey) {
    const project::Values now = valuesFromControls();
    if (sameProject(now, recorded_)) {
        updateChanged();
        return;
    }
    pushStep(name, now, {}, mergeKey);
}

void TMainForm::pushStep(const StepName& name, const project::Values& now,
                         std::vector<project::DiaryChange> diary, int mergeKey) {
    project_->setValues(now);
    undoStack_->push(new ProjectStep(
        name, recorded_, now, std::move(diary),
        [this](const project::Values& v, const std::vector<project::DiaryChange>& d, bool undo) {
            applyStep(v, d, undo);
        },
        mergeKey));
    recorded_ = now;
    updateChanged();
    scheduleRecovery();
}

void TMainForm::beginStep() {
    flushStep();
    ++batch_;
}

void TMainForm::endStep(const StepName& name) {
    if (--batch_ == 0)
        pushValuesStep(name, -1);
}

void TMainForm::commitDiary(const StepName& name, std::vector<project::DiaryChange> changes) {
    flushStep();
    if (changes.empty())
        return;
    project_->changeDiary(changes);
    pushStep(name, valuesFromControls(), std::move(changes), -1);
    diaryTab_->showDiaryChange();
}

void TMainForm::applyStep(const project::Values& values,
                          const std::vector<project::DiaryChange>& diary, bool undo) {
    ++applyingStep_;
    const auto done = qScopeGuard([this] { --applyingStep_; });
    project_->changeDiary(diary, undo);
    project::Values shown = values;
    // The diary chart stays where the user looks.
    shown.view.spanStart = diaryTab_->spanStart();
    showValues(shown);
    recorded_ = valuesFromControls();
    project_->setValues(recorded_);
    if (!diary.empty())
        diaryTab_->showDiaryChange();
    // A target typed before is no question any more: the field shows the
    // projection of the state taken back or done again.
    energyTab_->showProjection();
    scheduleRecovery();
}

void TMainForm::showValues(const project::Values& v) {
    // Every value goes through its control, with the control's notifications,
    // as opening a project does; the writes are no new changes.
    ++opening_;
    const auto opened = qScopeGuard([this] { --opening_; });
    bmiTab_->showValues(v);
    energyTab_->showValues(v);
    diaryTab_->showValues(v);

    bmiTab_->GrossEdChange();
    energyTab_->CalcGrund();
    energyTab_->CalcKalo();
    bmiTab_->PaintBox1Paint();
    energyTab_->PaintBox2Paint();
    diaryTab_->updateTrendLabel();
    diaryTab_->PaintBox3Paint();
}

void TMainForm::showProject() {
    showValues(project_->values());
    diaryTab_->showDiaryChange();
    restartHistory();
}

void TMainForm::restartHistory() {
    stepPending_ = false;
    pendingControl_ = nullptr;
    undoStack_->clear();
    recorded_ = valuesFromControls();
    project_->setValues(recorded_);
}

void TMainForm::updateChanged() {
    const bool changed = stepPending_ || !undoStack_->isClean();
    if (changed == changed_)
        return;
    changed_ = changed;
    showProjectState();
}

} // namespace welmora
