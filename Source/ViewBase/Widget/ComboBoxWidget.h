#pragma once

#include "ViewBase/Widget/FieldWidget.h"

class UHorizontalBox;

// What made a selection. Direct is code.
enum class ESelectInfo { OnKeyPress, OnNavigation, OnMouseClick, Direct };

// Options are told apart by identity, since two may read the same. Null is no option.
using FComboOption = std::shared_ptr<const QString>;

// A drop-down list of texts. Selections made by code are reported too, with the cause Direct.
class UComboBoxWidget : public UFieldWidget {
public:
    enum class EContentKind { Row, Shown };

    UComboBoxWidget();
    ~UComboBoxWidget() override;

    // Selects the first option that reads exactly Selected, if any does.
    void SetOptions(const QStringList& Texts, const QString& Selected = {});
    // An index out of range, or an option that is not this box's, clears the selection.
    void SetSelectIndex(int Index);
    void SetSelectItem(const FComboOption& Option);

    const std::vector<FComboOption>& GetOptions() const { return Options; }
    const FComboOption& GetSelectItem() const { return SelectItem; }
    // -1 without a selection.
    int GetSelectIndex() const { return FindOption(SelectItem); }

    // Also applies DefaultOptions and SelectOptions.
    void SynchronizeProperties() override;
    QSize sizeHint() const override;

    Delegate<void(UComboBoxWidget*, FComboOption, ESelectInfo)> OnSelectChange;
    // In generate mode the view fills the empty box of each row, and that of the selection.
    Delegate<void(EContentKind, FComboOption, UHorizontalBox*)> OnGenerateContent;
    bool bGenerateMode = false;
    QStringList DefaultOptions;
    QString SelectOptions;

protected:
    bool IsActive() const override { return Menu && !Menu->IsRetired(); }
    void PaintContent(QPainter& Painter) override;
    bool NativeOnMouseButtonDown(const QMouseEvent& Event) override;
    void hideEvent(QHideEvent* /*Event*/) override { CloseMenu(); }

private:
    int FindOption(const FComboOption& Option) const;
    void Select(FComboOption Option, ESelectInfo Cause);
    void FillContent(EContentKind Kind, const FComboOption& Option, UHorizontalBox& Box);
    void OpenMenu();
    void CloseMenu();

    std::vector<FComboOption> Options;
    FComboOption SelectItem;
    UHorizontalBox* ShownContent;
    QPointer<UWidget> Menu;
    bool bUpdating = false;
};
