#pragma once
// The nine windows created hidden at start beside the main window, in the program's order.
// Those whose commands are not built yet are captioned placeholders.

#include <QWidget>

namespace ferinax::ui {

class Prompts;
class TAboutBox;
class TCreateReport;
class TForm1;
class TLinearKKForm;
class TModelLibrary;
class TOtherPlots;
class TlogKK;

struct SecondaryWindows {
    ferinax::ui::TCreateReport* TCreateReport = nullptr;
    TForm1* Residuals = nullptr;
    TModelLibrary* ModelLibrary = nullptr;
    TlogKK* LogKK = nullptr;
    TAboutBox* AboutBox = nullptr;
    TLinearKKForm* LinearKK = nullptr;
    TOtherPlots* OtherPlots = nullptr;
    QWidget* TOKBottomDlg = nullptr;
    QWidget* Tsubtraction = nullptr;
};

// Creates them hidden, owned by `owner`.
SecondaryWindows createSecondaryWindows(QWidget* owner, Prompts& prompts);

} // namespace ferinax::ui
