#include "Service/Actions/ActionTable.h"

#include "Service/Actions/Actions.h"

namespace {

using namespace Actions;
using enum EActionCallers;
using enum EDatabaseAccess;
using enum EKind;

constexpr std::size_t LargeBody = 64 << 20;

template <EKind Kind, void (*Action)(ActionCall&, EKind)>
void For(ActionCall& Call)
{
    Action(Call, Kind);
}

// The spelling of these names is part of the contract, slips included.
const std::map<std::string_view, FAction> ActionsByPath{
    {"Velora-login", {Login, Write, Anyone}},
    {"Velora-logout", {Logout, Write}},
    {"Velora-heart", {Heart, Write}},
    {"Velora-getCfg", {GetConfig, Read}},
    {"Velora-setCfg", {SetConfig, Write}},

    {"Velora-modulesClassList", {ListClasses, Read, Anyone}},
    {"Velora-modulesList", {ListModules, Read, Anyone}},
    {"Velora-modulesDetail", {DescribeModule, Write, Anyone}},

    {"Velora-queryCollectDir", {For<Favorite, ListFolders>, Read}},
    {"Velora-createCollectDir", {For<Favorite, CreateFolder>, Write}},
    {"Velora-updateCollectDir", {For<Favorite, RenameFolder>, Write}},
    {"Velora-deleteCollectDir", {DeleteFavoriteFolder, Write}},
    {"Velora-queryModuleCollect", {ListFavorites, Read}},
    {"Velora-createModuleCollect", {AddFavorite, Write}},
    {"Velora-deleteModuleCollect", {RemoveFavorites, Write}},

    {"Velora-queryPriviteModuleDirs", {For<PrivateModel, ListFolders>, Read}},
    {"Velora-createPrivteModuleDir", {For<PrivateModel, CreateFolder>, Write}},
    {"Velora-updatePrivteModuleDir", {For<PrivateModel, RenameFolder>, Write}},
    {"Velora-deletePrivateModuleDir", {DeletePrivateFolder, Write}},
    {"Velora-privateModuleLists", {ListPrivateModules, Read}},

    {"Velora-dirQuery", {ListPanelFolders, Read}},
    {"Velora-dirCreate", {CreatePanelFolder, Write}},
    {"Velora-dirUpdate", {RenamePanelFolder, Write}},
    {"Velora-dirDelete", {DeletePanelFolder, Write}},

    {"Velora-fileList", {For<Solution, ListItems>, Read}},
    {"Velora-materialList", {For<Material, ListItems>, Read}},
    {"Velora-imageList", {For<Image, ListItems>, Read}},
    {"Velora-toplineList", {For<Moulding, ListItems>, Read}},
    {"Velora-cadModulesList", {For<Template, ListItems>, Read}},

    {"Velora-fileDetail", {For<Solution, ReadOwnItem>, Read}},
    {"Velora-materialDetail", {For<Material, ReadOwnItem>, Read}},
    {"Velora-toplineDetail", {For<Moulding, ReadAnyItem>, Read, Anyone}},
    {"Velora-cadModulesDetail", {For<Template, ReadAnyItem>, Read, Anyone}},

    {"Velora-fileCreate", {For<Solution, CreateItem>, Write, SignedIn, LargeBody}},
    {"Velora-materialCreate", {For<Material, CreateItem>, Write, SignedIn, LargeBody}},
    {"Velora-toplineCreate", {For<Moulding, CreateItem>, Write, SignedIn, LargeBody}},
    {"Velora-cadModulesCreate", {For<Template, CreateItem>, Write, SignedIn, LargeBody}},
    {"Velora-fileUpdate", {UpdateSolution, Write, SignedIn, LargeBody}},
    {"Velora-fileCopy", {CopySolutions, Write}},

    {"Velora-fileDelete", {For<Solution, DeleteItems>, Write}},
    {"Velora-materialDelete", {For<Material, DeleteItems>, Write}},
    {"Velora-imageDelete", {For<Image, DeleteItems>, Write}},
    {"Velora-moduleDelete", {For<Template, DeleteItems>, Write}},
    {"Velora-recycleList", {ListRecycled, Read}},
    {"Velora-recycleFiles", {RestoreRecycled, Write}},

    {"Velora-renderShare", {CreateShare, Write}},
    {"Velora-renderShareView", {ViewShare, Read, Anyone}},

    {"Velora-logoUpload", {UploadLogo, Read, SignedIn, LargeBody}},
    {"Velora-imageUpload", {UploadImage, Write, SignedIn, LargeBody}},
    {"Velora-ossUpSign", {.Run = SignPanoramaUpload, .Access = Write, .Method = "GET"}},
    {"Velora-panoUpload", {RegisterPanorama, Write}},
    {"ObjectStore", {StoreObject, Read, Anyone, LargeBody}},
};

} // namespace

const FAction* FindAction(std::string_view Path)
{
    const auto Found = ActionsByPath.find(Path);
    return Found == ActionsByPath.end() ? nullptr : &Found->second;
}
