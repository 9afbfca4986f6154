#pragma once

#include "Platform/Core/Color.h"
#include "Platform/UI/Picture.h"
#include "Platform/UI/UserWidget.h"

class UCanvasPanel;
class UImage;
class UThrobber;

// The picture of what is being placed, beside the pointer, for as long as a placement or a material pick-up runs. A
// throbber turns while the element still loads, and the border is red where a click would place nothing. Once the
// element's own preview stands in the scene the picture steps aside. The pointer passes through it.
class UPutIconView : public UUserWidget {
public:
    UPutIconView();

    // For a placement that the caller has just started; with bInReturnUser the user centre opens again at its end,
    // when the settings ask for that.
    // An icon still on its way has the address IconKey; the picture of that address replaces it when it arrives.
    void ShowPutIcon(const FPicture& Icon, bool bInReturnUser, const QString& IconKey = {});
    // The picture of an address has arrived: it becomes the icon when the running placement waits for it.
    void PictureOnArrive(const QString& IconKey, const FPicture& Icon);
    // Follows the scene module's placement; every frame while shown.
    void UpdateState();

    // The moving part, and what it shows: for tests and screenshots.
    const UWidget& GetOverlay() const;
    const FPicture& GetIcon() const;
    bool IsLoadingShown() const;
    FLinearColor GetBorderColor() const;

protected:
    void NativeTick(float DeltaSeconds) override;

private:
    UCanvasPanel* Canvas;
    UWidget* Image_Overlay;
    UImage* Image_Border;
    UImage* Image_Icon;
    UThrobber* Circular_Loading;
    bool bReturnUser = false;
    QString IconKey;
};
