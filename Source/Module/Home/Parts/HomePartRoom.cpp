#include "Module/Home/Parts/HomePartRoom.h"

#include "Common/Param/ParamSettingRegistry.h"
#include "Module/Canvas/CanvasModule.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/HomeWork.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/Core/Box.h"

namespace {

FResourceGeometry MakeFloor(const Geometry::PolygonWithHoles& Shape)
{
    FResourceGeometry Floor;
    for (const FVector2D& Vertex : Shape.GetVertices())
        Floor.Vertices.emplace_back(Vertex, 0);
    for (const Geometry::Triangle& Corners : Shape.Triangulate())
        Floor.Triangles.insert(Floor.Triangles.end(), Corners.rbegin(), Corners.rend());
    return Floor;
}

} // namespace

HomePartRoom::HomePartRoom()
    : HomePartBase(EHomePartType::Room, false), KeyName(MakeParam<FParamValueString>("KeyName", "名称", {}))
{
    BindParam(*KeyName);
    ParamSettingRegistry::Register(*KeyName, {ParamSetting::Hint(UHomeModule::Get()->NullAreaName)});
}

HomePartRoom::~HomePartRoom()
{
    HomePartRoom::NativeReleaseProxy(true);
}

bool HomePartRoom::Remove()
{
    const RoomPtr Self = GetRoom();
    RemoveBeams();
    Widgets.Clear();
    ReleaseProxy();
    return true;
}

void HomePartRoom::NativeReleaseProxy(bool bFromDestructor)
{
    if (!bFromDestructor)
        HomePartBase::NativeReleaseProxy(false);
    if (LabelProxy && LabelProxy->bAlive)
        UCanvasModule::Get()->ReleaseTextProxy(LabelProxy);
    LabelProxy.reset();
}

void HomePartRoom::RefreshState()
{
    ShowStateMaterial(UHomeModule::Get()->RoomMaterialMap);
}

void HomePartRoom::UpdateProxy()
{
    if (!std::exchange(bDirty, false))
        return;
    UCanvasModule& Canvas = *UCanvasModule::Get();
    if (!HasLiveProxy()) {
        Proxy = Canvas.NewMeshProxy(CanvasDepth::RoomFloor, EGeoSecondType::Room);
        RefreshState();
    }
    // Every exchange brings all rooms again, and few of them have changed.
    if (!Proxy->bActive || Proxy->Geometry.Vertices != FloorGeometry.Vertices) {
        Proxy->Geometry = FloorGeometry;
        Proxy->Region = Shape;
        Proxy->SignChange();
        // The walls place their texts by the floors.
        Canvas.QueueGeometry(Proxy);
    }
    if (!LabelProxy || !LabelProxy->bAlive)
        LabelProxy = Canvas.NewTextProxy(CanvasDepth::RoomLabel);
    LabelProxy->SetValue(GetLabel());
    LabelProxy->SetLocation(LabelLocation);
    LabelProxy->Region = Shape.GetOuter();
    LabelProxy->EdgeLength = FBox2D::Around(Shape.GetOuter()).GetSize().x;
}

QString HomePartRoom::GetLabel() const
{
    // A hundredth of a square metre, in square millimetres.
    constexpr double AreaStep = 10'000;
    const QString& Name = KeyName->Value.isEmpty() ? UHomeModule::Get()->NullAreaName.ToString() : KeyName->Value;
    return QString("%1(%2m²)").arg(Name, Strings::SanitizeFloat(Math::RoundToInt(AreaSize / AreaStep) / 100.0, 0));
}

void HomePartRoom::ApplyBrushValue(const PartPtr& Brush)
{
    if (const RoomPtr Other = Brush ? Brush->GetRoom() : nullptr)
        KeyName->CopyFrom(Other->KeyName, true);
    else
        Log(ELogLevel::Error, "the brush holds no room");
}

void HomePartRoom::ParamValueOnChange(const ParamValuePtr& /*Param*/)
{
    SignChange();
}

void HomePartRoom::ParamValueOnApply(const ParamValuePtr& /*Param*/)
{
    RecordEdit("room-name-change");
    SignChange();
}

void HomePartRoom::GetWorkInfo(FHomeWorkRoom& OutRecord)
{
    OutRecord.ID = Id;
    OutRecord.bChange = !bNew;
    OutRecord.TopID = TopID;
    OutRecord.FloorID = FloorID;
    OutRecord.Name = KeyName->Value;
}

void HomePartRoom::SetWorkInfo(const FHomeWorkRoom& Record, bool bTakeNameAsApplied)
{
    KeyName->Value = Record.Name;
    if (bTakeNameAsApplied)
        KeyName->Apply();
    if (std::exchange(bNew, false)) {
        Id = Record.ID;
        TopID = Record.TopID;
        FloorID = Record.FloorID;
    }
    AreaSize = Record.AreaSize;
    LabelLocation = Record.Location;
    Geometry::PolygonWithHoles NewShape(Record.Region);
    for (const FHole2D& Each : Record.Holes)
        NewShape.AddHole(Each.Hole);
    if (NewShape != Shape) {
        Shape = std::move(NewShape);
        FloorGeometry = MakeFloor(Shape);
    }
    SignChange();
}
