#include "ui/AboutBox.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/ToolIcons.h"

namespace ferinax::ui {

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
    setWindowTitle("About");
    setModal(true);

    auto* picture = new QLabel(this);
    picture->setPixmap(toolIcon(ToolIcon::Fit).pixmap(48, 48));
    auto* ProductName = new QLabel("Ferinax", this);
    QFont bold = ProductName->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 6);
    ProductName->setFont(bold);
    auto* Version = new QLabel("Beta Release", this);
    auto* Comments =
        new QLabel("Impedance spectra: equivalent circuits,\nsimulation and fitting.", this);
    auto* guide = new QLabel("The user guide: Help, \"Ferinax User Guide\" (F1).", this);
    auto* OKButton = new QPushButton("OK", this);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(ProductName);
    text->addWidget(Version);
    text->addSpacing(8);
    text->addWidget(Comments);
    text->addWidget(guide);
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(10);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace ferinax::ui
