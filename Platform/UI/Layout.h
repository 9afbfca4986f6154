#pragma once

#include "Platform/UI/Style.h"
#include "Platform/UI/Widget.h"

#include <QBoxLayout>

// Layouts are written as they look:
//     Column{Row{Title, Stretch{}, Close}, Fill{List}}.Padding(Style::Grid(2)).AttachTo(this);
// Items lie one grid step apart unless Spacing says otherwise. Every item must end up attached, exactly once.
class LayoutItem {
public:
    // A null widget is left out.
    LayoutItem(QWidget* InWidget) : Widget(InWidget) {}

    // Makes this the whole content of a widget that has no layout yet.
    void AttachTo(QWidget* Host) const;
    // A plain widget with this content, for a group that is shown and hidden as one.
    UWidget* ToWidget() const;

    void AddTo(QBoxLayout& Box) const;

protected:
    LayoutItem() = default;

    QWidget* Widget = nullptr;
    QLayout* Layout = nullptr;
    int Weight = 0;
    int Pixels = 0;
    Qt::Alignment Alignment;
};

// Empty space that takes what is left.
struct Stretch : LayoutItem {
    Stretch() { Weight = 1; }
};

// Empty space of so many pixels, on top of the spacing.
struct Space : LayoutItem {
    explicit Space(int Size) { Pixels = Size; }
};

// An item that takes what is left, shared with other such items by weight.
struct Fill : LayoutItem {
    explicit Fill(const LayoutItem& Item, int Share = 1) : LayoutItem(Item) { Weight = Share; }
};

// An item that keeps its own size instead of filling its cell.
struct Align : LayoutItem {
    Align(Qt::Alignment Where, const LayoutItem& Item) : LayoutItem(Item) { Alignment = Where; }
};

class LayoutGroup : public LayoutItem {
public:
    LayoutGroup& Spacing(int Size);
    LayoutGroup& Padding(const QMargins& Margins);
    LayoutGroup& Padding(int Horizontal, int Vertical) { return Padding({Horizontal, Vertical, Horizontal, Vertical}); }
    LayoutGroup& Padding(int All) { return Padding(All, All); }

protected:
    LayoutGroup() = default;
    LayoutGroup(QBoxLayout::Direction Direction, std::initializer_list<LayoutItem> Items);
};

struct Column : LayoutGroup {
    Column(std::initializer_list<LayoutItem> Items) : LayoutGroup(QBoxLayout::TopToBottom, Items) {}
};

struct Row : LayoutGroup {
    Row(std::initializer_list<LayoutItem> Items) : LayoutGroup(QBoxLayout::LeftToRight, Items) {}
};

// Items on top of one another, back to front.
struct Stack : LayoutGroup {
    Stack(std::initializer_list<LayoutItem> Items);
};
