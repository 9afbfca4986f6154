#include "ViewBase/Framework/Menu/MenuListSettings.h"

#include "Platform/Core/Reflection.h"
#include "Platform/UI/Style.h"
#include "ViewBase/Framework/KeyRows.h"

namespace {

constexpr QMargins BorderSize{4, 4, 4, 4};
constexpr QSize ItemSize{144, 32};

struct Entry {
    const char* ID;
    const char* Name;
    const char* Icon = "";
    const char* IconColor = "TextMuted";
};

constexpr Entry Rename{"Rename", "重命名", "pencil"};
constexpr Entry Delete{"Delete", "删除", "trash", "Error"};

FViewMenuListSetting Menu(EViewMenuListType Type, std::initializer_list<Entry> Entries)
{
    FViewMenuListSetting Row{.Type = Type, .BorderSize = BorderSize, .ItemSize = ItemSize};
    for (const Entry& Each : Entries)
        Row.ItemList.push_back({.ID = Each.ID,
                                .Icon = Each.Icon,
                                .IconColor = Style::Color(Each.IconColor),
                                .Name = {"ViewMenuList", EnumName(Type) + Each.ID, Each.Name}});
    return Row;
}

// A menu of the top bar, whose button is lit until the menu closes.
FViewMenuListSetting BarMenu(EViewMenuListType Type, std::initializer_list<Entry> Entries)
{
    FViewMenuListSetting Row = Menu(Type, Entries);
    Row.bCallByClose = true;
    return Row;
}

std::vector<FViewMenuListSetting> MakeRows()
{
    using enum EViewMenuListType;
    return {
        Menu(Outline, {Rename, Delete}),
        Menu(UserMenu, {{"NewDir", "新建文件夹", "folder-plus"}, Rename, {"Paste", "粘贴", "clipboard-paste"}, Delete}),
        Menu(UserSolutionContent, {{"Share", "分享", "share-2"}, Rename, {"Copy", "复制", "copy"}, Delete}),
        Menu(UserMaterialContent, {Delete}),
        Menu(UserHistoryContent, {{"Open", "打开所在文件夹", "folder-open"}}),
        Menu(LibrarySortType, {{"None", "默认排序"}, {"New", "最新"}, {"Hot", "最热"}}),
        Menu(LibraryFavorite, {Rename, Delete}),
        Menu(LibraryPrivate, {Rename, Delete}),
        Menu(SceneMaterial, {{"Collect", "收藏", "star"}, Delete}),
        Menu(Photo, {{"Apply", "切换到此视角", "eye"}, {"Update", "更新为当前视角", "refresh-cw"}, Rename, Delete}),
        Menu(Custom, {{"Reimport", "重新导入", "import"}, {"Update", "更新", "refresh-cw"}, Rename, Delete}),
        Menu(Share, {{"Remark", "修改备注", "pencil"}, Delete}),
        Menu(LibraryColorFilter, {}),
        BarMenu(MainFile, {{"New", "新建方案", "file-plus"},
                           {"Save", "保存", "save"},
                           {"SaveAs", "另存为…", "save-all"},
                           {"Logout", "退出登录", "log-out"}}),
        BarMenu(MainPut, {{"LightPoint", "点光源", "lightbulb"},
                          {"LightRect", "面光源", "rectangle-horizontal"},
                          {"LightSpot", "聚光灯", "spotlight"}}),
    };
}

} // namespace

const FViewMenuListSetting* FindMenuListSetting(EViewMenuListType Type)
{
    static const auto ViewMenuListData = KeyRows(MakeRows(), &FViewMenuListSetting::Type);
    return FindValue(ViewMenuListData, Type);
}
