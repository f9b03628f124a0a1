#pragma once
// "Suggest Circuit..." in the window: the search ranks as the core does, data failing the
// Lin-KK check are searched with a warning, a row's fit shows over the data, "Use This Circuit"
// puts the candidate on the board with its values, and Stop keeps what was fitted.

#include <QObject>

namespace ferinax::ui {

class SuggestWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void theCommandNeedsAMeasuredSpectrum();
    void theSearchRanksAsTheCoreDoes();
    void dataFailingTheLinKkCheckAreSearchedWithAWarning();
    void aChosenCandidateGoesOnTheBoardWithItsValues();
    void stopKeepsWhatWasFitted();
};

} // namespace ferinax::ui
