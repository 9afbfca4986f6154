#pragma once

#include "ModuleBase/DelayCall/DelayCallModule.h"
#include "ViewBase/Widget/Buttons.h"
#include "ViewBase/Widget/FieldWidget.h"

class QLineEdit;

// A field with an icon at its right end, which starts the search that was typed or clears the one that is running.
class USearchBoxWidget : public UFieldWidget {
public:
    USearchBoxWidget();

    // Neither raises OnSearch.
    void NativeInit() { SetText({}); }
    void SetText(const QString& Text);
    QString GetText() const;
    // The search that was last committed.
    const QString& GetSearchText() const { return SearchText; }

    void SynchronizeProperties() override;

    Delegate<void(USearchBoxWidget*, const QString&)> OnSearch;
    FText SearchHint = UnsetText;
    FVector2D ButtonSize{20, 20};
    FPicture ButtonSearchIcon;
    FPicture ButtonClearIcon;
    FStyleColorMap ColorMap = DefaultStyleColorMap();
    EViewSearchBoxCommitType CommitType = EViewSearchBoxCommitType::Button;
    // Seconds without typing, for the commit type DelayCall.
    float DelaySearchTime = 2;

protected:
    void EditorCommitted(ETextCommit Kind) override;
    QRect GetEditorArea() const override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    enum class EIconState { Hidden, Search, Clear };

    void OnTextChange();
    void _ButtonClick();
    void Commit();
    void UpdateIcon();

    QLineEdit* Line;
    UButtonImageWidget* Icon = new UButtonImageWidget;
    EIconState IconState = EIconState::Hidden;
    QString SearchText;
    FDelayCallHandle DelayedSearch;
};
