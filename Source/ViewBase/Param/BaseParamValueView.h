#pragma once

#include "Common/Param/ParamSettingRegistry.h"
#include "Common/Param/ParamValue.h"
#include "Platform/UI/Boxes.h"
#include "Platform/UI/UserWidget.h"
#include "ViewBase/Param/ParamValueNotice.h"

class UButtonImageWidget;
class UTextBlock;

// Shows and edits one parameter key of one or more objects: their common value, or a mixed state when they differ.
// An edit is written into every bound parameter. Layout: title, the editor's own controls, back button.
class UBaseParamValueView : public UUserWidget {
public:
    UBaseParamValueView();

    // The owner's one set-up call; it may come again, but the key stays that of the first list.
    void InitView(IParamValueNotice* Notice, const FText& Name, float TitleWidth, const ParamValueList& Params);

    // Binds the editor to the parameters of its kind; others are skipped.
    virtual void SetParamValueList(const ParamValueList& Params) = 0;
    // Shows the values again; unless silent, a change of the shown value is reported.
    virtual void RefreshShowValue(bool bSilent) = 0;
    virtual ParamValueList GetParamValueList() const = 0;

    const QString& GetParamKey() const { return ParamKey; }
    QString GetTitleText() const;
    // The unit written after the title, for editors whose numbers share one and have no room to write it each.
    QString GetTitleUnit() const;
    double GetTitleWidth() const { return SZBTitle->GetWidthOverride(); }
    bool IsMultiValue() const { return bMultiValue; }

    // Whether the back button may be shown at all.
    bool bCanBack = true;

protected:
    virtual void InitValueType() = 0;
    // Binds the editor's own controls and reads the settings of its key.
    virtual void NativeInit() {}
    // Puts the shown value or the mixed state into the controls.
    virtual void NativeUpdateValue() {}
    // Every bound parameter back to its applied value.
    virtual void NativeBackValue() = 0;

    // Where a concrete editor puts its controls, between title and back button.
    void SetValueContent(const LayoutItem& Content);
    void SetTitleUnit(const QString& Unit);
    void BackOnClick();
    // Tells the owner, as its notice flags allow.
    void Report();
    // For the back button, after a refresh.
    void ShowBackButton(bool bAllApplied);

    UButtonImageWidget* BTNBack;
    USizeBox* SZBTitle;
    UTextBlock* TBKTitle;
    UTextBlock* TBKTitleUnit;

    IParamValueNotice* NoticeReceiver = nullptr;
    int ValueType = 0;
    QString ParamKey;
    bool bMultiValue = false;
    bool bInitialising = false;
    bool bUpdating = false;
    // A live step of the edit under way changed a bound parameter: its end is reported even when the shown value
    // comes back to the one last reported.
    bool bEditChanged = false;

private:
    UWidget* ValueSlot;
};

// The body that the editors of each kind share: binding, mixed state, applied state, back and report.
template <class Param>
class TParamValueView : public UBaseParamValueView {
public:
    using FValue = typename Param::ValueType;

    void SetParamValueList(const ParamValueList& Params) override
    {
        ParamValueList.clear();
        for (const ParamValuePtr& Each : Params)
            if (std::shared_ptr<Param> Typed = Each ? Each->template As<Param>() : nullptr) {
                ParamValueList.push_back(Typed);
                if (ParamKey.isEmpty())
                    ParamKey = Typed->GetKey(true);
            }
        LastShowValue = ShowValue;
    }

    void RefreshShowValue(bool bSilent) override
    {
        bMultiValue = false;
        ShowValue = ParamValueList.empty() ? DefaultValue() : ParamValueList.front()->Value;
        bool bAllApplied = true;
        for (const std::shared_ptr<Param>& Each : ParamValueList) {
            if (!bMultiValue && !IsSame(Each->Value, ShowValue)) {
                bMultiValue = true;
                ShowValue = DefaultValue();
            }
            bAllApplied = bAllApplied && IsSame(Each->Value, Each->AppliedValue);
        }
        ShowBackButton(bAllApplied);

        bUpdating = true;
        NativeUpdateValue();
        if (!bSilent) {
            const bool bChanged = IsChangeToReport(ShowValue, LastShowValue);
            if (bChanged || std::exchange(bEditChanged, false)) {
                LastShowValue = ShowValue;
                Report();
            }
        }
        bUpdating = false;
    }

    ParamValueList GetParamValueList() const override { return {ParamValueList.begin(), ParamValueList.end()}; }

    std::vector<std::shared_ptr<Param>> ParamValueList;
    FValue ShowValue = DefaultValue();
    FValue LastShowValue = DefaultValue();

protected:
    static FValue DefaultValue()
    {
        if constexpr (std::is_same_v<FValue, FLinearColor>)
            return Colors::White;
        else if constexpr (std::is_same_v<FValue, QString>)
            return {};
        else
            return FValue(0);
    }

    // Whether two values count as one for the mixed and applied states.
    static bool IsSame(const FValue& A, const FValue& B)
    {
        if constexpr (std::is_same_v<FValue, QString>)
            return A.compare(B, Qt::CaseInsensitive) == 0;
        else
            return A == B;
    }

    // Whether a new shown value is news for the owner.
    static bool IsChangeToReport(const FValue& New, const FValue& Last)
    {
        if constexpr (std::is_same_v<FValue, FLinearColor>) {
            constexpr float Threshold = 0.0001f;
            return std::abs(New.R - Last.R) >= Threshold || std::abs(New.G - Last.G) >= Threshold ||
                   std::abs(New.B - Last.B) >= Threshold || std::abs(New.A - Last.A) >= Threshold;
        } else {
            return New != Last;
        }
    }

    // Writes a value into one parameter and runs its handlers; counts the write for the report of the edit.
    void WriteValue(const std::shared_ptr<Param>& Target, const FValue& NewValue, bool bCommit)
    {
        bEditChanged = bEditChanged || Target->Value != NewValue;
        Target->Value = NewValue;
        const ParamValuePtr Base = Target;
        Base->FireValueApply();
        if (bCommit)
            Base->FireValueCommit();
    }

    void NativeBackValue() override
    {
        for (const std::shared_ptr<Param>& Each : std::vector(ParamValueList))
            WriteValue(Each, Each->AppliedValue, true);
        RefreshShowValue(false);
    }
};
