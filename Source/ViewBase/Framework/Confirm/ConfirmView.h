#pragma once

#include "ViewBase/Framework/Confirm/ConfirmSettings.h"
#include "ViewBase/Framework/Popup/BasePopupView.h"

#include <any>

class UConfirmView;
class UNumberWidget;
class UTextBoxWidget;
enum class ETextCommit;

// Hears the answer, once unless it clears the flag to keep the dialog open. It may ask the next question itself.
using FConfirmResult = Delegate<void(UConfirmView& Confirm, bool& bClose)>;

// Opens the confirm popup with a question: ShowConfirm(Type, {{"name", Name}}).Bind(this, &UThing::OnConfirm).
// Where there is no such popup, that is logged and the result never runs.
FConfirmResult& ShowConfirm(EViewConfirmType Type, const StringMap<QString>& Arguments = {}, std::any UserData = {});

// The one dialog for every question; a row of ConfirmSettings.cpp says what it shows.
class UConfirmView : public UBasePopupView {
public:
    UConfirmView();

    // A question that is still open is answered with No first.
    FConfirmResult& ShowConfirm(EViewConfirmType Type, const StringMap<QString>& Arguments = {},
                                std::any NewUserData = {});

    EViewConfirmType GetConfirmType() const { return Setting.Type; }
    EViewConfirmTextType GetTextType() const { return Setting.TextType; }
    // No when the dialog was closed without a button.
    EViewConfirmButtonType GetButtonType() const { return Answer; }
    // Each is empty, or 0, for a body of another kind.
    QString GetText() const;
    float GetNumber() const;
    // The name typed, trimmed. A blank one gives nothing, says so, and keeps the dialog open through bClose.
    std::optional<QString> GetName(bool& bClose) const;

    // Null when the question came with none of this type.
    template <class T>
    const T* GetUserData() const
    {
        return std::any_cast<T>(&UserData);
    }

protected:
    void NativeClose() override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void _FillBody(const QString& Text);
    void _FillButtons();
    UWidget* _GetBody(EViewConfirmTextType TextType) const;
    void _FocusInput();

    void TextOnCommit(UTextBoxWidget* Box, const QString& Text, ETextCommit CommitMethod);
    void _Commit();
    void _Answer(EViewConfirmButtonType Button);
    // Says whether the handler lets the dialog close.
    bool _Report(EViewConfirmButtonType Button);

    UTextBlock* TBKTitle;
    UTextBlock* TBKText;
    UTextBoxWidget* TXBText;
    UTextBoxWidget* TXBTextByMulti;
    UNumberWidget* NMBValue;
    UPanelWidget* WRBButtonPanel;

    FViewConfirmSetting Setting;
    std::any UserData;
    FConfirmResult OnResult;
    EViewConfirmButtonType Answer = EViewConfirmButtonType::No;
    int QuestionCount = 0;
    // The answer being given was refused for its blank name; a dialog that closes on it leaves the word of the
    // refusal, which says why nothing was done. Any other close takes the word away, since no name is asked for.
    mutable bool bNameRefused = false;
    bool bClosingOnRefusal = false;
};
