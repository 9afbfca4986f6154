#include "ModuleBase/Outline/OutlineModule.h"

#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Log/Log.h"

namespace {

OutlineFolderList GetOwnFolders(const OutlineObjectList& Objects)
{
    OutlineFolderList Folders;
    for (const UOutlineObject* Object : Objects)
        if (UOutlineFolder* Folder = Object->GetOwnFolder(); Folder && std::ranges::count(Folders, Folder) == 0)
            Folders.push_back(Folder);
    return Folders;
}

// The folder itself comes first, and each before those inside it.
OutlineFolderList GetFoldersFrom(UOutlineFolder& Top)
{
    OutlineFolderList Folders{&Top};
    for (UOutlineObject* Object : Top.GetDescendants(false))
        if (UOutlineFolder* Folder = Object->GetFolder())
            Folders.push_back(Folder);
    return Folders;
}

} // namespace

void UOutlineModule::BeginPlay()
{
    ManagerComponent::BeginPlay();
    TopFolderNode = std::make_shared<UOutlineFolder>("_TOP_");
}

UOutlineElement* UOutlineModule::RegisterActor(AElementActor* Actor, const QString& Name, UOutlineFolder* Folder)
{
    if (!IsValid(Actor) || Actor->bDisplayReady) {
        Log(ELogLevel::Error, "no actor, or its display is ready already");
        return nullptr;
    }
    const auto Element = std::make_shared<UOutlineElement>(Name, Actor);
    Actor->RefreshState();
    Element->SetOwnFolder(Folder ? Folder : GetTopFolder());
    return ElementMap[Actor] = Element.get();
}

bool UOutlineModule::IC_UnregisterActor(AElementActor* Actor)
{
    UOutlineElement* Element = FindElement(Actor);
    if (!Element) {
        Log(ELogLevel::Error, "no Element");
        return false;
    }
    ElementMap.erase(Actor);
    if (Element->bActive) {
        QStringList Lifted;
        Element->Delete(Lifted, true);
        OnSelectChange.Broadcast();
    }
    return true;
}

UOutlineFolder* UOutlineModule::CreateFolder(const QString& Name, UOutlineFolder* Owner, const QString& GUID)
{
    const auto Folder = std::make_shared<UOutlineFolder>(Name);
    Folder->SetOwnFolder(Owner ? Owner : GetTopFolder());
    if (GUID.isEmpty())
        UpdateFolderState({Folder.get()}, true);
    else
        SetObjectID(*Folder, GUID);
    return Folder.get();
}

void UOutlineModule::SortRestoredTree()
{
    const OutlineFolderList Folders = GetFoldersFrom(*TopFolderNode);
    for (UOutlineFolder* Folder : Folders) {
        std::ranges::stable_sort(Folder->ChildList, {}, [](const std::shared_ptr<UTreeBaseData>& Child) {
            const auto& Object = static_cast<const UOutlineObject&>(*Child);
            return std::pair(!Object.bFolder, Object.InitIndex);
        });
    }
    UpdateFolderState({Folders.rbegin(), Folders.rend()}, true);
}

void UOutlineModule::SetObjectID(UOutlineObject& Object, const QString& ID)
{
    ForgetID(Object);
    Object.ID = ID;
    GUIDMap[ID] = &Object;
}

void UOutlineModule::ForgetID(const UOutlineObject& Object)
{
    if (FindObject(Object.ID) == &Object)
        GUIDMap.erase(Object.ID);
}

UOutlineObject* UOutlineModule::FindObject(const QString& ID) const
{
    UOutlineObject* const* Object = FindValue(GUIDMap, ID);
    return Object ? *Object : nullptr;
}

UOutlineFolder* UOutlineModule::FindFolder(const QString& ID) const
{
    return Cast<UOutlineFolder>(FindObject(ID));
}

UOutlineElement* UOutlineModule::FindElement(const AElementActor* Actor) const
{
    UOutlineElement* const* Element = FindValue(ElementMap, Actor);
    return Element ? *Element : nullptr;
}

std::vector<AElementActor*> UOutlineModule::GetActorList() const
{
    std::vector<AElementActor*> Actors;
    for (const auto& [Actor, Element] : ElementMap)
        if (Element->bActive && Element->GetActor())
            Actors.push_back(Element->GetActor());
    return Actors;
}

QStringList UOutlineModule::GetObjectIDs(const OutlineObjectList& Objects)
{
    QStringList IDs;
    for (const UOutlineObject* Object : Objects) {
        if (!Object || !Object->bActive)
            continue;
        IDs.append(Object->ID);
        for (const UOutlineObject* Inside : Object->GetDescendants(true))
            IDs.append(Inside->ID);
    }
    IDs.removeDuplicates();
    return IDs;
}

UOutlineFolder* UOutlineModule::SetOwnFolder(UOutlineObject* Object, UOutlineFolder* Folder,
                                             const UOutlineObject* Sibling, bool bBefore)
{
    if (!Object)
        return Folder ? Folder->GetOwnFolder() : nullptr;
    UOutlineFolder* Previous = Object->GetOwnFolder();
    Object->SetOwnFolder(Folder, Sibling, bBefore);
    return Previous;
}

void UOutlineModule::DoDelete(OutlineObjectList Objects, bool bMoveChildren)
{
    std::erase(Objects, nullptr);
    const OutlineFolderList Folders = GetOwnFolders(Objects);
    QStringList LiftedIDs;
    for (UOutlineObject* Object : Objects)
        Object->Delete(LiftedIDs, bMoveChildren);

    OutlineObjectList Lifted;
    for (const QString& ID : LiftedIDs)
        Lifted.push_back(FindObject(ID));
    UpdateFolderState(Lifted, false);
    OnSelectChange.Broadcast();
    OnChangeChild.ExecuteIfBound(Folders);
}

void UOutlineModule::DoActive(OutlineObjectList Objects)
{
    std::erase(Objects, nullptr);
    for (UOutlineObject* Object : Objects) {
        const UOutlineElement* Element = Object->GetElement();
        // An element whose actor has been destroyed cannot come back.
        Object->bActive = !Element || Element->GetActor();
        if (Element)
            Element->UpdateActor();
    }
    OnChangeChild.ExecuteIfBound(GetOwnFolders(Objects));
}

void UOutlineModule::RefreshFolderList() const
{
    OnChangeChild.ExecuteIfBound(GetFoldersFrom(*TopFolderNode));
}

void UOutlineModule::DoFold(UOutlineFolder* Folder) const
{
    if (!Folder)
        return;
    const bool bFold = !Folder->bFold;
    const OutlineFolderList Folders = GetFoldersFrom(*Folder);
    for (UOutlineFolder* Each : Folders)
        Each->bFold = bFold;
    OnObjectNotice.ExecuteIfBound({Folders.begin(), Folders.end()}, EOutlineNotice::Fold);
}
