#pragma once
// The main chart's views and menus, the graph settings, zoom, the other plots and the analysis
// windows.

#include <QObject>

namespace ferinax::ui {

class PlotsWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void viewsOfThreePoints();
    void phaseAxisOfANearlyFlatCurve();
    void pointReadout();
    void otherPlots_data();
    void otherPlots();
    void graphSettings();
    void zoomAndRestore();
    void maximisesTheChart();
    void savesPictures_data();
    void savesPictures();
    void kkWindowsShowAndSaveTheirBars();
    void automaticLinearKK();
    void aDCPointIsRefusedByTheTestsAndLeftOutOfLogAxes();
    void logKKGivesTheSameBarsInBothStorageOrders();
    void residualsInEachView();
    void analysisWindowsOpenOverTheMainWindow();
};

} // namespace ferinax::ui
