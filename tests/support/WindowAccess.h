/*
 * Drives the main window from outside by names. Building a WindowAccess looks up every listed
 * control once by object name and keeps plain pointers, so the window has to be fully built by
 * then and has to outlive the wrapper. Each handler wrapper passes its name on to call or callR,
 * which ask handlerOwner whether the window or a tab page has it and then run it directly on that
 * object. The flags and mouse positions go through the window's Qt properties instead. A control
 * or handler that isn't found ends the process with qFatal, so a renamed one shows at once.
 */
#pragma once

#include "app/window/MainForm.h"
#include "widgets/DatePicker.h"
#include "widgets/FileDialog.h"
#include "widgets/NumericField.h"
#include "widgets/PaintBox.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

namespace welmora::test {

// The object whose handler or routine of that name it is: the window's own
// (menus, files, history) or one of its tabs' (the tab pages TabSheet1..4).
inline QObject* handlerOwner(TMainForm& form, const char* name) {
    // Compares the name alone, not the arguments; wrong arguments show later, when invokeMethod
    // refuses the call. Signals, slots and invokable methods are visible here, a plain C++ method
    // is not. Counting starts behind QObject's own methods, so a name such as deleteLater doesn't
    // match, while those inherited from QWidget do.
    auto owns = [name](const QObject* o) {
        const QMetaObject* meta = o->metaObject();
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i)
            if (meta->method(i).name() == name)
                return true;
        return false;
    };
    // The window is asked first, so it wins when a tab has a method of the same name.
    if (owns(&form))
        return &form;
    // A page that isn't found is passed over; the search ends in qFatal only when no remaining
    // page has the name either.
    for (const char* tab : {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4"})
        if (QObject* page = form.findChild<QObject*>(QLatin1String(tab)); page && owns(page))
            return page;
    // qFatal ends the process, so the return after it only gives the function a value on every
    // path.
    qFatal("Neither the main window nor a tab has a handler %s", name);
    return nullptr;
}

// The main window as the tests and tools reach it: its controls by their object names
// and its handlers by name through the meta-object system, as any code outside
// the window has to.
class WindowAccess {
    // First, so that it is set before the controls are looked up.
    TMainForm& form_;

public:
    // The members are set in the order of their declaration, whatever the order of this list, so a
    // new control needs a member below form_ and an entry here. The first control missing stops
    // the run before the test has done anything. Because nothing is looked up again, a control
    // that the window replaced later would leave its pointer here dangling.
    explicit WindowAccess(TMainForm& form)
        : form_(form),
          MainMenu1(find<QMenuBar>("MainMenu1")),
          Datei1(find<QMenu>("Datei1")),
          ffnen1(find<QAction>("ffnen1")),
          Speichernunter1(find<QAction>("Speichernunter1")),
          ExportalsCSVDatei1(find<QAction>("ExportalsCSVDatei1")),
          Druckereinrichten1(find<QAction>("Druckereinrichten1")),
          Drucken1(find<QAction>("Drucken1")),
          Beenden1(find<QAction>("Beenden1")),
          berdasProgramm1(find<QAction>("berdasProgramm1")),
          BitBtn1(find<QPushButton>("BitBtn1")),
          BitBtn2(find<QPushButton>("BitBtn2")),
          BitBtn5(find<QPushButton>("BitBtn5")),
          PageControl1(find<QTabWidget>("PageControl1")),
          TabSheet1(find<QWidget>("TabSheet1")),
          TabSheet2(find<QWidget>("TabSheet2")),
          TabSheet3(find<QWidget>("TabSheet3")),
          TabSheet4(find<QWidget>("TabSheet4")),
          GrossEd(find<NumericField>("GrossEd")),
          GewichtEd(find<NumericField>("GewichtEd")),
          BMIEd(find<NumericField>("BMIEd")),
          GewSollEd(find<QLabel>("GewSollEd")),
          ergebed(find<QLabel>("ergebed")),
          PaintBox1(find<PaintBox>("PaintBox1")),
          MannCheck(find<QRadioButton>("MannCheck")),
          FrauCheck(find<QRadioButton>("FrauCheck")),
          ZielBtn(find<QPushButton>("ZielBtn")),
          Gewicht2Ed(find<NumericField>("Gewicht2Ed")),
          AlterEd(find<NumericField>("AlterEd")),
          GrundEd(find<NumericField>("GrundEd")),
          Tat1Check(find<QRadioButton>("Tat1Check")),
          Tat2Check(find<QRadioButton>("Tat2Check")),
          Tat3Check(find<QRadioButton>("Tat3Check")),
          Tat4Check(find<QRadioButton>("Tat4Check")),
          Tat5Check(find<QRadioButton>("Tat5Check")),
          SportCheck(find<QCheckBox>("SportCheck")),
          KalorienEd(find<NumericField>("KalorienEd")),
          Kalorien2Ed(find<NumericField>("Kalorien2Ed")),
          FixedKaloCheck(find<QRadioButton>("FixedKaloCheck")),
          ZufuhrEd(find<NumericField>("ZufuhrEd")),
          KaloDefCheck(find<QRadioButton>("KaloDefCheck")),
          KaloDefPro(find<NumericField>("KaloDefPro")),
          TageEd(find<NumericField>("TageEd")),
          GewichtZielEd(find<NumericField>("GewichtZielEd")),
          PaintBox2(find<PaintBox>("PaintBox2")),
          GewEd(find<NumericField>("GewEd")),
          KaloEd(find<NumericField>("KaloEd")),
          BitBtn6(find<QPushButton>("BitBtn6")),
          DateTimePicker1(find<DatePicker>("DateTimePicker1")),
          BitBtn3(find<QPushButton>("BitBtn3")),
          BitBtn4(find<QPushButton>("BitBtn4")),
          DateTimePicker2(find<DatePicker>("DateTimePicker2")),
          AnzTag2Ed(find<NumericField>("AnzTag2Ed")),
          ShowKaloCheck(find<QCheckBox>("ShowKaloCheck")),
          PaintBox3(find<PaintBox>("PaintBox3")),
          BitBtn7(find<QPushButton>("BitBtn7")),
          ListView1(find<QTreeView>("ListView1")),
          Timer1(find<QTimer>("Timer1")),
          OpenDialog1(find<FileDialog>("OpenDialog1")),
          SaveDialog1(find<FileDialog>("SaveDialog1")),
          SaveDialog2(find<FileDialog>("SaveDialog2")) {}

    // The pointers are const, the controls are not: a test may change a control but can't point
    // the member at another one. This also means that a WindowAccess can't be assigned to. The
    // controls stay the property of the window; nothing is deleted here.
    QMenuBar* const MainMenu1;
    QMenu* const Datei1;
    QAction* const ffnen1;
    QAction* const Speichernunter1;
    QAction* const ExportalsCSVDatei1;
    QAction* const Druckereinrichten1;
    QAction* const Drucken1;
    QAction* const Beenden1;
    QAction* const berdasProgramm1;
    QPushButton* const BitBtn1;
    QPushButton* const BitBtn2;
    QPushButton* const BitBtn5;
    QTabWidget* const PageControl1;
    QWidget* const TabSheet1;
    QWidget* const TabSheet2;
    QWidget* const TabSheet3;
    QWidget* const TabSheet4;
    NumericField* const GrossEd;
    NumericField* const GewichtEd;
    NumericField* const BMIEd;
    // A label, as is the next one, although both names end like those of the number fields around
    // them: they are read with text() and have no value to set.
    QLabel* const GewSollEd;
    QLabel* const ergebed;
    PaintBox* const PaintBox1;
    QRadioButton* const MannCheck;
    QRadioButton* const FrauCheck;
    QPushButton* const ZielBtn;
    NumericField* const Gewicht2Ed;
    NumericField* const AlterEd;
    NumericField* const GrundEd;
    QRadioButton* const Tat1Check;
    QRadioButton* const Tat2Check;
    QRadioButton* const Tat3Check;
    QRadioButton* const Tat4Check;
    QRadioButton* const Tat5Check;
    QCheckBox* const SportCheck;
    NumericField* const KalorienEd;
    NumericField* const Kalorien2Ed;
    QRadioButton* const FixedKaloCheck;
    NumericField* const ZufuhrEd;
    QRadioButton* const KaloDefCheck;
    NumericField* const KaloDefPro;
    NumericField* const TageEd;
    NumericField* const GewichtZielEd;
    PaintBox* const PaintBox2;
    NumericField* const GewEd;
    NumericField* const KaloEd;
    QPushButton* const BitBtn6;
    DatePicker* const DateTimePicker1;
    QPushButton* const BitBtn3;
    QPushButton* const BitBtn4;
    DatePicker* const DateTimePicker2;
    NumericField* const AnzTag2Ed;
    QCheckBox* const ShowKaloCheck;
    PaintBox* const PaintBox3;
    QPushButton* const BitBtn7;
    QTreeView* const ListView1;
    // The timer and the three dialogs below are looked up like the visible controls, so they too
    // must exist below the window from the start and not be made on first use.
    QTimer* const Timer1;
    FileDialog* const OpenDialog1;
    FileDialog* const SaveDialog1;
    FileDialog* const SaveDialog2;

    // The described handlers without arguments.
    void FormCreate() { call("FormCreate"); }
    // Like the others, this runs the handler and nothing more: no click, key or paint event is
    // sent to a control. Whatever the handler reads from a control has to be set before the call.
    void FormShow() { call("FormShow"); }
    void FormClose() { call("FormClose"); }
    void PageControl1Change() { call("PageControl1Change"); }
    void GrossEdChange() { call("GrossEdChange"); }
    void GewichtEdChange() { call("GewichtEdChange"); }
    void BMIEdChange() { call("BMIEdChange"); }
    void CalcErg() { call("CalcErg"); }
    void Gewicht2EdChange() { call("Gewicht2EdChange"); }
    void AlterEdChange() { call("AlterEdChange"); }
    void MannCheckClick() { call("MannCheckClick"); }
    void FrauCheckClick() { call("FrauCheckClick"); }
    void GrundEdChange() { call("GrundEdChange"); }
    void SportCheckClick() { call("SportCheckClick"); }
    void Tat1CheckClick() { call("Tat1CheckClick"); }
    void Tat2CheckClick() { call("Tat2CheckClick"); }
    void Tat3CheckClick() { call("Tat3CheckClick"); }
    void Tat4CheckClick() { call("Tat4CheckClick"); }
    void Tat5CheckClick() { call("Tat5CheckClick"); }
    void CalcGrund() { call("CalcGrund"); }
    void CalcKalo() { call("CalcKalo"); }
    void ZufuhrEdChange() { call("ZufuhrEdChange"); }
    void FixedKaloCheckClick() { call("FixedKaloCheckClick"); }
    void KaloDefCheckClick() { call("KaloDefCheckClick"); }
    void KalorienEdChange() { call("KalorienEdChange"); }
    void Kalorien2EdChange() { call("Kalorien2EdChange"); }
    void ZielBtnClick() { call("ZielBtnClick"); }
    void GewichtZielEdChange() { call("GewichtZielEdChange"); }
    void Timer1Timer() { call("Timer1Timer"); }
    // enterDays shows the order: it sets DateTimePicker1, GewEd and KaloEd, then calls this, once
    // for each day.
    void BitBtn3Click() { call("BitBtn3Click"); }
    void BitBtn4Click() { call("BitBtn4Click"); }
    void BitBtn6Click() { call("BitBtn6Click"); }
    void DateTimePicker2Change() { call("DateTimePicker2Change"); }
    void AnzTag2EdChange() { call("AnzTag2EdChange"); }
    void ShowKaloCheckClick() { call("ShowKaloCheckClick"); }
    void ffnen1Click() { call("ffnen1Click"); }
    void Speichernunter1Click() { call("Speichernunter1Click"); }
    void ExportalsCSVDatei1Click() { call("ExportalsCSVDatei1Click"); }
    void BitBtn7Click() { call("BitBtn7Click"); }
    void Druckereinrichten1Click() { call("Druckereinrichten1Click"); }
    void Drucken1Click() { call("Drucken1Click"); }
    void Beenden1Click() { call("Beenden1Click"); }
    void berdasProgramm1Click() { call("berdasProgramm1Click"); }
    void PaintBox1Paint() { call("PaintBox1Paint"); }
    void PaintBox2Paint() { call("PaintBox2Paint"); }
    void PaintBox3Paint() { call("PaintBox3Paint"); }

    // The routines with arguments and results.
    double GetGrund(double gew) { return callR<double>("GetGrund", Q_ARG(double, gew)); }
    double GetKal(double gew) { return callR<double>("GetKal", Q_ARG(double, gew)); }
    // The three results come back through the references. Q_ARG keeps the address of the caller's
    // variable, and the direct call lets the routine write to it before this returns. The type has
    // to be spelled double& to match the routine's signature; with plain double invokeMethod would
    // find no match and the process would end.
    void GetGrundfs(double& f1, double& f2, double& f3) {
        call("GetGrundfs", Q_ARG(double&, f1), Q_ARG(double&, f2), Q_ARG(double&, f3));
    }
    void GetKalf(double& fak) { call("GetKalf", Q_ARG(double&, fak)); }
    // The key goes over as an int, as the parameter types are matched by name and a Qt::Key would
    // not match an int.
    void GewichtZielEdKeyDown(int key) { call("GewichtZielEdKeyDown", Q_ARG(int, key)); }
    void PaintBox1MouseMove(int x, int y) { call("PaintBox1MouseMove", Q_ARG(int, x), Q_ARG(int, y)); }
    void PaintBox2MouseMove(int x, int y) { call("PaintBox2MouseMove", Q_ARG(int, x), Q_ARG(int, y)); }
    void PaintBox3MouseMove(int x, int y) { call("PaintBox3MouseMove", Q_ARG(int, x), Q_ARG(int, y)); }
    // QString also matches a parameter declared as const QString&, since Qt drops the const and
    // the reference when it normalises a signature. It does not drop them for the double& above.
    bool ExportToFile(const QString& f) { return callR<bool>("ExportToFile", Q_ARG(QString, f)); }
    bool ExportToFile2(const QString& f) { return callR<bool>("ExportToFile2", Q_ARG(QString, f)); }
    QString GetProgramDir(bool create) {
        return callR<QString>("GetProgramDir", Q_ARG(bool, create));
    }

    // Properties fail more quietly than controls and handlers: a name the window doesn't declare
    // gives an invalid QVariant, which reads as false here and as 0 for the mouse position, and
    // the test goes on. Setting such a name only adds a dynamic property. The strings must
    // therefore follow the window's declarations exactly.
    bool donotch() const { return form_.property("donotch").toBool(); }
    void setDonotch(bool on) { form_.setProperty("donotch", on); }
    int mousex() const { return form_.property("mousex").toInt(); }
    void setMousex(int x) { form_.setProperty("mousex", x); }
    int mousey() const { return form_.property("mousey").toInt(); }

private:
    // Searches all levels below the window, and matches the type as well as the name: a control
    // that exists under this name but is no T counts as missing. T needs its own Q_OBJECT for this
    // check to tell it from its base class.
    template <typename T> T* find(const char* name) {
        T* child = form_.findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qFatal("The main window has no %s", name);
        return child;
    }
    // The direct connection runs the handler on the calling thread and returns when it is done, so
    // a test can check the outcome on the next line. A handler that opens a modal box doesn't
    // return until the box is closed; its answer has to be arranged before the call, as
    // answerNextBox does. The qFatal here is reached when the name exists but the arguments don't
    // fit, since handlerOwner has already dealt with unknown names.
    template <typename... Args> void call(const char* name, Args... args) {
        if (!QMetaObject::invokeMethod(handlerOwner(form_, name), name, Qt::DirectConnection,
                                       args...))
            qFatal("The main window has no handler %s", name);
    }
    template <typename R, typename... Args> R callR(const char* name, Args... args) {
        // The routine writes its result straight into this variable, which works only because the
        // call is direct. R must be the routine's exact return type, as it is compared by name:
        // GetGrund asks for "double", ExportToFile for "bool".
        R result{};
        if (!QMetaObject::invokeMethod(handlerOwner(form_, name), name, Qt::DirectConnection,
                                       QReturnArgument<R>(QMetaType::fromType<R>().name(), result),
                                       args...))
            qFatal("The main window has no routine %s", name);
        return result;
    }
};

} // namespace welmora::test
