#include "Platform/UI/Boxes.h"

#include <QScrollArea>
#include <QScrollBar>

namespace {

// Marks the empty child of a wrap box that ends a line.
constexpr const char* LineBreakProperty = "WrapLineBreak";

class WrapLayout : public QLayout {
public:
    void addItem(QLayoutItem* Item) override { Items.emplace_back(Item); }
    int count() const override { return static_cast<int>(Items.size()); }
    QLayoutItem* itemAt(int Index) const override
    {
        return Index >= 0 && Index < count() ? Items[Index].get() : nullptr;
    }

    QLayoutItem* takeAt(int Index) override
    {
        if (!itemAt(Index))
            return nullptr;
        QLayoutItem* Item = Items[Index].release();
        Items.erase(Items.begin() + Index);
        return Item;
    }

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int Width) const override { return Flow({0, 0, Width, 0}, false).height(); }
    QSize sizeHint() const override { return Flow({0, 0, QWIDGETSIZE_MAX, 0}, false); }
    QSize minimumSize() const override { return {0, 0}; }

    void setGeometry(const QRect& Area) override
    {
        QLayout::setGeometry(Area);
        Flow(Area, true);
    }

private:
    // The size that the lines take.
    QSize Flow(const QRect& Area, bool bPlace) const
    {
        QPoint Next;
        QSize Taken(0, 0);
        for (const auto& Item : Items) {
            if (Item->isEmpty())
                continue;
            if (Item->widget() && Item->widget()->property(LineBreakProperty).toBool()) {
                if (Next.x() > 0)
                    Next = {0, Taken.height() + spacing()};
                continue;
            }
            const QSize Size = Item->sizeHint().boundedTo({Area.width(), QWIDGETSIZE_MAX});
            if (Next.x() > 0 && Next.x() + Size.width() > Area.width())
                Next = {0, Taken.height() + spacing()};
            if (bPlace)
                Item->setGeometry({Area.topLeft() + Next, Size});
            Taken = Taken.expandedTo(Size + QSize(Next.x(), Next.y()));
            Next.rx() += Size.width() + spacing();
        }
        return Taken;
    }

    std::vector<std::unique_ptr<QLayoutItem>> Items;
};

// Packs its children at the top. Qt narrows a column that has an alignment to its narrowest child, which would
// cut the text of every wider one.
class TopColumnLayout : public QBoxLayout {
public:
    explicit TopColumnLayout(int Spacing) : QBoxLayout(TopToBottom)
    {
        setContentsMargins({});
        setSpacing(Spacing);
        setAlignment(Qt::AlignTop);
    }

    QSize maximumSize() const override { return {QLAYOUTSIZE_MAX, QBoxLayout::maximumSize().height()}; }

    // Packing at the top lets the column keep its hint's height where its children need less, but never grow past
    // it. A child that wraps needs more than its hint for a narrow width, so while one does, the hint's height sets
    // no limit; parents ask the height for the width instead.
    QSize sizeHint() const override
    {
        QSize Hint = QBoxLayout::sizeHint();
        if (hasHeightForWidth())
            Hint.setHeight(QLAYOUTSIZE_MAX);
        return Hint;
    }
};

} // namespace

USizeBox::USizeBox(FVector2D Size, const LayoutItem& Content)
{
    Content.AttachTo(this);
    SetOverride(Size);
}

void USizeBox::SetOverride(FVector2D Size)
{
    Override = Size;
    SetLockSize(Size);
}

void UPanelWidget::Adopt(UWidget* Child)
{
    std::erase_if(Children, [&](const QPointer<UWidget>& Each) { return !Each || Each == Child; });
    Children.emplace_back(Child);
    Place(Child);
    Child->setVisible(Child->IsShown());
}

void UPanelWidget::Place(UWidget* Child)
{
    layout()->addWidget(Child);
}

