#pragma once

#include "Platform/Core/Assets.h"
#include "Platform/Core/Delegate.h"
#include "Platform/UI/Widget.h"

// A view: a widget that builds its layout in its constructor and ticks while it is on the screen.
class UUserWidget : public UWidget {
public:
    using UWidget::UWidget;

protected:
    virtual void NativeTick(float /*DeltaSeconds*/) {}

    bool IsBareContainer() const override { return true; }
    bool event(QEvent* Event) override;

private:
    DelegateHandle TickHandle{};
};

using LayoutRegistry = AssetRegistry<std::unique_ptr<UUserWidget>>;

template <class View>
void RegisterLayout(const QString& Path)
{
    LayoutRegistry::Register(Path, [] { return std::make_unique<View>(); });
}

// A new view of the layout at a content path, for the caller to give a parent. Null when there is no such layout.
template <class View = UUserWidget>
View* CreateWidget(const QString& Path)
{
    std::unique_ptr<UUserWidget> Widget = LayoutRegistry::Create(Path);
    return Cast<View>(Widget.get()) ? static_cast<View*>(Widget.release()) : nullptr;
}
