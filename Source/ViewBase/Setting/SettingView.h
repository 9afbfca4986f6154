#pragma once

#include "ModuleBase/Input/InputFunction.h"
#include "ViewBase/Param/BaseParamValuePageView.h"

class UButtonBaseWidget;
class UButtonBorderTextWidget;
class UInputKeySelector;
class USettingView;
class UTextBlock;
class UWidgetSwitcher;

// One bindable action, or several that share a name and so a key. It edits its own chord, which the page hands to
// the settings only on Apply or Confirm.
class USettingKeyView : public UUserWidget {
public:
    USettingKeyView();

    void InitKey(USettingView* Owner, const FText& Name, EInputActionType Action,
                 std::shared_ptr<FInputKeyChord> Chord);
    // None leaves the action without a key.
    void SetKey(const std::shared_ptr<const FInputKeyChord>& Chord);
    void AddAction(EInputActionType Action) { Actions.push_back(Action); }

    const std::vector<EInputActionType>& GetActions() const { return Actions; }
    const std::shared_ptr<FInputKeyChord>& GetChord() const { return Chord; }

    UTextBlock* TBKName;
    UInputKeySelector* IKSValue;

private:
    void KeyOnSelect(const FInputChord& Selected);
    void ShowChord();

    USettingView* OwnerPage = nullptr;
    std::vector<EInputActionType> Actions;
    std::shared_ptr<FInputKeyChord> Chord = std::make_shared<FInputKeyChord>();
    bool bWritingSelector = false;
};

// The entry that lets a client watch the viewport in a browser. Streaming ends with the level.
class USettingPixelView : public UUserWidget {
public:
    USettingPixelView();

    UButtonBorderTextWidget* BTNWork;
};

// The software settings, the key bindings and the version. Edits wait for Apply or Confirm.
class USettingView : public UBaseParamValuePageView {
public:
    USettingView();

    // Fills and shows the panel of the selected tab.
    bool ShowSelectPanel();
    // One chord is bound to one entry at most: the others that hold it lose it.
    void ClearSameKey(USettingKeyView* Changed, const FInputKeyChord& Chord);

    USettingKeyView* FindKeyView(const QString& Name) const;
    // The version line of the About tab.
    static QString AboutText();

    UButtonBaseWidget *BTNSoftware, *BTNKeyboard, *BTNAbout;
    UWidgetSwitcher* WSTPanel;
    UWidget* HZBWork;
    UVerticalBox *VCBKeyboard, *VCBAbout;
    UTextBlock* TBKAbout;
    UButtonBaseWidget *BTNApply, *BTNConfirm;
    FText PixelGroupName{"Setting", "Pixel", "远程查看"};

protected:
    void NativeInit() override;
    void NativeShow() override;

private:
    bool PanelOnClick(UButtonBaseWidget* Tab);
    void ApplyOnClick(UButtonBaseWidget* Button);
    void _ShowSoftware();
    void _ShowKeyboard();

    UButtonBaseWidget* SelectedTab = nullptr;
    StringMap<USettingKeyView*> KeyViewMap;
};
