// The second yardstick of the start benchmark (bench_startup): the minimal
// window of bench_startup_minimal_window.cpp with the plain Qt controls of
// Welmora's first picture in it and nothing else: the menu bar with its
// menus, the tool bar's buttons, the BMI tab's fields and lines, the energy
// tab's controls (hidden, but their least size decides the window's), the
// chart surfaces as empty widgets of the charts' size, and the status bar,
// with the program's texts and font size. No chart drawn, no style or
// translation of its own, no value computed. What it needs beyond the
// minimal window is the least any Qt program showing these controls needs.
#include "FirstPaintExit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Each label with a field beside it, one row each from `row` on.
void addFields(QGridLayout* grid, int row, std::initializer_list<const char*> labels) {
    for (const char* label : labels) {
        grid->addWidget(new QLabel(text(label)), row, 0);
        grid->addWidget(new QDoubleSpinBox, row++, 1);
    }
}

QWidget* chartSurface(int width, int height) {
    auto* surface = new QWidget;
    surface->setMinimumSize(width, height);
    return surface;
}

QWidget* bmiTab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* fields = new QHBoxLayout;
    for (const char* label : {"Größe in m (z.B. 1,80 m):", "Gewicht in Kg:", "Aktueller BMI:"}) {
        fields->addWidget(new QLabel(text(label)));
        auto* field = new QDoubleSpinBox;
        field->setValue(82);
        fields->addWidget(field);
    }
    v->addLayout(fields);
    v->addWidget(new QLabel(text("Ihr Gewicht sollte zwischen 52,24 Kg und 70,56 Kg liegen.")));
    v->addWidget(new QLabel(text("Sie haben Übergewicht.")));
    v->addWidget(chartSurface(635, 350), 1);
    return page;
}

QWidget* energyTab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* upper = new QHBoxLayout;
    auto* sex = new QVBoxLayout;
    sex->addWidget(new QRadioButton(text("Männlich")));
    sex->addWidget(new QRadioButton(text("Weiblich")));
    upper->addLayout(sex);
    upper->addWidget(new QPushButton(text("Kalorien für Zielgewicht\nberechnen...")));
    auto* person = new QGridLayout;
    addFields(person, 0, {"Gewicht in Kg:", "Alter:", "Ihr Grundumsatz:"});
    upper->addLayout(person);
    v->addLayout(upper);

    auto* lower = new QHBoxLayout;
    auto* activity = new QVBoxLayout;
    auto* box = new QGroupBox(text("Tätigkeit"));
    auto* levels = new QVBoxLayout(box);
    for (const char* level :
         {"Ausschließlich sitzende Lebensweise",
          "Sitzende Tätigkeit, wenige/keine Freizeitaktivität",
          "Sitzende Tätigkeit, teilweise gehende oder stehende Tätigkeit",
          "Überwiegend gehende oder stehende Tätigkeit", "Körperlich anstrengende Arbeit"})
        levels->addWidget(new QRadioButton(text(level)));
    activity->addWidget(box);
    activity->addWidget(new QCheckBox(text("Regelmäßiger Sport (30-60 Minuten täglich)")));
    activity->addWidget(new QPushButton(text("Gemessenen Bedarf übernehmen")));
    lower->addLayout(activity);
    auto* diet = new QGridLayout;
    addFields(diet, 0,
              {"Kalorienbedarf von:", "Kalorienbedarf bis:", "Kalorienzufuhr von:",
               "Kaloriendefizit in %:", "Anzahl der Tage:", "Gewicht nach der Diät in Kg:"});
    auto* model = new QComboBox;
    model->addItem(text("Einfaches Modell"));
    model->addItem(text("Dynamisches Modell (Hall)"));
    diet->addWidget(new QLabel(text("Vorausberechnung:")), 6, 0);
    diet->addWidget(model, 6, 1);
    diet->addWidget(new QLabel(text("Diät beginnt am")), 7, 0);
    diet->addWidget(new QDateEdit, 7, 1);
    lower->addLayout(diet);
    v->addLayout(lower);
    v->addWidget(chartSurface(635, 250), 1);
    return page;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
    QMainWindow window;
    for (const char* title : {"&Datei", "&Bearbeiten", "&Ansicht"}) {
        QMenu* menu = window.menuBar()->addMenu(text(title));
        for (const char* item :
             {"Ö&ffnen...", "&Speichern", "Speichern &unter...", "&Export als CSV Datei...",
              "Werte &importieren...", "&Drucken", "&Beenden"})
            menu->addAction(text(item));
    }
    window.menuBar()->addAction(text("Über das &Programm..."));

    auto* central = new QWidget;
    auto* v = new QVBoxLayout(central);
    auto* toolbar = new QHBoxLayout;
    for (const char* button : {"Öffnen...", "Speichern unter...", "Drucken"})
        toolbar->addWidget(new QPushButton(text(button)));
    toolbar->addStretch(1);
    v->addLayout(toolbar);
    auto* tabs = new QTabWidget;
    tabs->addTab(bmiTab(), text("BMI - Ermitteln Sie Ihr Zielgewicht"));
    tabs->addTab(energyTab(), text("Kalorien - Wie viel benötigen Sie?"));
    tabs->addTab(new QWidget, text("Ihre Gewichtskurve"));
    tabs->addTab(new QWidget, text("Diätplan"));
    v->addWidget(tabs, 1);
    window.setCentralWidget(central);
    window.statusBar()->addPermanentWidget(new QLabel(text("Neues Projekt")));
    window.resize(QSize(643, 530).expandedTo(window.minimumSizeHint()));

    FirstPaintExit firstPaint;
    window.installEventFilter(&firstPaint);
    window.show();
    return QApplication::exec();
}
