#include "Module/Canvas/GeoSecondType.h"
#include "Module/Canvas/LineProxyData.h"
#include "Module/Design/DesignType.h"
#include "Module/Home/HomeLineWork.h"
#include "Module/Home/HomePartTypes.h"
#include "Module/Home/HomeRoomCache.h"
#include "Module/Home/HomeWork.h"
#include "Module/Photo/PhotoCamera.h"
#include "Module/Photo/PhotoUploadPanoramaList.h"
#include "Module/Scene/SceneWorkRecords.h"
#include "Module/Script/TypeScriptConfig.h"
#include "Module/Stack/StackInfo.h"
#include "Module/Startup/GameLoadingType.h"
#include "ModuleBase/Center/CenterPanelType.h"
#include "ModuleBase/Element/ElementLightParam.h"
#include "ModuleBase/Element/ElementMaterialInfo.h"
#include "ModuleBase/Element/ElementSignIconSetting.h"
#include "ModuleBase/Element/ElementTypes.h"
#include "ModuleBase/Environment/EnvironmentParamList.h"
#include "ModuleBase/Environment/EnvironmentSettings.h"
#include "ModuleBase/Library/LibraryTypes.h"
#include "ModuleBase/Outline/OutlineInfo.h"
#include "ModuleBase/Resource/CustomTypes.h"
#include "ModuleBase/Resource/ResourceGeometry.h"
#include "ModuleBase/Resource/ResourceLibrary.h"
#include "ModuleBase/Resource/ResourceTemplate.h"
#include "ModuleBase/Setting/SettingRecords.h"
#include "Platform/Core/JsonRecord.h"
#include "Tests/Support/Printers.h"

namespace {

template <class Record>
QString FieldNames()
{
    QStringList Names;
    const Record Instance;
    ForEachField(Instance, [&](const char* Name, const auto&) { Names += Name; });
    return Names.join(' ');
}

TEST(Records, DescriptionsBeginWithTheBaseAndLeaveNativeFieldsOut)
{
    EXPECT_EQ(FieldNames<FHomeWorkWall>(), "ID bChange Geometry StartPoint EndPoint bArc Bulge Width Height");
    EXPECT_EQ(FieldNames<FHomeLineWork>(), "Geometry CacheActor CacheCurve CacheOutlineData");
    EXPECT_EQ(FieldNames<FElementTemplateParam>(), "Name ParamKey ValueStr Value bNumberValue");
    EXPECT_EQ(FieldNames<FArcProxyData>(), "");
}

TEST(Records, SavedLoginsKeepTheirStoredForm)
{
    const QString Stored = R"({"lastUser":"li","userList":[{"bAutoLogin":true,"bSetPassword":false,)"
                           R"("saveTime":"20240131-120000","user":"li","passCache":""}]})";
    FSettingLogin Login;
    ASSERT_TRUE(JsonRecord::FromJson(JsonUtil::Parse(Stored).value(), Login));
    EXPECT_EQ(JsonUtil::ToText(JsonRecord::ToJson(Login)), Stored);
    EXPECT_EQ(JsonUtil::ToText(JsonRecord::ToJson(FSettingCustom())), R"({"centerSortType":3})");
}

} // namespace
