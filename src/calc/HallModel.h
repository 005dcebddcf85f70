#pragma once

#include "calc/Energy.h"
#include "calc/Projection.h"

#include <vector>

// The dynamic model of adult body weight (Hall et al., Lancet 2011, with its
// online supplement): glycogen, adaptive thermogenesis, extracellular fluid and
// lean mass are stepped day by day, fat follows the lean mass along Forbes'
// curve. The model starts in balance with the program's energy model: its
// intake at the start weight is EnergyModel::need(startWeight), its basal rate
// basalRate(person, startWeight), its activity factor that of the person.
// docs/hall-model.md has the equations, the sources and the derivations; the
// target-weight searches under this model are in calc/HallSolver.h.
//
// Every function takes the energy model and the person it was made of
// (EnergyModel::of(person)) and the height in metres.
namespace welmora::calc {

// The body at the start of a diet and the constants fitted to it.
struct HallStart {
    double weight = 0;             // W0, kg
    double fat = 0;                // F0, kg: measured, or Jackson et al. 2002
    double extracellularFluid = 0; // ECF0, kg (Silva et al. 2007)
    double glycogen = 0;           // G0, kg
    double lean = 0;               // L0 = W0 - F0 - ECF0 - 3.7 G0, kg
    double basalRate = 0;          // RMR, kcal per day
    double activityFactor = 0;     // PAL
    double intake = 0;             // EI0 = PAL x RMR = need(W0), kcal per day
    double activityCost = 0;       // delta, kcal per kg of weight and day
    double constant = 0;           // K, kcal per day: the balance at the start
    // Start weight, height and age finite, PAL and RMR above zero, every mass
    // above zero. The model is not run from a start outside this.
    bool valid = false;
};

// The start fat the model estimates when none was measured (Jackson et al.
// 2002, from the BMI, age and sex), in percent of the weight; it may lie
// outside every body's range (below zero for a very thin young man).
double hallEstimatedFatPercent(const Person& person, double heightM, double weight);

HallStart hallStart(const EnergyModel& model, const Person& person, double heightM,
                    double startWeight);

// How a projection ended.
enum class HallEnd {
    Complete,       // every day of the diet
    LeftValidRange, // stopped at the last day inside the model's range
    InvalidStart,   // the start is outside the model's range: w(0) only
};

struct HallProjection {
    // w(0) .. w(N+1) as calc::trajectory gives them; shorter when the model
    // stopped early.
    std::vector<double> weights;
    // The fat mass F (kg) of the same days, one for each weight.
    std::vector<double> fat;
    HallEnd end = HallEnd::Complete;
    bool stoppedEarly() const { return end != HallEnd::Complete; }
};

// The weight day by day over the diet. The model's range: weight, fat, lean
// mass and extracellular fluid above zero, glycogen not below zero, every
// value finite. The first day that leaves it is not kept. The rows of the diet
// plan come from calc::dietPlan(model, diet, projection.weights), as for the
// simple model.
HallProjection hallTrajectory(const EnergyModel& model, const Person& person, double heightM,
                              const Diet& diet);

// The weight at which the model settles under a lasting intake (kcal per
// day, at least 0); NaN for an invalid start or intake, or when that steady
// state lies outside the model's range (lean mass or fluid not above zero).
double hallSteadyWeight(const EnergyModel& model, const Person& person, double heightM,
                        double startWeight, double intake);

// The intake (kcal per day) whose lasting use settles the model at `weight`,
// for a body that started at startWeight. NaN when no intake of at least
// 0 kcal settles there inside the model's range (the weight is too low), for
// an invalid start or a NaN weight.
double hallMaintenanceIntake(const EnergyModel& model, const Person& person, double heightM,
                             double startWeight, double weight);

} // namespace welmora::calc
