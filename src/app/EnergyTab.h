#pragma once
// The second tab: the person (sex, weight, age, activity), basal rate and the
// need range, the planned diet with its projection chart and hints, and the
// target-weight solver (the button route through "Zielgewicht" and the timer
// route from the field of the weight after the diet).
//
// The projection (trajectory, plan rows, weight after the diet) is computed
// once per change of the person or the diet and kept; paints, mouse moves,
// printing and exports only read it.
#include "app/TabContext.h"
#include "widgets/TranslatedTexts.h"
#include "calc/Energy.h"
#include "calc/Projection.h"

#include <QWidget>

#include <array>
#include <limits>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace welmora {

namespace charts {
class Canvas;
struct ProjectionChartInput;
} // namespace charts

class BmiTab;
class NumericField;
class PaintBox;
class TWasBerechnenForm;
class TZielForm;

class EnergyTab : public QWidget {
    Q_OBJECT
public:
    EnergyTab(WindowState& state, TabHost& host, const BmiTab& bmi, QWidget* parent = nullptr);

    void setDialogs(TZielForm* ziel, TWasBerechnenForm* was);

    // The person and the diet as the tab shows them.
    calc::Person person() const;
    calc::Diet diet() const;
    // 0..4 for the checked activity level, -1 when none is checked.
    int activityLevel() const;
    double startWeight() const;
    double intake() const;
    double needLow() const;
    double needHigh() const;
    // The weight after the diet as the field shows it (the projection's, or a
    // target typed there).
    double weightAfterDiet() const;

    void readValues(project::Values& values) const;
    void showValues(const project::Values& values);
    QStringList reportLines() const;
    PaintBox* chart() const { return PaintBox2; }

    int projectionComputations() const { return projectionComputations_; }
    const std::vector<calc::DietPlanRow>& planRows() const { return projectionPlan_; }
    // After an undo or redo: a target typed before is no question any more,
    // the field shows the projection of the state taken back or done again.
    void showProjection();

public slots:
    void Gewicht2EdChange();
    void AlterEdChange();
    void MannCheckClick();
    void FrauCheckClick();
    void GrundEdChange();
    void SportCheckClick();
    void Tat1CheckClick();
    void Tat2CheckClick();
    void Tat3CheckClick();
    void Tat4CheckClick();
    void Tat5CheckClick();
    void CalcGrund();
    double GetGrund(double gew) const;
    double GetKal(double gew) const;
    void GetGrundfs(double& f1, double& f2, double& f3) const;
    void GetKalf(double& fak) const;

    void CalcKalo();
    void ZufuhrEdChange();
    void FixedKaloCheckClick();
    void KaloDefCheckClick();
    void KalorienEdChange();
    void Kalorien2EdChange();

    void ZielBtnClick();
    void GewichtZielEdChange();
    void GewichtZielEdKeyDown(int key);
    void Timer1Timer();

    void PaintBox2Paint();
    void PaintBox2MouseMove(int x, int y);
    void DrawKurve2(charts::Canvas& canvas, int width, int height, int r, int l1, int l2, int l3,
                    bool mouse);
    // Written by the BMI tab's weight field.
    void showWeight(double weight);

protected:
    void changeEvent(QEvent* event) override;

signals:
    // The weight field changed by its handler's hand: the BMI tab's weight follows.
    void weightChanged(double weight);
    // The need range or the weight after the diet changed: what the diary's
    // statistics line aims at.
    void trendInputsChanged();
    // The projection was computed anew: the plan's rows.
    void planChanged(const std::vector<calc::DietPlanRow>& rows);

private:
    WindowState& state_;
    TabHost& host_;
    const BmiTab& bmi_;
    TranslatedTexts texts_{"welmora::EnergyTab"};
    TZielForm* zielForm = nullptr;
    TWasBerechnenForm* wasBerechnenForm = nullptr;

    QRadioButton* MannCheck = nullptr;
    QRadioButton* FrauCheck = nullptr;
    QPushButton* ZielBtn = nullptr;
    NumericField* Gewicht2Ed = nullptr;
    NumericField* AlterEd = nullptr;
    NumericField* GrundEd = nullptr;
    QRadioButton* Tat1Check = nullptr;
    QRadioButton* Tat2Check = nullptr;
    QRadioButton* Tat3Check = nullptr;
    QRadioButton* Tat4Check = nullptr;
    QRadioButton* Tat5Check = nullptr;
    QCheckBox* SportCheck = nullptr;
    NumericField* KalorienEd = nullptr;
    NumericField* Kalorien2Ed = nullptr;
    QRadioButton* FixedKaloCheck = nullptr;
    NumericField* ZufuhrEd = nullptr;
    QRadioButton* KaloDefCheck = nullptr;
    NumericField* KaloDefPro = nullptr;
    NumericField* TageEd = nullptr;
    NumericField* GewichtZielEd = nullptr;
    // The hints about the planned diet, hidden when none applies.
    QLabel* HinweisLabel = nullptr;
    PaintBox* PaintBox2 = nullptr;
    QTimer* Timer1 = nullptr;

    void wireHandlers();
    QRadioButton* levelButton(int level) const;

    // The projection of the tab's person and diet; true when computed anew.
    bool updateProjection();
    charts::ProjectionChartInput projectionChartInput();
    // Writes the weight after the diet into GewichtZielEd.
    void showProjectedWeight();
    // Draws the projection chart from the kept projection; writes no control.
    void drawProjection();
    std::vector<double> projection_;
    std::vector<calc::DietPlanRow> projectionPlan_;
    std::array<double, 9> projectionKey_{};
    int projectionComputations_ = 0;
    int planShown_ = -1; // the computation the plan was last handed on for

    // Rewrites HinweisLabel when the plan or the height changed since the
    // last time; the projection is run only then.
    void updateHint();
    std::vector<double> hintInputs_;

    // The solver's three searches for a target weight, with their writes and
    // messages.
    calc::EnergyModel solverModel() const;
    void keepSearch(double target);
    void periodSearch(double target);
    void durationSearch(double target);
    // The timer route's question is open, and the target it was asked for.
    bool askingTarget_ = false;
    double askedTarget_ = std::numeric_limits<double>::quiet_NaN();
};

} // namespace welmora
