#pragma once
// The window shell: start state, captions, short help, the data folder.

#include <QObject>
#include <QString>

namespace ferinax::ui {

class ShellTest : public QObject {
    Q_OBJECT
  public:
    explicit ShellTest(QString settingsFolder) : m_settingsFolder(std::move(settingsFolder)) {}

  private slots:
    void startStates_data();
    void startStates();
    void startLayout();
    void toolButtonsShareTheirMenuCommands();
    void menuCaptions_data();
    void menuCaptions();
    void dataFolderFirstStartAndSavePath();
    void shortHelp_data();
    void shortHelp();
    void f1OpensTheGuideAtThePartWithTheFocus();
    void guideWindowGoesBackForwardAndSearches();
    void secondaryWindowsStartHidden();
    void architectureTableIsTrue();

  private:
    QString m_settingsFolder;
};

} // namespace ferinax::ui
