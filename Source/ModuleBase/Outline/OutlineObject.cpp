#include "ModuleBase/Outline/OutlineObject.h"

#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Outline/OutlineModule.h"

namespace {

void AppendDescendants(const UOutlineObject& Object, bool bOnlyActive, OutlineObjectList& Found)
{
    for (UOutlineObject* Child : Object.GetChildren()) {
        if (bOnlyActive && !Child->bActive)
            continue;
        Found.push_back(Child);
        AppendDescendants(*Child, bOnlyActive, Found);
    }
}

} // namespace

UOutlineObject::UOutlineObject(bool bInFolder, QString InText) : bFolder(bInFolder), Text(std::move(InText))
{
    if (UOutlineModule* Outline = UOutlineModule::Get())
        Outline->SetObjectID(*this, Strings::NewGuid());
}

UOutlineObject::~UOutlineObject()
{
    if (UOutlineModule* Outline = UOutlineModule::Get())
        Outline->ForgetID(*this);
}

UOutlineElement* UOutlineObject::GetElement()
{
    return bFolder ? nullptr : static_cast<UOutlineElement*>(this);
}

UOutlineFolder* UOutlineObject::GetFolder()
{
    return bFolder ? static_cast<UOutlineFolder*>(this) : nullptr;
}

void UOutlineObject::SetText(const QString& NewText)
{
    Text = NewText;
    UOutlineModule::Get()->OnObjectNotice.ExecuteIfBound({this}, EOutlineNotice::Text);
}

UOutlineFolder* UOutlineObject::GetOwnFolder() const
{
    return Cast<UOutlineFolder>(Parent.Get());
}

QString UOutlineObject::GetOwnID() const
{
    return Parent && Parent->Parent ? Parent->ID : QString();
}

QString UOutlineObject::GetSiblingID(bool bNext) const
{
    if (!Parent)
        return {};
    const int Index = IndexIn(*Parent) + (bNext ? 1 : -1);
    return Index >= 0 && Index < std::ssize(Parent->ChildList) ? Parent->ChildList[Index]->ID : QString();
}

OutlineObjectList UOutlineObject::GetChildren() const
{
    OutlineObjectList Children;
    Children.reserve(ChildList.size());
    for (const std::shared_ptr<UTreeBaseData>& Child : ChildList)
        Children.push_back(static_cast<UOutlineObject*>(Child.get()));
    return Children;
}

OutlineObjectList UOutlineObject::GetDescendants(bool bOnlyActive) const
{
    OutlineObjectList Found;
    AppendDescendants(*this, bOnlyActive, Found);
    return Found;
}

int UOutlineObject::IndexIn(const UTreeBaseData& Folder) const
{
    if (Parent != &Folder)
        return -1;
    const auto Found = std::ranges::find(Folder.ChildList, this, &std::shared_ptr<UTreeBaseData>::get);
    return static_cast<int>(Found - Folder.ChildList.begin());
}

bool UOutlineObject::SetOwnFolder(UOutlineFolder* Folder, const UOutlineObject* Sibling, bool bBefore)
{
    if (!Folder)
        Log(ELogLevel::Error, "no Folder");
    if (!CanAttachTo(Folder))
        return false;
    const int OwnIndex = IndexIn(*Folder);
    const int SiblingIndex = Sibling && Sibling->bFolder == bFolder ? Sibling->IndexIn(*Folder) : -1;
    if (Sibling == this && OwnIndex >= 0)
        return true;

    // Places are counted once this node has been taken out.
    if (SiblingIndex >= 0)
        AttachTo(Folder, SiblingIndex - (OwnIndex >= 0 && OwnIndex < SiblingIndex ? 1 : 0) + (bBefore ? 0 : 1));
    else if (bFolder)
        AttachTo(Folder, Folder->ChildFolderCount - (OwnIndex >= 0 ? 1 : 0));
    else
        AttachTo(Folder);
    return true;
}

void UOutlineObject::Delete(QStringList& OutIDs, bool bMoveChildren)
{
    if (!GetOwnFolder())
        return Log(ELogLevel::Error, "no folder");
    bActive = false;
    UOutlineModule::Get()->Deselect(*this);
    if (const UOutlineElement* Element = GetElement())
        return Element->UpdateActor();
    if (!bMoveChildren)
        return;
    for (UOutlineObject* Child : GetChildren()) {
        if (!Child->bActive)
            continue;
        if (!OutIDs.contains(Child->ID))
            OutIDs.append(Child->ID);
        Child->AttachTo(Parent);
    }
}

UOutlineElement::UOutlineElement(QString InText, AElementActor* Actor)
    : UOutlineObject(false, std::move(InText)), OwnActor(Actor)
{
}

void UOutlineElement::UpdateActor() const
{
    AElementActor* Actor = OwnActor;
    if (!Actor)
        return;
    if (std::exchange(Actor->bSelected, bSelect) != bSelect)
        Actor->OnSelectChange();
    if (std::exchange(Actor->bFrozen, bFreeze) != bFreeze)
        Actor->OnFreezeChange();
    if (bActive && Actor->bDeleted)
        Actor->OnElementRestore();
    else if (!bActive && !Actor->bDeleted)
        Actor->OnElementRemove();
    Actor->bDeleted = !bActive;
    Actor->bHidden = bHide;
    Actor->UpdateHidden();
}

void UOutlineFolder::NativeChildOnAdd(UTreeBaseData* Child)
{
    if (Cast<UOutlineFolder>(Child))
        ++ChildFolderCount;
}

void UOutlineFolder::NativeChildOnRemove(UTreeBaseData* Child)
{
    if (Cast<UOutlineFolder>(Child))
        --ChildFolderCount;
}
