/*
 * Qt Test finds the private slots through the meta-object that Q_OBJECT provides and runs them in
 * the order they are declared here. A slot whose name ends in _data is not a test: it runs before
 * the slot with the same name and fills the rows for which that test repeats.
 */
#pragma once
// "Fit Model" in the window: the four algorithms, Stop, Restore, the refusals, the algorithm box
// and the U element.

#include <QObject>

namespace ferinax::ui {

class FitWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // Keep the name equal to that of the test plus the _data suffix, since Qt Test pairs the two
    // by name alone.
    void fitsWithEachAlgorithm_data();
    void fitsWithEachAlgorithm();
    void restoreWritesTheStartOncePerFit();
    void stopDuringTheSimplexShowsThePointReached();
    void stopDuringLevMarqStartsNoFurtherCall();
    void closingDuringAFitStopsItFirst();
    void ctrlQDuringAFitClosesWhenItHasEnded();
    void theWindowKeepsPaintingDuringALongFit();
    void editKeysWaitForTheFit();
    void refusedSettingsChangeNothing_data();
    void refusedSettingsChangeNothing();
    void limitsErrorLetsTheFitGoOn();
    void invalidInitialValuesNameTheCellAndReturnToNormal();
    void levMarqBringsAStartOutsideItsLimitsInside();
    void theFitKeySaysWhyItCannotFit();
    void newDataClearTheResultsOfTheDataBefore();
    void uElementPageAtStart();
    void uElementFitMatchesTheBuiltInCircuit();
    void uElementRefusals();
    void algorithmBoxShowsItsIterationField_data();
    void algorithmBoxShowsItsIterationField();
    void algorithmBoxCannotBeTypedInto();
    void fitDetailsShowTheLastFit();
    void fitFromManyStarts();
    void stopEndsEveryStart();
};

} // namespace ferinax::ui
