#pragma once

#include "Platform/Core/Transform.h"
#include "ViewBase/Param/BaseParamValuePageView.h"

class AElementActorLine;
class AElementActor;
class UTextBlock;

// Edits the parameters of the selected scene elements; each reported edit is one undo step.
class UScenePropertyView : public UBaseParamValuePageView {
public:
    UScenePropertyView();

    void NoticeValueChange(const QString& ParamKey, UBaseParamValueView* View) override;

protected:
    void NativeInit() override;
    void NativeShow() override;

private:
    void OutlineOnSelectChange();
    void ElementOnTransformChange(bool bByUser);
    // The values as the last step left them: the "before" of the next edit.
    void TakeSnapshots();
    void ShowLine(const AElementActorLine& Line, const QString& ID);
    void ShowHomePiece(const AElementActor& Piece);

    // Parameter key, then element id, then the value's text.
    StringMap<StringMap<QString>> ElementValueMap;
    // By element id.
    StringMap<FTransform> ElementTransformMap;
    // The elements shown, by outline id.
    QStringList ElementIDs;
    UTextBlock* EmptyText;
    // Something is shown, which the page closes for when the selection goes.
    bool bShowing = false;
};

// Edits the parameters of the selected parts of the plan; the parts record their own edits.
class UHomePropertyView : public UBaseParamValuePageView {
public:
    UHomePropertyView();

    void NoticeValueChange(const QString& ParamKey, UBaseParamValueView* View) override;

protected:
    void NativeInit() override;
    void NativeShow() override;

private:
    void HomeOnSelectChange();

    UTextBlock* EmptyText;
    bool bShowing = false;
};
