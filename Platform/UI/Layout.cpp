#include "Platform/UI/Layout.h"

#include <QGridLayout>

namespace {

QBoxLayout* NewBox(QBoxLayout::Direction Direction)
{
    auto* Box = new QBoxLayout(Direction);
    Box->setContentsMargins({});
    Box->setSpacing(Style::Grid());
    return Box;
}

QBoxLayout* NewCell(const LayoutItem& Item)
{
    QBoxLayout* Cell = NewBox(QBoxLayout::TopToBottom);
    Item.AddTo(*Cell);
    return Cell;
}

} // namespace

void LayoutItem::AttachTo(QWidget* Host) const
{
    Host->setLayout(Layout && !Alignment ? Layout : NewCell(*this));
}

UWidget* LayoutItem::ToWidget() const
{
    auto* Host = new UWidget;
    AttachTo(Host);
    return Host;
}

void LayoutItem::AddTo(QBoxLayout& Box) const
{
    if (Widget) {
        Box.addWidget(Widget, Weight, Alignment);
    } else if (Layout) {
        Box.addLayout(Layout, Weight);
        Box.setAlignment(Layout, Alignment);
    } else if (Weight > 0) {
        Box.addStretch(Weight);
    } else if (Pixels > 0) {
        Box.addSpacing(Pixels);
    }
}

LayoutGroup::LayoutGroup(QBoxLayout::Direction Direction, std::initializer_list<LayoutItem> Items)
{
    QBoxLayout* Box = NewBox(Direction);
    for (const LayoutItem& Item : Items)
        Item.AddTo(*Box);
    Layout = Box;
}

LayoutGroup& LayoutGroup::Spacing(int Size)
{
    Layout->setSpacing(Size);
    return *this;
}

LayoutGroup& LayoutGroup::Padding(const QMargins& Margins)
{
    Layout->setContentsMargins(Margins);
    return *this;
}

Stack::Stack(std::initializer_list<LayoutItem> Items)
{
    auto* Grid = new QGridLayout;
    Grid->setContentsMargins({});
    for (const LayoutItem& Item : Items)
        Grid->addLayout(NewCell(Item), 0, 0);
    Layout = Grid;
}
