#include "ui/AboutBox.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/Addresses.h"
#include "ui/Prompts.h"
#include "ui/ToolIcons.h"

namespace ferinax::ui {

TAboutBox::TAboutBox(QWidget* owner, Prompts& prompts) : QDialog(owner), m_prompts(prompts) {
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
    auto* link = new QLabel(
        QString("<a href=\"%1\" style=\"color:blue;\">%1</a>").arg(HomePageAddress.toString()),
        this);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(link, &QLabel::linkActivated, this,
            [this](const QString& address) { m_prompts.openAddress(QUrl(address)); });
    auto* OKButton = new QPushButton("OK", this);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(ProductName);
    text->addWidget(Version);
    text->addSpacing(8);
    text->addWidget(Comments);
    text->addWidget(link);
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
