#pragma once
// "Suggest Circuit...": the search window over the measured spectrum, the search on a thread of
// its own, and "Use This Circuit", which puts the chosen candidate on the board with its fitted
// values in the table and fits it from there, as a circuit built and fitted by hand.

#include <QObject>

namespace ferinax::ui {

class SuggestRunner;
class SuggestWindow;
class TImpForm;

class SuggestController final : public QObject {
    Q_OBJECT
  public:
    explicit SuggestController(TImpForm& window);

    SuggestWindow& suggestWindow() { return *m_suggest; }

  public slots:
    void SuggestCircuit1Click();

  private:
    void search();
    void useSelected();

    TImpForm& m_window;
    SuggestWindow* m_suggest;
    SuggestRunner* m_runner;
};

} // namespace ferinax::ui