void UPanelWidget::ClearChildren()
{
    for (UWidget* Child : GetChildren())
        Child->RemoveFromParent();
    Children.clear();
}

std::vector<UWidget*> UPanelWidget::GetChildren() const
{
    std::vector<UWidget*> Present;
    for (UWidget* Child : Children)
        if (Child && isAncestorOf(Child) && !Child->IsRetired())
            Present.push_back(Child);
    return Present;
}

UWidget* UPanelWidget::GetChildAt(int Index) const
{
    const std::vector<UWidget*> Present = GetChildren();
    return Index >= 0 && Index < std::ssize(Present) ? Present[Index] : nullptr;
}

UVerticalBox::UVerticalBox(int Spacing)
{
    setLayout(new TopColumnLayout(Spacing));
}

void UVerticalBox::SetFill(UWidget* Child, int Share)
{
    auto* Column = static_cast<QBoxLayout*>(layout());
    if (!Column->setStretchFactor(Child, Share))
        return;
    // A column that some child fills no longer packs at the top.
    QSizePolicy Policy = Child->sizePolicy();
    Policy.setVerticalPolicy(Share > 0 ? QSizePolicy::Expanding : QSizePolicy::Preferred);
    Child->setSizePolicy(Policy);
}

UHorizontalBox::UHorizontalBox(int Spacing)
{
    Row{}.Spacing(Spacing).AttachTo(this);
}

UWrapBox::UWrapBox(int Spacing)
{
    setLayout(new WrapLayout);
    layout()->setContentsMargins({});
    layout()->setSpacing(Spacing);
}

void UWrapBox::AddLineBreak()
{
    auto* Break = AddChild(new UWidget);
    Break->setProperty(LineBreakProperty, true);
    Break->setFixedSize(0, 0);
}

UWidgetSwitcher::UWidgetSwitcher(std::initializer_list<UWidget*> Pages)
{
    Column{}.AttachTo(this);
    for (UWidget* Page : Pages)
        AddChild(Page);
}

void UWidgetSwitcher::Place(UWidget* Child)
{
    UPanelWidget::Place(Child);
    Child->SetShown(Child == GetActiveWidget());
}

void UWidgetSwitcher::SetActiveWidgetIndex(int Index)
{
    UWidget* Next = GetChildAt(Index);
    if (!Next)
        return;
    if (UWidget* Previous = GetActiveWidget(); Previous && Previous != Next)
        Previous->SetShown(false);
    ActiveIndex = Index;
    Next->SetShown(true);
}

void UWidgetSwitcher::SetActiveWidget(const UWidget* Child)
{
    const std::vector<UWidget*> Pages = GetChildren();
    SetActiveWidgetIndex(static_cast<int>(std::ranges::find(Pages, Child) - Pages.begin()));
}

UScrollBox::UScrollBox() : Area(new QScrollArea(this))
{
    Area->setFrameShape(QFrame::NoFrame);
    Area->setFocusPolicy(Qt::NoFocus);
    Area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Area->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    Area->setWidgetResizable(true);
    Area->setWidget(Content);
    Area->viewport()->setAutoFillBackground(false);
    Content->setAutoFillBackground(false);
    Content->installEventFilter(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

UScrollBox::UScrollBox(const LayoutItem& FirstChild) : UScrollBox()
{
    AddChild(FirstChild.ToWidget());
}

void UScrollBox::ScrollIntoView(QWidget* Descendant)
{
    Area->ensureWidgetVisible(Descendant, 0, 0);
}

QSize UScrollBox::sizeHint() const
{
    return Content->sizeHint();
}

void UScrollBox::Place(UWidget* Child)
{
    Content->AddChild(Child);
}

void UScrollBox::resizeEvent(QResizeEvent* /*Event*/)
{
    Area->setGeometry(rect());
}

bool UScrollBox::eventFilter(QObject* /*Watched*/, QEvent* Event)
{
    if (Event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return false;
}
