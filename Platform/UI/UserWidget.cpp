#include "Platform/UI/UserWidget.h"

#include "Platform/Core/Tasks.h"

bool UUserWidget::event(QEvent* Event)
{
    // Spontaneous ones come from minimising the window, which stops nothing.
    if ((Event->type() == QEvent::Show || Event->type() == QEvent::Hide) && !Event->spontaneous()) {
        if (TickHandle != DelegateHandle{})
            CoreTicker().Remove(std::exchange(TickHandle, {}));
        if (Event->type() == QEvent::Show)
            TickHandle = CoreTicker().Add(this, &UUserWidget::NativeTick);
    }
    return UWidget::event(Event);
}
