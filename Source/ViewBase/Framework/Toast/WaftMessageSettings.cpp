#include "ViewBase/Framework/Toast/WaftMessageSettings.h"

#include "Platform/Core/Reflection.h"
#include "ViewBase/Framework/KeyRows.h"

#include <map>

namespace {

// Good news is read at a glance, and a hint while trying again. A failure keeps the default time.
constexpr float NewsSeconds = 4;
constexpr float HintSeconds = 6;

FText MakeText(EWaftMessageType Type, const char* Source)
{
    return {"WaftMessage", EnumName(Type), Source};
}

FWaftMessageSetting News(EWaftMessageType Type, const char* Message)
{
    return {Type, EWaftMessageLevelType::Default, NewsSeconds, MakeText(Type, Message)};
}

FWaftMessageSetting Hint(EWaftMessageType Type, const char* Message)
{
    return {Type, EWaftMessageLevelType::Warning, HintSeconds, MakeText(Type, Message)};
}

FWaftMessageSetting Failure(EWaftMessageType Type, const char* Message, std::uint32_t LogInfoID = 0)
{
    return {.Type = Type,
            .LevelType = EWaftMessageLevelType::Error,
            .Message = MakeText(Type, Message),
            .BindLogInfoID = LogInfoID};
}

const std::vector<FWaftMessageSetting>& GetRows()
{
    using enum EWaftMessageType;
    static const std::vector WaftMessageData{
        News(Test, "这是一条测试消息"),
        Failure(NetError, "无法连接服务器，请检查网络后重试", 1),
        Hint(LoginUserNull, "请输入用户名"),
        Hint(LoginPasswordNull, "请输入密码"),
        Hint(InputNull, "输入内容不能为空"),
        Failure(SolutionLogoError, "方案封面上传失败"),
        News(SolutionNoChange, "方案没有改动，无需保存"),
        Failure(SolutionSaveError, "方案保存失败，请稍后重试"),
        News(SolutionSaveOK, "方案已保存"),
        News(SolutionSaveAsOK, "方案已另存为新文件"),
        Hint(EqualName, "名称已存在，请换一个"),
        News(SetupDownload, "发现新版本，正在后台下载"),
        Hint(SetupReady, "新版本已下载，将在软件退出时安装"),
        Failure(SetupError, "新版本未能下载，下次启动时将重试"),
        Failure(IPError, "无法获取本机的网络地址"),
        News(CopyOK, "已复制到剪贴板"),
        Hint(NoSelectPanorama, "请先选择要输出全景图的相机"),
        Hint(PhotoHaveNullName, "所选相机中有未命名的，请先命名"),
        News(CollectSucceed, "收藏成功"),
        Failure(CollectFail, "收藏失败，请稍后重试"),
        Failure(UnknownError, "发生未知错误，请重试", 2),
        Hint(CustomFailUse, "模型文件缺失或导入失败，请重新导入后使用"),
        Failure(ShareCodeError, "分享码无效或已过期"),
        Hint(SelfAccountTip, "当前账号无法使用此功能"),
        Failure(SolutionCacheDamaged, "上次未保存的方案已损坏，无法恢复；原文件已保留在缓存文件夹中"),
        Hint(SolutionNotOwned, "这个方案不属于当前账号或已被删除，无法覆盖保存，请另存为自己的方案"),
        Hint(CopyLocalOnly, "链接已复制，但它指向这台电脑上的本机服务，只有这台电脑能打开；"
                            "要发给客户，请让服务运行在客户能访问的服务器上"),
        Hint(SolutionNameNull, "请为方案输入一个名称"),
    };
    return WaftMessageData;
}

} // namespace

float GetLevelSeconds(EWaftMessageLevelType Level)
{
    switch (Level) {
    case EWaftMessageLevelType::Default:
        return NewsSeconds;
    case EWaftMessageLevelType::Warning:
        return HintSeconds;
    case EWaftMessageLevelType::Error:
        break;
    }
    return FWaftMessageSetting{}.AutoCloseTime;
}

const FWaftMessageSetting* FindWaftMessageSetting(EWaftMessageType Type)
{
    static const auto ByType = KeyRows(GetRows(), &FWaftMessageSetting::Type);
    return FindValue(ByType, Type);
}

namespace {

QString WhatWasWritten(std::optional<EFileKind> Kind)
{
    using enum EFileKind;
    static const std::map<EFileKind, FText> Contents{
        {Root, {"WaftMessage", "WriteFailedRoot", "窗口的位置和大小"}},
        {SolutionCache, {"WaftMessage", "WriteFailedSolutionCache", "未保存方案的本地副本"}},
        {Login, {"WaftMessage", "WriteFailedLogin", "登录信息"}},
        {UserConfig, {"WaftMessage", "WriteFailedUserConfig", "用户设置"}},
        {CustomFolder, {"WaftMessage", "WriteFailedCustom", "导入的模型"}},
        {Share, {"WaftMessage", "WriteFailedShare", "分享记录"}},
        {ShareSoftware, {"WaftMessage", "WriteFailedShareSettings", "分享模式的设置"}},
        {ShareEnvironment, {"WaftMessage", "WriteFailedShareSettings", "分享模式的设置"}},
    };
    static const FText Other{"WaftMessage", "WriteFailedOther", "文件"};
    const FText* What = Kind ? FindValue(Contents, *Kind) : nullptr;
    return (What ? *What : Other).ToString();
}

} // namespace

QString WriteFailureMessage(std::optional<EFileKind> Kind, Files::EWriteFailure Why)
{
    static const FText DiskFull{"WaftMessage", "WriteFailedDiskFull", "磁盘已满，{what}未能保存，原有的文件保持不变"};
    static const FText Refused{"WaftMessage", "WriteFailed", "无法写入磁盘，{what}未能保存，原有的文件保持不变"};
    return (Why == Files::EWriteFailure::NoSpace ? DiskFull : Refused).Format({{"what", WhatWasWritten(Kind)}});
}

QString WrittenAgainMessage(std::optional<EFileKind> Kind)
{
    static const FText Saved{"WaftMessage", "WrittenAgain", "{what}已重新保存"};
    return Saved.Format({{"what", WhatWasWritten(Kind)}});
}

const FWaftMessageSetting* FindWaftMessageForLog(std::uint32_t LogInfoID)
{
    static const auto ByLogInfo = [] {
        std::vector<FWaftMessageSetting> Bound = GetRows();
        std::erase_if(Bound, [](const FWaftMessageSetting& Row) { return Row.BindLogInfoID == 0; });
        return KeyRows(Bound, &FWaftMessageSetting::BindLogInfoID);
    }();
    return FindValue(ByLogInfo, LogInfoID);
}
