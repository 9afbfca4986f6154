#pragma once

#include "Platform/UI/Layout.h"

class QScrollArea;

// Gives its content a fixed width, height or both; a side of 0 is the content's own.
class USizeBox : public UWidget {
public:
    USizeBox(FVector2D Size, const LayoutItem& Content);

    void SetWidthOverride(double Width) { SetOverride({Width, Override.y}); }
    void SetHeightOverride(double Height) { SetOverride({Override.x, Height}); }
    double GetWidthOverride() const { return Override.x; }

private:
    void SetOverride(FVector2D Size);

    FVector2D Override;
};

// A container whose children come and go while it is shown.
class UPanelWidget : public UWidget {
public:
    template <std::derived_from<UWidget> Child>
    Child* AddChild(Child* Widget)
    {
        Adopt(Widget);
        return Widget;
    }

    // Safe from a handler of one of the children.
    void ClearChildren();

    std::vector<UWidget*> GetChildren() const;
    int GetChildrenCount() const { return static_cast<int>(GetChildren().size()); }
    // Null when there is no such child.
    UWidget* GetChildAt(int Index) const;

protected:
    // Gives a new child its parent and its place.
    virtual void Place(UWidget* Child);

private:
    void Adopt(UWidget* Child);

    std::vector<QPointer<UWidget>> Children;
};

// Children keep their own height and gather at the top.
class UVerticalBox : public UPanelWidget {
public:
    explicit UVerticalBox(int Spacing = Style::Grid());

    // Lets a child take the height that the others leave, shared by weight with other such children; a weight of 0
    // gives it back its own height.
    void SetFill(UWidget* Child, int Share = 1);
};

class UHorizontalBox : public UPanelWidget {
public:
    explicit UHorizontalBox(int Spacing = Style::Grid());
};

// Children run left to right and break into lines.
class UWrapBox : public UPanelWidget {
public:
    explicit UWrapBox(int Spacing = Style::Grid());

    // The children added after it start a new line, unless the line is still empty.
    void AddLineBreak();
};

// Shows one child, at first the first, and is as large as that one.
class UWidgetSwitcher : public UPanelWidget {
public:
    UWidgetSwitcher(std::initializer_list<UWidget*> Pages = {});

    void SetActiveWidgetIndex(int Index);
    int GetActiveWidgetIndex() const { return ActiveIndex; }
    void SetActiveWidget(const UWidget* Child);
    UWidget* GetActiveWidget() const { return GetChildAt(ActiveIndex); }

protected:
    void Place(UWidget* Child) override;

private:
    int ActiveIndex = 0;
};

// A vertical box that scrolls when it is given less height than its children need.
class UScrollBox : public UPanelWidget {
public:
    UScrollBox();
    explicit UScrollBox(const LayoutItem& FirstChild);

    void ScrollIntoView(QWidget* Descendant);
    // Lets a child take the height left in sight; it still scrolls once it needs more than that.
    void SetFill(UWidget* Child) { Content->SetFill(Child); }
    QSize sizeHint() const override;

protected:
    void Place(UWidget* Child) override;
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

    QScrollArea* Area;

private:
    UVerticalBox* Content = new UVerticalBox(0);
};
