#pragma once

// How the project's values decide each other: what an edit of one field does
// to the others. Each function is the rule of one field or command of the
// window, acting on the values alone; the window turns the user's edit into a
// call of it, and the project then holds the result.
//
// The rules keep the program's described order of updates: the BMI tab and
// the energy tab share one weight, but a weight typed on one tab reaches the
// other tab's results (basal rate, or BMI and category) only at the next tab
// change, and a value typed over a result (BMI, basal rate, need range) stays
// until its rule writes it again.
#include "calc/Energy.h"
#include "project/Project.h"

namespace welmora::project::rules {

// The person as the energy model takes it.
calc::Person energyPerson(const Person& person);

// Height typed (GrossEdChange): the BMI and the healthy range follow; a height
// that gives no finite BMI changes nothing else.
void height(Values& v, double typed);
// Weight typed on the BMI tab (GewichtEdChange): the energy tab's weight takes
// it, the BMI follows.
void weight(Values& v, double typed);
// BMI typed (BMIEdChange): the weight follows (clamped as its field clamps);
// the BMI keeps what was typed.
void bmi(Values& v, double typed);
// Weight typed on the energy tab (Gewicht2EdChange): the BMI tab's weight
// takes it, the basal rate follows.
void energyWeight(Values& v, double typed);
// Age, sex: the basal rate follows.
void age(Values& v, double typed);
void sex(Values& v, bool male);
// Basal rate typed over: the need range follows.
void basal(Values& v, double typed);
// Activity level (0..4) and sport: the need range follows.
void activityLevel(Values& v, int level);
void sport(Values& v, bool on);

// The need measured from the diary, as a factor on the formula's (1: the
// formula alone): the need range follows.
void needFactor(Values& v, double factor);

// CalcGrund: the basal rate from the energy tab's weight, age and sex; when
// it shows another number, CalcKalo.
void calcGrund(Values& v);
// CalcKalo: the need range from the basal rate as shown, the level and sport
// (unchanged while no level is chosen).
void calcKalo(Values& v);
// A tab change (PageControl1Change): both weights agree with the BMI tab's,
// and BMI and basal rate are those of that weight.
void tabChange(Values& v);
// After opening a project or at the start: every derived value from the
// person (GrossEdChange, then CalcGrund and CalcKalo).
void deriveAll(Values& v);

} // namespace welmora::project::rules
