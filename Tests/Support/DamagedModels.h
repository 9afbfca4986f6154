#pragma once

#include "Platform/Core/Files.h"

#include <QByteArray>
#include <QString>

#include <utility>

namespace DamagedModels {

// A model with an embedded picture, in the FBX text form.
inline const QString BoxWithPicture = "/usr/share/assimp/models/FBX/embedded_ascii/box.FBX";

// That model with thirteen bytes changed, which make the model library free the same memory twice while it reads.
inline QByteArray ReadTwiceFreeing()
{
    constexpr std::pair<qsizetype, char> Changes[] = {
        {80566, '\314'},  {89840, '\114'},  {97543, '\316'},  {160991, '\112'}, {220590, '\013'},
        {368220, '\064'}, {405189, '\164'}, {470066, '\151'}, {548186, '\170'}, {550286, '\104'},
        {554418, '\150'}, {563004, '\171'}, {585243, '\047'},
    };
    QByteArray File = Files::Read(BoxWithPicture).value_or(QByteArray());
    for (const auto& [At, Byte] : Changes)
        if (At < File.size())
            File[At] = Byte;
    return File;
}

} // namespace DamagedModels
