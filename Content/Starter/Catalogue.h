#pragma once

#include "Content/Starter/Materials.h"
#include "Content/Starter/Models.h"
#include "Platform/Core/Box.h"

#include <QByteArray>

// What the library writer has made, for the catalogue.
struct FCatalogueInput {
    struct FMaterial {
        const FStarterMaterial* Source = nullptr;
        QString Icon;
    };
    struct FModel {
        const FStarterModel* Source = nullptr;
        QString SmallIcon;
        QString LargeIcon;
        FBox Bounds;
    };
    std::vector<FMaterial> Materials;
    std::vector<FModel> Models;
    struct FMoulding {
        QString Name;
        QString Logo;
        QString File;
    };
    std::vector<FMoulding> Mouldings;
    struct FTemplate {
        QString Key;
        QString Name;
        QString SmallIcon;
        QString LargeIcon;
        QString File;
        FBox Bounds;
    };
    std::vector<FTemplate> Templates;
    struct FSky {
        QString Name;
        QString Picture;
        QString IconPath;
        QString MaterialPath;
    };
    std::vector<FSky> Skies;
    // Addresses of the brands' pictures, by brand name.
    std::map<QString, QString> BrandLogos;
};

// The starter library's records as the service seeds them. Records name one another by a "key" of their own, which
// the service turns into ids; the classes "8", "9" and "10" keep those ids, because the plan hides "9" and "10".
namespace Catalogue {

QByteArray ToJson(const FCatalogueInput& Input);

// The text that the script reads for a material of the library.
QByteArray DescribeMaterial(const FStarterMaterial& Material, const FMaterialModel& Model, const QString& Icon);
// The size box beside a model: {"min":[x,y,z],"max":[x,y,z],"size":[x,y,z]}, in centimetres.
QByteArray DescribeBox(const FBox& Bounds);

} // namespace Catalogue
