#include "ViewBase/Framework/Confirm/ConfirmSettings.h"

#include "Platform/Core/Reflection.h"
#include "ViewBase/Framework/KeyRows.h"

namespace {

using Button = EViewConfirmButtonType;

constexpr QSize DialogSize{420, 160};
constexpr QSize ButtonSize{80, 32};
constexpr QSize ButtonPadding{8, 0};

FText MakeText(EViewConfirmType Type, const char* Field, const char* Source)
{
    return {"ViewConfirm", EnumName(Type) + Field, Source};
}

// A message. A question whose answer can lose work has no button for Enter.
FViewConfirmSetting Ask(EViewConfirmType Type, const char* Title, const char* Message, std::vector<Button> Buttons,
                        Button CommitButton = Button::No)
{
    return {.Type = Type,
            .ButtonList = std::move(Buttons),
            .ShowSize = DialogSize,
            .CommitButton = CommitButton,
            .ButtonSize = ButtonSize,
            .ButtonPadding = ButtonPadding,
            .Title = MakeText(Type, "Title", Title),
            .TextTemplate = MakeText(Type, "Text", Message)};
}

FViewConfirmSetting Prompt(EViewConfirmType Type, const char* Title, const char* FirstText, const char* Hint,
                           EViewConfirmTextType TextType = EViewConfirmTextType::Input)
{
    FViewConfirmSetting Row = Ask(Type, Title, FirstText, {Button::Cancel, Button::Ok}, Button::Ok);
    Row.TextType = TextType;
    Row.TextHint = MakeText(Type, "Hint", Hint);
    return Row;
}

// A question at which the load waits. Enter gives the last button.
FViewConfirmSetting Insist(EViewConfirmType Type, const char* Title, const char* Message, std::vector<Button> Buttons)
{
    FViewConfirmSetting Row = Ask(Type, Title, Message, Buttons, Buttons.back());
    Row.bNeedsAnswer = true;
    return Row;
}

std::vector<FViewConfirmSetting> MakeRows()
{
    using enum EViewConfirmType;
    const std::vector CancelOrOk{Button::Cancel, Button::Ok};
    return {
        Prompt(Rename, "重命名", "{name}", "请输入新名称"),
        Prompt(NewDir, "新建文件夹", "", "请输入文件夹名称"),
        Prompt(UserNewFile, "新建方案", "", "请输入方案名称"),
        Ask(UserDeleteDir, "删除文件夹", "确定删除文件夹“{name}”吗？", CancelOrOk),
        Ask(UserDeleteContent, "删除", "确定删除所选内容吗？", CancelOrOk),
        Ask(UserFilePasteTwo, "再次粘贴", "这些方案已经粘贴到此文件夹，要再粘贴一份吗？", CancelOrOk, Button::Ok),
        Ask(SolutionNoSave, "方案尚未保存", "当前方案有未保存的修改，继续操作将丢失这些修改。",
            {Button::Cancel, Button::SaveCancel}),
        Ask(PhotoScreenshotOK, "效果图已完成", "效果图已保存到所选文件夹。", {Button::OpenFolder, Button::Ok},
            Button::Ok),
        Ask(PhotoPanoramaOK, "全景图已完成", "全景图已上传，可以在浏览器中查看，或复制链接发给客户。",
            {Button::CopyURL, Button::ShowPanorama, Button::Ok}, Button::Ok),
        Ask(PhotoPanoramaError, "输出失败", "图片未能输出。{text}", {Button::Ok}, Button::Ok),
        Insist(LoadUserConfigError, "无法读取个人配置",
               "您的偏好设置和快捷键未能完整读取。跳过后，缺少的部分将使用默认值。", {Button::Logout, Button::Skip}),
        Insist(UseSolutionCache, "恢复方案", "发现上次未保存的方案，要恢复吗？新建方案将放弃这份内容。",
               {Button::NewSolution, Button::OpenSolutionCache}),
        Insist(LoadSolutionError, "无法打开方案", "方案未能读取，请检查网络后从个人中心重新打开。",
               {Button::Logout, Button::NewSolution}),
        Ask(CloseGame, "退出 VeloraCanvas", "当前方案有未保存的修改，退出将丢失这些修改。确定要退出吗？",
            {Button::Cancel, Button::CloseGame}),
        Ask(VersionError, "无法检查更新", "服务器上的版本信息有误，本次未能检查更新。", {Button::Ok}, Button::Ok),
        Ask(SetupDownloadError, "必要更新未能完成", "必须安装的更新未能下载或未通过签名校验，请重新启动软件再试。",
            {Button::Skip, Button::CloseGame}),
        Ask(NoSelectPhoto, "未选择相机", "没有选择相机，要输出当前视角的效果图吗？", CancelOrOk, Button::Ok),
        Prompt(LineFixedValue, "输入长度", "{name}", "", EViewConfirmTextType::Number),
        Prompt(ShareRemark, "修改备注", "{name}", "请输入备注"),
    };
}

} // namespace

const FViewConfirmSetting* FindConfirmSetting(EViewConfirmType Type)
{
    static const auto ViewConfirmData = KeyRows(MakeRows(), &FViewConfirmSetting::Type);
    return FindValue(ViewConfirmData, Type);
}

FText GetConfirmButtonName(EViewConfirmButtonType Type)
{
    using enum EViewConfirmButtonType;
    static const std::map<Button, const char*> ButtonNameMap{
        {No, "否"},
        {Ok, "确定"},
        {SaveCancel, "不保存"},
        {CopyURL, "复制链接"},
        {ShowPanorama, "查看全景"},
        {Cancel, "取消"},
        {Skip, "跳过"},
        {NewSolution, "新建方案"},
        {Logout, "退出登录"},
        {OpenFolder, "打开文件夹"},
        {CloseGame, "退出"},
        {OpenSolutionCache, "恢复方案"},
    };
    return {"ViewConfirmButton", EnumName(Type), ButtonNameMap.at(Type)};
}
