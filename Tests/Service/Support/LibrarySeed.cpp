#include "Tests/Service/Support/LibrarySeed.h"

#include "Service/Store/Catalogue.h"

#include <QDir>
#include <QImage>
#include <QPainter>

namespace {

// A picture and its small copy, as the library's logo text names them.
std::string Pictures(const QString& DataDir, const QString& Name, const QColor& Color)
{
    const QString Folder = DataDir + "/Files/CAD/seed/";
    QDir().mkpath(Folder);
    QImage Picture(256, 256, QImage::Format_ARGB32);
    Picture.fill(QColor(236, 238, 242));
    {
        QPainter Painter(&Picture);
        Painter.setRenderHint(QPainter::Antialiasing);
        Painter.setBrush(Color);
        Painter.setPen(Qt::NoPen);
        Painter.drawRoundedRect(QRectF(40, 90, 176, 90), 24, 24);
        Painter.drawRoundedRect(QRectF(40, 60, 176, 50), 18, 18);
        Painter.setBrush(Color.darker(140));
        Painter.drawRect(QRectF(56, 180, 14, 30));
        Painter.drawRect(QRectF(186, 180, 14, 30));
    }
    Picture.save(Folder + Name + ".png");
    Picture.scaled(128, 128, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(Folder + Name + "_s.png");
    return QString(R"({"128x128":"CAD/seed/%1_s.png","256x256":"CAD/seed/%1.png"})").arg(Name).toStdString();
}

} // namespace

void LibrarySeed::Fill(const QString& DataDir)
{
    const std::unique_ptr<Database> Records = Database::Open(DataDir);
    Transaction Db(*Records, EDatabaseAccess::Write);
    const qint64 North = Catalogue::AddBrand(Db, "北欧家居", "");
    const qint64 Ming = Catalogue::AddBrand(Db, "明式", "");
    const Json Kinds = Json::array({"单人", "双人", "三人"});
    const qint64 Kind = Catalogue::AddParam(Db, "类型", Kinds);
    const Json Colors{{"灰", "#8A8F98"}, {"蓝", "#3E6FB0"}, {"棕", "#8B5A2B"}};
    const qint64 Color = Catalogue::AddParam(Db, "颜色", Colors);
    // A second colour filter, which the colour menu does not offer.
    const qint64 Fabric = Catalogue::AddParam(Db, "布料色", Json{{"米", "#E8DCC0"}});
    const Json Styles = Json::array({"现代", "中式"});
    const qint64 Style = Catalogue::AddParam(Db, "风格", Styles);

    const qint64 Living = Catalogue::AddClass(Db, {.Name = "客厅"});
    const qint64 Sofas = Catalogue::AddClass(
        Db, {.ParentId = Living, .Name = "沙发", .ParamIds = {Kind, Color, Fabric, Style}, .BrandIds = {North, Ming}});
    Catalogue::AddClass(Db, {.ParentId = Living, .Name = "茶几"});
    const qint64 Lamps = Catalogue::AddClass(Db, {.Name = "灯具"});
    const QColor Shades[] = {QColor(138, 143, 152), QColor(62, 111, 176), QColor(139, 90, 43)};
    const std::string ColorNames[] = {"灰", "蓝", "棕"};
    for (int Index = 0; Index < SofaCount; ++Index) {
        const QString Name = QString("沙发%1").arg(Index + 1, 2, 10, QChar('0'));
        Catalogue::AddModule(Db, {.ClassId = Sofas,
                                  .BrandId = Index % 3 == 0 ? Ming : North,
                                  .Name = Name.toStdString(),
                                  .SN = QString("SF%1").arg(Index + 1).toStdString(),
                                  .Logo = Pictures(DataDir, QString("sofa%1").arg(Index), Shades[Index % 3]),
                                  .Path = "/Models/Sofa01",
                                  .Dimension = "2100×900×800",
                                  .ParamValues = {{Kind, Kinds[Index % 3].get<std::string>()},
                                                  {Color, ColorNames[Index % 3]},
                                                  {Fabric, "米"},
                                                  {Style, Styles[Index % 2].get<std::string>()}}});
    }
    for (int Index = 0; Index < 5; ++Index)
        Catalogue::AddModule(Db, {.ClassId = Lamps,
                                  .Name = QString("落地灯%1").arg(Index + 1).toStdString(),
                                  .Logo = Pictures(DataDir, QString("lamp%1").arg(Index), QColor(230, 190, 90)),
                                  .Path = "/Models/Lamp01"});

    const qint64 Paints = Catalogue::AddClass(Db, {.Type = EModuleType::Material, .Name = "乳胶漆"});
    const char* PaintColors[] = {R"({"r":0.8,"g":0.78,"b":0.72,"a":1})", R"({"r":0.5,"g":0.2,"b":0.1,"a":1})",
                                 R"({"r":0.1,"g":0.3,"b":0.5,"a":1})",   R"({"r":0.2,"g":0.45,"b":0.2,"a":1})",
                                 R"({"r":0.9,"g":0.9,"b":0.9,"a":1})",   R"({"r":0.05,"g":0.05,"b":0.05,"a":1})"};
    for (int Index = 0; Index < 6; ++Index)
        Catalogue::AddModule(Db, {.Type = EModuleType::Material,
                                  .ClassId = Paints,
                                  .Name = QString("乳胶漆%1").arg(Index + 1).toStdString(),
                                  .Logo = PaintColors[Index],
                                  .Path = "/乳胶漆/Inst_乳胶漆"});
    const qint64 Tiles = Catalogue::AddClass(Db, {.Type = EModuleType::Material, .Name = "瓷砖"});
    for (int Index = 0; Index < 2; ++Index) {
        Pictures(DataDir, QString("tile%1").arg(Index), QColor(200, 190, 170));
        Catalogue::AddModule(Db, {.Type = EModuleType::Material,
                                  .ClassId = Tiles,
                                  .Name = QString("瓷砖%1").arg(Index + 1).toStdString(),
                                  .Logo = QString("CAD/seed/tile%1.png").arg(Index).toStdString(),
                                  .Path = "/瓷砖/Inst_瓷砖_79"});
    }
    if (!Db.Commit())
        qFatal("The library could not be seeded");
}
