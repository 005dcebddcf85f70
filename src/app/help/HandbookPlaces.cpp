/*
 * Finds the handbook anchor for the place the user is at, from two fixed tables: one by tab index,
 * one by a control's object name. anchorFor climbs from the focused widget through its parents and
 * asks the control table at each step; if no name matches, the tab table decides, and an index
 * outside it leads to the first steps. Names are compared as exact strings, so a widget renamed
 * elsewhere gives no error here, only a less exact place.
 */
#include "app/help/HandbookPlaces.h"

#include <QHash>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

namespace welmora::help {
namespace {

// In the order of the tabs.
const char* const kTabs[] = {"bmi", "energie", "tagebuch", "diaetplan"};

// The handbook's paragraph for each control that has one. Controls that are
// explained together share it.
struct Place {
    const char* control;
    const char* anchor;
};
const Place kControls[] = {
    // The tool bar has none: the window starts with the focus on it, and F1
    // there is about the tab shown.
    // BMI.
    {"GrossEd", "bmi-eingabe"},
    {"GewichtEd", "bmi-eingabe"},
    {"BMIEd", "bmi-wert"},
    {"PaintBox1", "bmi-diagramm"},
    // Energy need and the diet.
    {"MannCheck", "energie-person"},
    {"FrauCheck", "energie-person"},
    {"Gewicht2Ed", "energie-person"},
    {"AlterEd", "energie-person"},
    {"GrundEd", "energie-grundumsatz"},
    {"Tat1Check", "energie-taetigkeit"},
    {"Tat2Check", "energie-taetigkeit"},
    {"Tat3Check", "energie-taetigkeit"},
    {"Tat4Check", "energie-taetigkeit"},
    {"Tat5Check", "energie-taetigkeit"},
    {"SportCheck", "energie-taetigkeit"},
    {"BedarfBtn", "energie-gemessen"},
    {"KalorienEd", "energie-bedarf"},
    {"Kalorien2Ed", "energie-bedarf"},
    {"FixedKaloCheck", "diaet"},
    {"ZufuhrEd", "diaet"},
    {"KaloDefCheck", "diaet"},
    {"KaloDefPro", "diaet"},
    {"TageEd", "diaet"},
    {"GewichtZielEd", "zielgewicht"},
    {"ZielBtn", "zielgewicht"},
    {"ModellCombo", "modelle"},
    {"DiaetBeginnCheck", "diaetbeginn"},
    {"DiaetBeginnPicker", "diaetbeginn"},
    {"DiaetEndePicker", "diaetbeginn"},
    {"PaintBox2", "energie-diagramm"},
    // The diary.
    {"GewEd", "tagebuch-eintragen"},
    {"KaloEd", "tagebuch-eintragen"},
    {"DateTimePicker1", "tagebuch-eintragen"},
    {"BitBtn3", "tagebuch-eintragen"},
    {"BitBtn4", "tagebuch-eintragen"},
    {"BitBtn6", "tagebuch-liste"},
    {"DateTimePicker2", "tagebuch-anzeige"},
    {"AnzTag2Ed", "tagebuch-anzeige"},
    {"ShowKaloCheck", "tagebuch-anzeige"},
    {"LetzteBtn", "tagebuch-anzeige"},
    {"TrendCheck", "trend"},
    {"PlanZeigenCheck", "plan-tagebuch"},
    {"PaintBox3", "tagebuch-diagramm"},
    // The diet plan.
    {"BitBtn7", "csv"},
};

// Built once, on the first call, and shared afterwards. If two rows named the same control, the
// later one would win, since insert replaces the value.
const QHash<QString, QString>& controlPlaces() {
    static const QHash<QString, QString> places = [] {
        QHash<QString, QString> h;
        for (const Place& p : kControls)
            h.insert(QString::fromLatin1(p.control), QString::fromLatin1(p.anchor));
        return h;
    }();
    return places;
}

} // namespace

QString tabAnchor(int index) {
    if (index < 0 || index >= int(std::size(kTabs)))
        return QString::fromLatin1(kFirstSteps);
    return QString::fromLatin1(kTabs[index]);
}

QString controlAnchor(const QString& objectName) {
    return controlPlaces().value(objectName);
}

QString anchorFor(const QWidget* focus, const QTabWidget* tabs) {
    // A line edit inside KaloEd, for example, finds nothing under its own name, then
    // "tagebuch-eintragen" under its parent's.
    for (const QWidget* w = focus; w; w = w->parentWidget()) {
        const QString place = controlAnchor(w->objectName());
        if (!place.isEmpty())
            return place;
        // A window may have a parent in another window; the climb ends here so that it does not
        // pick a control there.
        if (w->isWindow())
            break;
    }
    // Without tabs, or with none current, the index is -1, which tabAnchor turns into the first
    // steps.
    return tabAnchor(tabs ? tabs->currentIndex() : -1);
}

QStringList allPlaces() {
    QStringList places{QString::fromLatin1(kFirstSteps)};
    for (const char* tab : kTabs)
        places << QString::fromLatin1(tab);
    // Rows share anchors: GrossEd and GewichtEd both name "bmi-eingabe", which is listed once, at
    // its first row.
    for (const Place& p : kControls)
        if (!places.contains(QString::fromLatin1(p.anchor)))
            places << QString::fromLatin1(p.anchor);
    return places;
}

} // namespace welmora::help
