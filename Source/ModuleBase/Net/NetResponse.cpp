#include "ModuleBase/Net/NetResponse.h"

#include "Platform/Core/Text.h"

#include <QRegularExpression>

bool NetResponse::Parse()
{
    Json = JsonUtil::ParseObject(Content).value_or(nullptr);
    if (Json.is_null()) {
        SetUnreadable();
        return false;
    }
    ErrCode = JsonUtil::FindInt(Json, "err_code").value_or(0);
    if (ErrCode != 0)
        ErrMsg = JsonUtil::FindString(Json, "err_msg").value_or(ErrMsg);
    return ErrCode == 0;
}

void NetResponse::SetNoReply()
{
    ErrCode = NoReply;
    ErrMsg = FText{"NetError", "Empty", "网络请求错误，未能获得结果"}.ToString();
}

void NetResponse::SetUnreadable()
{
    ErrCode = Unreadable;
    ErrMsg = FText{"NetError", "Error", "网络请求错误，未能正确解析结果"}.ToString();
}

std::optional<QDateTime> NetResponse::ParseDateTime(const QString& Text)
{
    static const QRegularExpression Separators("[-:.\\s]+");
    const QString Fields = Text.split(Separators, Qt::SkipEmptyParts).join(' ');
    for (const char* Format : {"yyyy M d H m s", "yyyy M d H m s z"})
        if (const QDateTime Parsed = QDateTime::fromString(Fields, Format); Parsed.isValid())
            return Parsed;
    return std::nullopt;
}
