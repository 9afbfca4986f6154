#pragma once

#include "Platform/UI/Caption.h"
#include "Platform/UI/UserWidget.h"
#include "ViewBase/Framework/Toast/WaftMessageSettings.h"

#include <QPointer>

#include <functional>

class UCanvasPanel;
class UWaftMessageItemView;

// The toasts, stacked at the top centre of the window with the oldest first. A text that is on show already is not
// shown twice, and an empty one not at all. The pointer passes through the toasts to what lies under them, but for
// their close buttons, which lie in the layer GetCloseLayer, to be put over this view.
class UWaftMessageView : public UUserWidget {
public:
    UWaftMessageView();
    ~UWaftMessageView() override;

    UWidget* GetCloseLayer() const;

    void SetMessage(const FWaftMessageSetting& Row);
    void SetCustomMessage(EWaftMessageLevelType Level, const FCaption& Text);
    // A message that no longer holds, such as a name asked for once one is given, goes at once; those below move up.
    void RemoveMessage(const FWaftMessageSetting& Row);
    // Messages made on the spot that begin with these words.
    void RemoveMessagesStartingWith(const QString& Words);

    // The least distance from one toast to the next, in pixels.
    float MoveDeltaLength = 50;
    // How fast they close a gap, in pixels a second.
    float MoveMaxLength = 200;
    // One more pushes the oldest out.
    int MaxItemCount = 5;

protected:
    void NativeTick(float DeltaSeconds) override;

private:
    void _Show(EWaftMessageLevelType Level, const QString& Text, float Seconds);
    UWaftMessageItemView* _AppendItem();
    void _Retire(UWaftMessageItemView* Item);
    void _RetireWhere(const std::function<bool(const QString&)>& Gone);
    void _PlaceCloseButtons();
    double _GetTop(const UWaftMessageItemView* Item) const;
    // From the top of this toast to the top of the next.
    double _GetPitch(const UWaftMessageItemView* Item) const;

    UCanvasPanel* CVPRoot;
    QPointer<UCanvasPanel> CloseLayer;
    std::vector<UWaftMessageItemView*> ShownItems;
    std::vector<UWaftMessageItemView*> SpareItems;
};
