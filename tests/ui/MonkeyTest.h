#pragma once
// Random user sessions on the real window: menu commands, tool buttons, clicks on the board and
// the chart, texts typed into the table and the boxes, files good and bad, fits stopped or not,
// edits, undo and analysis windows, each followed by the window's checks. A few sessions from
// fixed seeds run with the tests; FERINAX_MONKEY_SEED and FERINAX_MONKEY_ACTIONS run a session of
// one's choice (scripts/monkey runs long ones). The action lists that once failed, shrunk, are
// replayed from tests/ui/monkey/regressions, and FERINAX_MONKEY_REPLAY names one more list.

#include <QObject>

namespace ferinax::ui {

class MonkeyTest : public QObject {
    Q_OBJECT
  private slots:
    void randomSessions_data();
    void randomSessions();
    void formerFailures_data();
    void formerFailures();
};

} // namespace ferinax::ui
