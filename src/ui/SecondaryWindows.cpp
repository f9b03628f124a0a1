#include "ui/SecondaryWindows.h"

#include "ui/AboutBox.h"
#include "ui/AutoLinearKKWindow.h"
#include "ui/CreateReportDialog.h"
#include "ui/DrtWindow.h"
#include "ui/FitDetailsWindow.h"
#include "ui/LinearKKWindow.h"
#include "ui/LogKKWindow.h"
#include "ui/ModelLibraryWindow.h"
#include "ui/MultiplyDialog.h"
#include "ui/OtherPlotsWindow.h"
#include "ui/ResidualsWindow.h"
#include "ui/SubtractionDialog.h"
#include "ui/WindowPlacement.h"
#include "ui/ZhitWindow.h"

namespace ferinax::ui {

SecondaryWindows createSecondaryWindows(QWidget* owner, Prompts& prompts) {
    SecondaryWindows w;
    w.TCreateReport = new TCreateReport(owner);
    w.Residuals = new TForm1(owner, prompts);
    w.ModelLibrary = new TModelLibrary(owner, prompts);
    w.ModelLibrary->hide();
    w.LogKK = new TlogKK(owner, prompts);
    w.AboutBox = new TAboutBox(owner);
    w.AboutBox->hide();
    w.LinearKK = new TLinearKKForm(owner, prompts);
    w.OtherPlots = new TOtherPlots(owner);
    w.TOKBottomDlg = new TOKBottomDlg(owner);
    w.Tsubtraction = new Tsubtraction(owner);
    w.AutoLinearKK = new AutoLinearKKWindow(owner, prompts);
    w.FitDetails = new FitDetailsWindow(owner);
    w.Drt = new DrtWindow(owner, prompts);
    w.Zhit = new ZhitWindow(owner, prompts);
    // The windows that stay open beside the main one; the modal dialogs centre themselves.
    for (QWidget* window :
         std::initializer_list<QWidget*>{w.TCreateReport, w.Residuals, w.LogKK, w.LinearKK,
                                         w.OtherPlots, w.AutoLinearKK, w.FitDetails, w.Drt, w.Zhit})
        WindowPlacement::manage(window);
    return w;
}

} // namespace ferinax::ui
