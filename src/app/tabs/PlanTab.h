#pragma once
// The fourth tab: the diet plan of the energy tab's projection, day by day,
// and its CSV export.
#include "app/tabs/TabContext.h"
#include "widgets/TranslatedTexts.h"
#include "calc/Projection.h"
#include "files/CsvExport.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QTreeView;

namespace welmora {

class DietPlanModel;
class FileDialog;

class PlanTab : public QWidget {
    Q_OBJECT
public:
    // csvDialog: the window's dialog that asks for a CSV file's name.
    PlanTab(TabHost& host, project::Document& document, FileDialog& csvDialog,
            QWidget* parent = nullptr);

    const std::vector<calc::DietPlanRow>& rows() const;
    QList<QWidget*> tabOrder() const;

public slots:
    void BitBtn7Click();
    bool ExportToFile2(const QString& fname);
    // The projection's plan, when it was computed anew.
    void showProject(welmora::project::Parts parts);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    TabHost& host_;
    HeldBack heldBack_;
    const project::Project& project_;
    const project::Results& results_;
    int shownRevision_ = -1;
    files::PlanDates dates() const;
    TranslatedTexts texts_{"welmora::PlanTab"};
    FileDialog& csvDialog_;
    QPushButton* BitBtn7 = nullptr; // Als CSV Datei exportieren...
    QLabel* PlanZeitraumLabel = nullptr;
    QTreeView* ListView1 = nullptr;
    DietPlanModel* planModel_ = nullptr;
};

} // namespace welmora
