#pragma once
// A series of spectra in the window: "Open Series...", the series panel, "Fit Series" (alone on
// every core or chained) with Stop, a broken file among good ones, "Parameters over the Series",
// "DRT over the Series" and the series file, all compared with the core's batch fit.

#include <QObject>

namespace ferinax::ui {

class SeriesWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void openSeriesListsTheFilesAndAChosenRowIsOpened();
    void fitsAsTheBatchDoes_data();
    void fitsAsTheBatchDoes();
    void stopEndsTheRunningFileAndTheRest();
    void aBrokenFileInTheMiddleHasItsMessage();
    void theParameterWindowShowsTheResults();
    void theSeriesFileKeepsTheSeries();
    void movingAFileAndEditingItsValue();
    void valuesFromTheMeasurementTimes();
    void theDrtOfEveryFileStackedAndAsAMap();
    void openingAProjectLeavesTheSeries();
};

} // namespace ferinax::ui
