#pragma once
// TModelLibrary, "Library of Models": the 22 ready-made circuits, each a picture beside its radio
// button, in three columns. "Send to EC panel" asks the window to put the chosen one on the
// board; the choice is kept between openings.

#include <QDialog>
#include <array>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace ferinax::ui {

class ModelPicture;
class Prompts;

class TModelLibrary : public QDialog {
    Q_OBJECT
  public:
    TModelLibrary(QWidget* owner, Prompts& prompts);

    // 1 to 22.
    int selectedModel() const;
    QRadioButton* radioButton(int model) const { return m_radioButtons[model - 1]; }
    ModelPicture* picture(int model) const { return m_pictures[model - 1]; }

    QPushButton* BitBtn1 = nullptr; // "Send to EC panel"
    QPushButton* BitBtn2 = nullptr; // "Cancel"
    QPushButton* Button1 = nullptr; // "Online EC collection"

  signals:
    // The window puts the model's circuit on the board while the dialog is still open.
    void sendToBoard(const char* CircuitCode);

  private:
    QWidget* buildModels();
    QWidget* buildColumn(int column);
    void BitBtn1Click();

    Prompts& m_prompts;
    QButtonGroup* m_choices; // one choice across the three columns
    std::array<QRadioButton*, 22> m_radioButtons{};
    std::array<ModelPicture*, 22> m_pictures{};
};

} // namespace ferinax::ui
