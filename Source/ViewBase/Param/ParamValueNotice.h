#pragma once

#include <QString>

class UBaseParamValueView;

// What an owner of parameter editors hears from them. Change reports arrive only while bNoticeEnable is set; linkage
// reports always do.
class IParamValueNotice {
public:
    virtual ~IParamValueNotice() = default;

    // The user changed the value of the editor's parameters.
    virtual void NoticeValueChange(const QString& /*ParamKey*/, UBaseParamValueView* /*View*/) {}
    // The editor's key changes what other editors of the owner must show.
    virtual void NoticeValueLinkage(const QString& /*ParamKey*/, UBaseParamValueView* /*View*/) {}

    bool bNoticeEnable = false;
};
